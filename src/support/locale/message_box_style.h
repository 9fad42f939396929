#pragma once

namespace vantrel {

enum class ColorScheme { Standard, Desert, Rose };

// How the program's own message boxes look, for every box of the process. The
// defaults are the plain style that holds until ApplyMessageBoxStyle runs.
struct MessageBoxStyle {
  int Language = 0;             // 0 English ... 10 Bulgarian; others fall back to English
  bool Borderless = false;      // no frame and no caption bar
  bool GradientPanel = false;   // a gradient panel fills the box
  bool StyledButtons = false;
  ColorScheme Scheme = ColorScheme::Standard;
  ColorScheme ErrorScheme = ColorScheme::Standard;  // for error boxes
};

const MessageBoxStyle& AppMessageBoxStyle();

// Bulgarian texts, no border, gradient panel and styled buttons in the desert
// scheme, rose for errors.
void ApplyMessageBoxStyle();

}  // namespace vantrel
