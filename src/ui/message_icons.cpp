/*
 * Paints the message box icons at run time with QPainter. MessageIcon clears a pixmap, opens one
 * painter on it and passes that painter to the helpers, which lay down a background first and a
 * symbol over it. Pen, brush and font stay set on the shared painter between helpers, so each one
 * sets what it uses before it draws.
 */
#include "ui/message_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace vantrel {
namespace {

constexpr int kSize = 32;

// A round badge with a symbol drawn in white: the error, information and
// confirmation icons.
void DrawBadge(QPainter& painter, const QColor& colour) {
  QRadialGradient fill(QPointF(12, 10), 22);
  fill.setColorAt(0, colour.lighter(150));
  fill.setColorAt(1, colour);
  painter.setPen(QPen(colour.darker(140), 1.2));
  painter.setBrush(fill);
  // The inset keeps the outline inside the pixmap: the ellipse runs from 1.5 to 30.5, and half of
  // the 1.2 pen adds 0.6, so the paint covers 0.9 to 31.1 of 32.
  painter.drawEllipse(QRectF(1.5, 1.5, kSize - 3, kSize - 3));
}

void DrawSymbol(QPainter& painter, const QString& symbol, const QColor& colour, int top_offset) {
  QFont font("DejaVu Sans", 1);
  // Replaces the point size given to the constructor, so the symbol's height does not follow the
  // screen's resolution.
  font.setPixelSize(20);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(QRect(0, top_offset, kSize, kSize), Qt::AlignCenter, symbol);
}

void DrawCross(QPainter& painter) {
  painter.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(11, 11), QPointF(21, 21));
  painter.drawLine(QPointF(21, 11), QPointF(11, 21));
}

void DrawWarningTriangle(QPainter& painter) {
  QPainterPath triangle;
  triangle.moveTo(16, 2);
  triangle.lineTo(30.5, 29);
  triangle.lineTo(1.5, 29);
  triangle.closeSubpath();
  QLinearGradient fill(0, 2, 0, 29);
  fill.setColorAt(0, QColor(255, 226, 90));
  fill.setColorAt(1, QColor(238, 176, 0));
  painter.setPen(QPen(QColor(150, 104, 0), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
  painter.setBrush(fill);
  painter.drawPath(triangle);
}

}  // namespace

QPixmap MessageIcon(MessageKind kind) {
  if (kind == MessageKind::Custom) return {};
  QPixmap icon(kSize, kSize);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  switch (kind) {
    case MessageKind::Warning:
      DrawWarningTriangle(painter);
      // Three pixels lower than centred, where the triangle is wide enough to hold the mark.
      DrawSymbol(painter, "!", Qt::black, 3);
      break;
    case MessageKind::Error:
      DrawBadge(painter, QColor(204, 32, 32));
      DrawCross(painter);
      break;
    case MessageKind::Information:
      DrawBadge(painter, QColor(36, 104, 204));
      DrawSymbol(painter, "i", Qt::white, 0);
      break;
    case MessageKind::Confirmation:
      DrawBadge(painter, QColor(36, 104, 204));
      DrawSymbol(painter, "?", Qt::white, 0);
      break;
    case MessageKind::Custom:
      break;
  }
  return icon;
}

}  // namespace vantrel
