/*
 * Paints a widget's whole area with a vertical gradient and, if framed, an outline over it.
 */
#include "ui/gradient_panel.h"

#include <QLinearGradient>
#include <QPainter>

namespace vantrel {

GradientPanel::GradientPanel(const ColourScheme& scheme, bool framed, QWidget* parent)
    : QWidget(parent), scheme_(scheme), framed_(framed) {}

void GradientPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, scheme_.top);
  gradient.setColorAt(1, scheme_.bottom);
  painter.fillRect(rect(), gradient);
  if (framed_) {
    painter.setPen(scheme_.dark);
    // A one-pixel outline reaches one pixel past its rectangle's size, so the unadjusted right and
    // bottom lines would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace vantrel
