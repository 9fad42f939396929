#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace vantrel {

// The run's only window: a bold status caption, a marquee bar and two fixed
// notes on a white-to-sand panel. It cannot be closed by the user; the run
// ends by itself.
class ProgressWindow : public QWidget {
 public:
  ProgressWindow();

  void SetStatusCaption(const QString& text);
  void StopProgressBar();
  void HideBottomNote();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* labUpdateInfo;
  QProgressBar* Progress;
  QLabel* labBottom;
  QLabel* Label1;
};

}  // namespace vantrel
