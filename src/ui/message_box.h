#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <memory>
#include <set>

class QPushButton;

namespace vantrel {

enum class MessageKind { Warning, Error, Information, Confirmation, Custom };

// In the order in which a box lays them out, left to right.
enum class MessageButton { Yes, No, Ok, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };
using MessageButtons = std::set<MessageButton>;

// The result a box gives when closed with `button`.
int ModalResult(MessageButton button);

// The program's own message box in the style ApplyMessageBoxStyle sets:
// borderless, on a gradient panel (rose for errors, desert for the rest), with
// the kind's icon, the text as it is (no wrapping) and Bulgarian buttons. It can
// be dragged from anywhere. With an auto-close time the default button counts
// the seconds down in its caption and closes the box at the end.
class TMessageForm : public QDialog {
 public:
  TMessageForm(const QString& text, MessageKind kind, const MessageButtons& buttons,
               MessageButton default_button, int auto_close_seconds);

  QPushButton* Button(MessageButton button) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Esc closes the box as its cancel button would.
  void reject() override;

 private:
  void ShowRemainingTime();
  void CountDown();

  QPushButton* default_button_ = nullptr;
  QPushButton* cancel_button_ = nullptr;
  QString default_caption_;
  int remaining_ms_ = 0;
  QTimer count_down_;
  bool dragging_ = false;
  QPoint drag_offset_;
};

// Builds a box without showing it.
std::unique_ptr<TMessageForm> CreateMessageBox(const QString& text, MessageKind kind,
                                               const MessageButtons& buttons,
                                               MessageButton default_button,
                                               int auto_close_seconds = 0);

// Shows a box modally (centred, or with its top left corner at x, y when they are
// not -1) and returns the modal result of the button that closed it.
int ShowMessageBox(const QString& text, MessageKind kind, const MessageButtons& buttons,
                   MessageButton default_button, int x = -1, int y = -1,
                   int auto_close_seconds = 0);

// An information or error box with one button, OK.
int ShowInfoMessage(const QString& text, int auto_close_seconds = 0);
int ShowErrorMessage(const QString& text, int auto_close_seconds = 0);

}  // namespace vantrel
