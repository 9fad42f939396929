#pragma once

#include <QColor>

#include <cstdint>

namespace vantrel {

// The colours of a gradient panel and of the buttons on it: a vertical
// gradient from `top` to `bottom`, with `dark` for text and frames.
struct ColourScheme {
  QColor top;
  QColor bottom;
  QColor dark;
};

// White to sand, for the progress window and every box but the error box.
ColourScheme DesertScheme();
// White to a pale rose, for error boxes.
ColourScheme RoseScheme();

// The flat look of boxes shown before the program has set its style: the
// system's window and text colours.
ColourScheme StandardScheme();

// A Windows colour value (0x00BBGGRR) as a Qt colour.
QColor FromWindowsColour(uint32_t value);

}  // namespace vantrel
