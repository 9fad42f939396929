/*
 * Supplies the colour sets for panels and boxes, two fixed and one read from the Qt palette, and
 * converts Windows colour values.
 */
#include "ui/colour_scheme.h"

#include <QPalette>

namespace vantrel {

ColourScheme DesertScheme() { return {QColor(255, 255, 255), QColor(236, 219, 180), QColor(102, 78, 38)}; }

ColourScheme RoseScheme() { return {QColor(255, 255, 255), QColor(242, 200, 204), QColor(128, 36, 52)}; }

ColourScheme StandardScheme() {
  const QPalette palette;
  // Equal top and bottom colours make the gradient flat.
  return {palette.color(QPalette::Window), palette.color(QPalette::Window),
          palette.color(QPalette::WindowText)};
}

QColor FromWindowsColour(uint32_t value) {
  // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace vantrel
