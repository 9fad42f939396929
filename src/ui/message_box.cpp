/*
 * Builds, shows and times the program's message boxes. The constructor measures the text, derives
 * a fixed size from the font and places icon, text and buttons by hand. Each button closes the
 * dialog with its modal result, and the countdown and Esc work by clicking a button, so there is
 * one way out whatever ends the box. The free functions create a box, optionally move it, run it
 * modally and return that result.
 */
#include "ui/message_box.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <array>

#include "app/application_title.h"
#include "support/locale/message_box_style.h"
#include "support/text/text_codec.h"
#include "support/text/texts.h"
#include "ui/gradient_panel.h"
#include "ui/message_icons.h"

namespace vantrel {
namespace {

// What a box needs to know of one button; `name` becomes the widget's object name, by which
// TMessageForm::Button finds it.
struct ButtonInfo {
  MessageButton button;
  const char* name;
  int modal_result;
  TextId caption;
};

// Indexed by the enum value, so the rows must stay in the order of MessageButton; a new button
// needs its row at the same position.
constexpr std::array<ButtonInfo, 11> kButtons = {{
    {MessageButton::Yes, "Yes", 6, TextId::ButtonYes},
    {MessageButton::No, "No", 7, TextId::ButtonNo},
    {MessageButton::Ok, "OK", 1, TextId::ButtonOk},
    {MessageButton::Cancel, "Cancel", 2, TextId::ButtonCancel},
    {MessageButton::Abort, "Abort", 3, TextId::ButtonAbort},
    {MessageButton::Retry, "Retry", 4, TextId::ButtonRetry},
    {MessageButton::Ignore, "Ignore", 5, TextId::ButtonIgnore},
    {MessageButton::All, "All", 8, TextId::ButtonAll},
    {MessageButton::NoToAll, "NoToAll", 9, TextId::ButtonNoToAll},
    {MessageButton::YesToAll, "YesToAll", 10, TextId::ButtonYesToAll},
    {MessageButton::Help, "Help", 0, TextId::ButtonHelp},
}};

const ButtonInfo& InfoOf(MessageButton button) { return kButtons[static_cast<size_t>(button)]; }

QString Ui(const std::string& ansi) { return QString::fromStdString(AnsiToUtf8(ansi)); }

QString KindCaption(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning: return Ui(Text(TextId::CaptionWarning));
    case MessageKind::Error: return Ui(Text(TextId::ErrorWord));
    case MessageKind::Information: return Ui(Text(TextId::CaptionInformation));
    case MessageKind::Confirmation: return Ui(Text(TextId::CaptionConfirmation));
    // Custom has no caption of its own and takes the application title below.
    case MessageKind::Custom: break;
  }
  return kApplicationTitle;
}

ColourScheme SchemeOf(ColorScheme scheme) {
  switch (scheme) {
    case ColorScheme::Desert: return DesertScheme();
    case ColorScheme::Rose: return RoseScheme();
    case ColorScheme::Standard: break;
  }
  return StandardScheme();
}

// Multiplies before dividing and rounds to the nearest whole number for values that are not
// negative: MulDiv(10, 7, 4) is (70 + 2) / 4 = 18, where plain division would give 17.
int MulDiv(int number, int numerator, int denominator) {
  return (number * numerator + denominator / 2) / denominator;
}

// Hovering fills the button with the flat top colour and pressing with the bottom one; the normal
// state uses the panel's own gradient.
QString ButtonStyle(const ColourScheme& scheme) {
  const QString top = scheme.top.name(), bottom = scheme.bottom.name(), dark = scheme.dark.name();
  return QString(
             "QPushButton { color: %3; border: 1px solid %3; border-radius: 3px;"
             " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }"
             "QPushButton:default { border-width: 2px; font-weight: bold; }"
             "QPushButton:hover { background: %1; }"
             "QPushButton:pressed { background: %2; }")
      .arg(top, bottom, dark);
}

}  // namespace

int ModalResult(MessageButton button) { return InfoOf(button).modal_result; }

// The extra 500 ms keep the full number in view at the start: 5 seconds become 5500, which shows
// as 5 for the first half second. Zero means that the box does not close by itself.
TMessageForm::TMessageForm(const QString& raw_text, MessageKind kind, const MessageButtons& buttons,
                           MessageButton default_button, int auto_close_seconds)
    : remaining_ms_(auto_close_seconds != 0 ? auto_close_seconds * 1000 + 500 : 0) {
  // The texts are always Bulgarian: the program has no others.
  const MessageBoxStyle& style = AppMessageBoxStyle();
  if (style.Borderless) setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // Errors have a scheme of their own, and without a gradient panel both kinds fall back to the
  // flat system colours.
  const ColourScheme scheme =
      style.GradientPanel ? SchemeOf(kind == MessageKind::Error ? style.ErrorScheme : style.Scheme)
                          : StandardScheme();
  // The program's texts end their lines with CR LF; a line break is one character here.
  const QString text = QString(raw_text).replace("\r\n", "\n");
  auto* panel = new GradientPanel(scheme, style.Borderless, this);
  panel->setObjectName("ThePanel");
  setWindowTitle(KindCaption(kind));

  // Every distance is measured in characters of the box's font, so the box
  // keeps its proportions whatever font the system gives it.
  const QFontMetrics metrics(font());
  // The average width over the 52 letters.
  const int char_width =
      metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
  const int char_height = metrics.height();
  // Sizes are given in quarters of a character's width and eighths of its height. With a character
  // 7 wide and 16 high, the margins are 14 and 16 and a button is 88 by 28.
  const int horz_margin = MulDiv(8, char_width, 4);
  const int vert_margin = MulDiv(8, char_height, 8);
  const int horz_spacing = MulDiv(10, char_width, 4);
  const int vert_spacing = MulDiv(10, char_height, 8);
  const int button_width = MulDiv(50, char_width, 4);
  const int button_height = MulDiv(14, char_height, 8);
  const int button_gap = MulDiv(4, char_width, 4);

  // A fallback width for when there is no primary screen.
  int screen_width = 1024;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) screen_width = screen->geometry().width();
  // No word-wrap flag is passed, so the rectangle's width does not break lines; only line breaks
  // in the text do.
  const QRect text_rect = metrics.boundingRect(QRect(0, 0, screen_width / 2, 0),
                                               Qt::AlignLeft | Qt::TextExpandTabs, text);

  int text_left = horz_margin;
  int content_height = text_rect.height();
  // Without an icon the text starts at the left margin and alone decides the content height.
  if (const QPixmap icon = MessageIcon(kind); !icon.isNull()) {
    auto* image = new QLabel(panel);
    image->setObjectName("Image");
    image->setPixmap(icon);
    image->setGeometry(horz_margin, vert_margin, icon.width(), icon.height());
    text_left += icon.width() + horz_spacing;
    content_height = std::max(content_height, icon.height());
  }

  auto* message = new QLabel(text, panel);
  message->setObjectName("Message");
  message->setTextFormat(Qt::PlainText);
  QPalette palette = message->palette();
  palette.setColor(QPalette::WindowText, scheme.dark);
  message->setPalette(palette);
  message->setGeometry(text_left, vert_margin, text_rect.width() + 1, text_rect.height());

  const int count = static_cast<int>(buttons.size());
  // With buttons 88 wide and a gap of 7, two buttons take 2 * 88 + 7 = 183. The max keeps an empty
  // set from giving a negative gap.
  const int group_width = count * button_width + std::max(count - 1, 0) * button_gap;
  // text_left already includes the left margin, so it is taken off before both margins are added.
  // What remains is the icon with its spacing, then the text and the same spare pixel its label
  // has.
  const int client_width = std::max(text_left - horz_margin + text_rect.width() + 1, group_width) +
                           2 * horz_margin;
  const int client_height = button_height + content_height + vert_spacing + 2 * vert_margin;
  setFixedSize(client_width, client_height);
  panel->setGeometry(rect());

  const QString button_style = style.StyledButtons ? ButtonStyle(scheme) : QString();
  // Centres the button row when the text is wider than it.
  int x = (client_width - group_width) / 2;
  const int y = vert_margin + content_height + vert_spacing;
  // The set iterates in enum order, so the order in which a caller lists the buttons has no effect
  // on the layout.
  for (const MessageButton button : buttons) {
    const ButtonInfo& info = InfoOf(button);
    auto* push = new QPushButton(Ui(Text(info.caption)), panel);
    push->setObjectName(info.name);
    push->setStyleSheet(button_style);
    push->setGeometry(x, y, button_width, button_height);
    x += button_width + button_gap;
    // The help button has no help behind it here; it closes the box like the others.
    connect(push, &QPushButton::clicked, this, [this, result = info.modal_result] { done(result); });
    // If the default button is not in the set, default_button_ stays null, and the box then has
    // neither initial focus nor a countdown.
    if (button == default_button) {
      push->setDefault(true);
      default_button_ = push;
      default_caption_ = push->text();
    }
  }
  // The first of these present answers Esc: a box with Yes and No closes as No, one with OK alone
  // as OK. With none of them, Esc does nothing.
  for (MessageButton candidate : {MessageButton::Cancel, MessageButton::No, MessageButton::Ok}) {
    if (buttons.count(candidate)) {
      cancel_button_ = Button(candidate);
      break;
    }
  }

  // Centring needs the final size, so it follows setFixedSize. ShowMessageBox may move the box
  // afterwards.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  // The timer is only prepared here and starts in showEvent, so time between building and showing
  // a box is not counted.
  count_down_.setInterval(100);
  connect(&count_down_, &QTimer::timeout, this, [this] { CountDown(); });
}

QPushButton* TMessageForm::Button(MessageButton button) const {
  // Gives null for a button that the box does not have.
  return findChild<QPushButton*>(InfoOf(button).name);
}

void TMessageForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (default_button_) default_button_->setFocus();
  if (remaining_ms_ != 0 && default_button_) {
    ShowRemainingTime();
    count_down_.start();
  }
}

void TMessageForm::ShowRemainingTime() {
  // Whole seconds, rounded down: 1900 ms left shows as 1, and the last 900 ms as 0. The stored
  // caption is used each time so that the numbers do not pile up.
  default_button_->setText(default_caption_ + " (" + QString::number(remaining_ms_ / 1000) + ")");
}

// Each tick takes off 100 ms. A positive number of seconds gives a multiple of 100, so the count
// meets zero exactly, and the tick after that clicks the button. Changing the step or the 500 ms
// must keep this.
void TMessageForm::CountDown() {
  if (remaining_ms_ != 0) {
    ShowRemainingTime();
    remaining_ms_ -= 100;
    return;
  }
  // Stopped before the click, so that no further tick can click again.
  count_down_.stop();
  default_button_->click();
}

void TMessageForm::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
  // A borderless box moves from wherever it is grabbed: by the window system
  // when it can, by hand otherwise.
  if (windowHandle() && windowHandle()->startSystemMove()) return;
  dragging_ = true;
  // The grab point relative to the frame's corner; subtracting it on each move keeps the same spot
  // under the pointer.
  drag_offset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TMessageForm::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) move(event->globalPosition().toPoint() - drag_offset_);
}

void TMessageForm::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  QDialog::mouseReleaseEvent(event);
}

void TMessageForm::reject() {
  // Closing through the click returns that button's modal result instead of Qt's own rejected
  // code. QDialog::reject is not called, so a box without a cancel button stays open.
  if (cancel_button_) cancel_button_->click();
}

std::unique_ptr<TMessageForm> CreateMessageBox(const QString& text, MessageKind kind,
                                               const MessageButtons& buttons,
                                               MessageButton default_button, int auto_close_seconds) {
  return std::make_unique<TMessageForm>(text, kind, buttons, default_button, auto_close_seconds);
}

int ShowMessageBox(const QString& text, MessageKind kind, const MessageButtons& buttons,
                   MessageButton default_button, int x, int y, int auto_close_seconds) {
  const auto box = CreateMessageBox(text, kind, buttons, default_button, auto_close_seconds);
  // Each coordinate is handled separately, so -1 for one keeps the box centred in that direction
  // only.
  if (x != -1) box->move(x, box->y());
  if (y != -1) box->move(box->x(), y);
  // The box is destroyed on return, after exec has delivered the result.
  return box->exec();
}

int ShowInfoMessage(const QString& text, int auto_close_seconds) {
  return ShowMessageBox(text, MessageKind::Information, {MessageButton::Ok}, MessageButton::Ok, -1,
                        -1, auto_close_seconds);
}

int ShowErrorMessage(const QString& text, int auto_close_seconds) {
  return ShowMessageBox(text, MessageKind::Error, {MessageButton::Ok}, MessageButton::Ok, -1, -1,
                        auto_close_seconds);
}

}  // namespace vantrel
