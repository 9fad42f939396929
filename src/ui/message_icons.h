#pragma once

#include <QPixmap>

#include "ui/message_box.h"

namespace vantrel {

// The icon of a message kind, drawn here at 32 x 32 pixels; a null pixmap for
// the custom kind, which has none.
QPixmap MessageIcon(MessageKind kind);

}  // namespace vantrel
