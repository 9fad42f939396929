/*
 * Builds a small fixed-size window that shows how a run is going. The constructor places the child
 * widgets by pixel coordinates on a gradient panel that fills the window, and the setters later
 * change the caption, halt the bar or hide a note. The widgets belong to their Qt parents, so the
 * raw pointers need no delete.
 */
#include "ui/progress_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "app/application_title.h"
#include "support/text/text_codec.h"
#include "support/text/texts.h"
#include "ui/gradient_panel.h"

namespace vantrel {
namespace {

constexpr int kClientWidth = 364;
constexpr int kClientHeight = 81;
constexpr int kLeft = 3;
// With kLeft this leaves equal margins: 3 + 358 = 361, which is 3 short of the client width of
// 364.
constexpr int kRowWidth = 358;
// Red is in the low byte: 54056 is 0x00D328, so red is 40, green 211 and blue 0.
constexpr uint32_t kBarColour = 54056;  // a Windows colour value: green

QString Ui(TextId id) { return QString::fromStdString(AnsiToUtf8(Text(id))); }

QLabel* NoteLabel(const QString& text, int top, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->move(kLeft, top);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  // No layout manages the label, so it has to take its size from its text here.
  label->adjustSize();
  return label;
}

}  // namespace

ProgressWindow::ProgressWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(kApplicationTitle);
  // The fonts named here are substituted by the system's closest match.
  setFont(QFont("MS Sans Serif", 8));
  setFixedSize(kClientWidth, kClientHeight);

  auto* panel = new GradientPanel(DesertScheme(), false, this);
  panel->setGeometry(rect());

  labUpdateInfo = new QLabel(panel);
  labUpdateInfo->setTextFormat(Qt::PlainText);
  labUpdateInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont bold = font();
  bold.setBold(true);
  labUpdateInfo->setFont(bold);
  labUpdateInfo->setGeometry(kLeft, 8, kRowWidth, 16);

  Progress = new QProgressBar(panel);
  Progress->setGeometry(kLeft, 24, kRowWidth, 17);
  Progress->setRange(0, 0);  // an empty range makes the bar a marquee
  Progress->setTextVisible(false);
  QPalette bar = Progress->palette();
  bar.setColor(QPalette::Highlight, FromWindowsColour(kBarColour));
  Progress->setPalette(bar);

  labBottom = NoteLabel(Ui(TextId::PleaseWait), 48, Qt::black, panel);
  Label1 = NoteLabel(Ui(TextId::DoNotStartServer), 64, Qt::red, panel);

  // Without a primary screen the position is left to the window system.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void ProgressWindow::SetStatusCaption(const QString& text) { labUpdateInfo->setText(text); }

void ProgressWindow::StopProgressBar() {
  // A range that is not empty ends the marquee, and the value 0 leaves the bar blank.
  Progress->setRange(0, 1);
  Progress->setValue(0);
}

void ProgressWindow::HideBottomNote() { labBottom->hide(); }

// Ignoring the event keeps the window open, and also makes a close() from code fail.
void ProgressWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace vantrel
