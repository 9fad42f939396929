#include "ui/qt_host.h"

#include <QThread>
#include <QTimer>

#include "app/application_title.h"
#include "support/text/text_codec.h"
#include "ui/escaped_exception.h"
#include "ui/message_box.h"

namespace vantrel {
namespace {

QString Ui(const std::string& ansi) { return QString::fromStdString(AnsiToUtf8(ansi)); }

}  // namespace

QtHost::QtHost(int& argc, char** argv) : application_(std::make_unique<QApplication>(argc, argv)) {
  QApplication::setApplicationName(kApplicationTitle);
  // One look on every desktop; the boxes and the window draw their own colours.
  QApplication::setStyle("Fusion");
  // Boxes may come and go before the window is shown; only Terminate ends the loop.
  QApplication::setQuitOnLastWindowClosed(false);
  window_ = std::make_unique<ProgressWindow>();
}

QtHost::~QtHost() {
  window_.reset();
  application_.reset();
}

void QtHost::SetStatusCaption(const std::string& text) { window_->SetStatusCaption(Ui(text)); }

void QtHost::ProcessMessages() { QApplication::processEvents(); }

void QtHost::StopProgressBar() { window_->StopProgressBar(); }

void QtHost::HideBottomNote() { window_->HideBottomNote(); }

void QtHost::ShowInfoMessage(const std::string& text) { vantrel::ShowInfoMessage(Ui(text)); }

void QtHost::ShowErrorMessage(const std::string& text) { vantrel::ShowErrorMessage(Ui(text)); }

void QtHost::RunInMainThread(const std::function<void()>& work) {
  if (QThread::currentThread() == application_->thread()) {
    work();
    return;
  }
  // Once the loop has ended nobody is left to run the work; the caller goes on.
  if (loop_ended_) return;
  QMetaObject::invokeMethod(
      application_.get(), [this, &work] { RunReportingEscapes(*this, work); },
      Qt::BlockingQueuedConnection);
}

void QtHost::Terminate() {
  terminated_ = true;
  // exit, not quit: quit asks the windows first, and the progress window refuses
  // to close while the run goes on.
  QApplication::exit(0);
}

void QtHost::Run(const std::function<void()>& on_first_show) {
  if (!terminated_) {
    window_->show();
    QTimer::singleShot(0, window_.get(), [this, &on_first_show] {
      RunReportingEscapes(*this, on_first_show);
    });
    QApplication::exec();
  }
  loop_ended_ = true;
}

}  // namespace vantrel
