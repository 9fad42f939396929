/*
 * Holds one message box style for the process; ApplyMessageBoxStyle replaces it as a whole, and
 * references handed out earlier by AppMessageBoxStyle show the new values.
 */
#include "support/locale/message_box_style.h"

namespace vantrel {
namespace {

MessageBoxStyle& MutableMessageBoxStyle() {
  static MessageBoxStyle style;
  return style;
}

}  // namespace

const MessageBoxStyle& AppMessageBoxStyle() { return MutableMessageBoxStyle(); }

void ApplyMessageBoxStyle() {
  constexpr int kBulgarian = 10;
  MutableMessageBoxStyle() = MessageBoxStyle{
      .Language = kBulgarian,
      .Borderless = true,
      .GradientPanel = true,
      .StyledButtons = true,
      .Scheme = ColorScheme::Desert,
      .ErrorScheme = ColorScheme::Rose,
  };
}

}  // namespace vantrel
