#pragma once

#include <QWidget>

#include "ui/colour_scheme.h"

namespace vantrel {

// A panel painted with its scheme's vertical gradient; `framed` adds a thin
// line in the scheme's dark colour round the edge, for windows without a border.
class GradientPanel : public QWidget {
 public:
  GradientPanel(const ColourScheme& scheme, bool framed, QWidget* parent);

  const ColourScheme& scheme() const { return scheme_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ColourScheme scheme_;
  bool framed_;
};

}  // namespace vantrel
