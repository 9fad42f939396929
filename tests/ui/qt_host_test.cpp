/*
 * Drives the progress window, the message boxes and the main loop on Qt's offscreen platform, and
 * checks what a user would see and which result a box gives. One host is created before the first
 * test and shared by the suite, while boxes are made inside the tests that use them. Widgets are
 * drawn into images for size and colour checks, and modal boxes are operated by a timer that fires
 * while they run. Key and mouse input is built as Qt events and sent straight to the box.
 */
#include "ui/qt_host.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/locale/message_box_style.h"
#include "support/text/text_codec.h"
#include "support/text/texts.h"
#include "ui/message_box.h"

namespace vantrel {
namespace {

// Pictures of the window and the boxes land here, beside the test program, for
// a person to look at.
std::filesystem::path ScreenshotFolder() {
  // The path starts at the working directory of the process. Creating a folder that already exists
  // is no error, so every snapshot may come through here.
  const auto folder = std::filesystem::current_path() / "screenshots";
  std::filesystem::create_directories(folder);
  return folder;
}

QString Ui(const char* utf8) { return QString::fromUtf8(utf8); }

class QtHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Qt chooses its platform while the application object is constructed, so this has to come
    // before the host. Offscreen lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps referring to argc and argv for as long as the application lives, so these are
    // static and not locals of this function. The null pointer ends argv and is not counted in
    // argc.
    static int argc = 1;
    static char name[] = "qt_host_test";
    static char* argv[] = {name, nullptr};
    host_ = std::make_unique<QtHost>(argc, argv);
    ApplyMessageBoxStyle();
  }
  // The host is destroyed here and not with the other statics at program exit, when objects it
  // depends on could already be gone.
  static void TearDownTestSuite() { host_.reset(); }

  static QImage Snapshot(QWidget& widget, const char* file) {
    // Handles the pending show and layout events first, so that the picture has the widget's final
    // geometry.
    QApplication::processEvents();
    const QImage image = widget.grab().toImage();
    image.save(QString::fromStdString((ScreenshotFolder() / file).string()));
    return image;
  }

  // Shows `box` modally and, once it is up, does `act` to it; gives the result.
  static int ExecWith(TMessageForm& box, const std::function<void()>& act) {
    // The timer must be started before exec, which does not return until the box closes; it fires
    // inside the box's own event loop. With the box as its context, the call is dropped if the box
    // is destroyed first.
    QTimer::singleShot(50, &box, act);
    return box.exec();
  }

  static std::unique_ptr<QtHost> host_;
};

std::unique_ptr<QtHost> QtHostTest::host_;

TEST_F(QtHostTest, ProgressWindowHasItsSizeCaptionAndNotes) {
  ProgressWindow& window = host_->window();
  host_->SetStatusCaption(StateCaption(1));
  window.show();
  const QImage running = Snapshot(window, "progress_window.png");
  // The picture and the window are both held to 364 by 81, which also means that one image pixel
  // stands for one window pixel in the colour checks below.
  EXPECT_EQ(running.size(), QSize(364, 81));
  EXPECT_EQ(window.windowTitle(), "Vantrel");
  EXPECT_EQ(window.size(), QSize(364, 81));

  // These pointers are used again after the state changes, so the labels must stay the same
  // objects.
  const auto labels = window.findChildren<QLabel*>();
  QStringList texts;
  for (const QLabel* label : labels) texts << label->text();
  EXPECT_TRUE(texts.contains(Ui("Зареждане на актуализиращата информация")));
  EXPECT_TRUE(texts.contains(Ui("Моля изчакайте докато актуализирането приключи...")));
  EXPECT_TRUE(texts.contains(Ui("Моля не стартирайте сървъра!")));

  // The panel's gradient runs from white at the top to sand at the bottom.
  EXPECT_GE(running.pixelColor(1, 0).blue(), 250);
  // With 81 rows, y runs from 0 to 80, so 79 is the last row but one. White has blue near 255;
  // sand is told by its blue falling below 200.
  EXPECT_LT(running.pixelColor(1, 79).blue(), 200);

  // Puts the same window, still shown, into its failed state: bar stopped, note hidden, another
  // caption.
  host_->StopProgressBar();
  host_->HideBottomNote();
  host_->SetStatusCaption(StateCaption(7));
  Snapshot(window, "progress_window_failed.png");
  for (const QLabel* label : labels) {
    if (label->text() == Ui("Моля изчакайте докато актуализирането приключи...")) {
      // A label in a hidden window is never visible, so this check means something only while the
      // window is shown; that is why hide comes last.
      EXPECT_FALSE(label->isVisible());
    }
  }
  window.hide();
}

TEST_F(QtHostTest, ErrorBoxShowsEveryLineUnwrappedWithIconCaptionAndOneButton) {
  const QString text = Ui(
      "Нуждаете се от нова версия на актуализиращия модул!\r\n"
      "Моля обърнете се към екипа за поддръжка на програмата!\r\n"
      "интернет адрес:https://www.quillmark.example, e-mail: support@quillmark.example");
  const auto box = CreateMessageBox(text, MessageKind::Error, {MessageButton::Ok}, MessageButton::Ok);
  // Shown with show and not exec, so the test goes on while the box is up.
  box->show();
  const QImage image = Snapshot(*box, "error_box.png");

  EXPECT_EQ(box->windowTitle(), Ui("Грешка"));
  EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
  const auto buttons = box->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons[0]->text(), "OK");
  EXPECT_TRUE(buttons[0]->isDefault());
  const auto* message = box->findChild<QLabel*>("Message");
  ASSERT_NE(message, nullptr);
  // Two line breaks make three lines; the count holds whether or not the label keeps the carriage
  // returns.
  EXPECT_EQ(message->text().count('\n'), 2);
  ASSERT_NE(box->findChild<QLabel*>("Image"), nullptr);

  // Three lines of text beside a 32-pixel icon, the longest line whole.
  const QFontMetrics metrics(message->font());
  // The third line is the widest, so its width in the label's own font is the measure for the box.
  const int longest = metrics.horizontalAdvance(text.split("\r\n").last());
  EXPECT_EQ(image.size(), box->size());
  EXPECT_GT(box->width(), longest + 32);
  // Margins may take at most 24 average characters: with 7 pixels each, the box stays under the
  // line plus 32 plus 168 pixels.
  EXPECT_LT(box->width(), longest + 32 + 6 * metrics.averageCharWidth() * 4);
  EXPECT_GT(box->height(), 3 * metrics.height() + buttons[0]->height());
  EXPECT_GE(message->width(), longest);
  // A rose panel: the bottom edge is reddish.
  const QColor bottom = image.pixelColor(image.width() / 2, image.height() - 3);
  // Taken in the middle of the third row from the bottom.
  EXPECT_GT(bottom.red(), bottom.blue() + 20);
  box->hide();

  const auto info = CreateMessageBox(Ui("Продуктите не се нуждаят от актуализиране!"),
                                     MessageKind::Information, {MessageButton::Ok}, MessageButton::Ok);
  info->show();
  Snapshot(*info, "info_box.png");
  EXPECT_EQ(info->windowTitle(), Ui("Информация"));
  info->hide();
}

TEST_F(QtHostTest, EnterAndEscBothCloseTheBoxWithOk) {
  for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
    const auto box = CreateMessageBox("x", MessageKind::Error, {MessageButton::Ok}, MessageButton::Ok);
    const int result = ExecWith(*box, [&] {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      // sendEvent delivers the key at once and directly to the box, so keyboard focus plays no
      // part.
      QApplication::sendEvent(box.get(), &press);
    });
    EXPECT_EQ(result, 1) << key;
  }
  // Ties the literal 1 expected above to the result defined for the OK button.
  EXPECT_EQ(ModalResult(MessageButton::Ok), 1);
}

TEST_F(QtHostTest, ALongLineWidensTheBoxInsteadOfWrapping) {
  // 300 wide letters without a space leave no word boundary to break at.
  const QString line(300, QChar('W'));
  const auto box = CreateMessageBox(line, MessageKind::Warning, {MessageButton::Yes, MessageButton::No},
                                    MessageButton::No);
  const int screen_width = QGuiApplication::primaryScreen()->geometry().width();
  EXPECT_GT(box->width(), screen_width / 2);
  EXPECT_EQ(box->findChild<QLabel*>("Message")->text(), line);
  // Buttons in table order, Esc gives the "no" result when there is no cancel button.
  EXPECT_LT(box->Button(MessageButton::Yes)->x(), box->Button(MessageButton::No)->x());
  EXPECT_EQ(box->Button(MessageButton::No)->text(), Ui("Не"));
  const int result = ExecWith(*box, [&] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box.get(), &press);
  });
  // Of the two buttons only No can stand for a refusal, and 7 is its result.
  EXPECT_EQ(result, 7);
}

TEST_F(QtHostTest, AutoCloseCountsDownInTheDefaultButtonAndClosesTheBox) {
  const auto box = CreateMessageBox("x", MessageKind::Information, {MessageButton::Ok}, MessageButton::Ok, 1);
  QString first_caption;
  const auto start = std::chrono::steady_clock::now();
  // The action only reads the caption, about 50 ms after the start, and presses nothing, so exec
  // can return only because the box closes itself.
  const int result = ExecWith(*box, [&] { first_caption = box->Button(MessageButton::Ok)->text(); });
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(first_caption, "OK (1)");
  EXPECT_EQ(result, 1);
  // A count of 1 keeps the box up for noticeably more than one second. The upper bound leaves room
  // for a slow machine.
  EXPECT_GE(elapsed, std::chrono::milliseconds(1400));
  EXPECT_LT(elapsed, std::chrono::seconds(5));
}

TEST_F(QtHostTest, TheBorderlessBoxMovesWhereverItIsGrabbed) {
  const auto box = CreateMessageBox("drag me", MessageKind::Custom, {MessageButton::Ok}, MessageButton::Ok);
  EXPECT_EQ(box->windowTitle(), "Vantrel");
  // A box of the Custom kind carries no icon, and its title is the program's name.
  EXPECT_EQ(box->findChild<QLabel*>("Image"), nullptr);
  box->show();
  QApplication::processEvents();
  const QPoint before = box->pos();
  // The drag is measured in screen coordinates, which do not shift when the box itself moves under
  // the pointer.
  const QPoint grab = box->mapToGlobal(QPoint(3, 3));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(grab), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(box.get(), &press);
  // A move is caused by no button, hence NoButton, while the left one is reported as held. Both
  // positions shift by 40 and 20: local (3, 3) becomes (43, 23).
  QMouseEvent move(QEvent::MouseMove, QPointF(43, 23), QPointF(grab + QPoint(40, 20)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box.get(), &move);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(43, 23), QPointF(grab + QPoint(40, 20)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(box.get(), &release);
  EXPECT_EQ(box->pos(), before + QPoint(40, 20));
  box->hide();
}

TEST_F(QtHostTest, WorkFromAnotherThreadRunsInTheLoopAndTerminateEndsIt) {
  // Declared outside the callback so that it outlives it and can be joined after Run returns.
  std::thread worker;
  bool ran_in_main = false;
  host_->Run([&] {
    worker = std::thread([&] {
      host_->RunInMainThread([&] {
        ran_in_main = QThread::currentThread() == QApplication::instance()->thread();
        // Ends the loop from inside it, which lets the outer Run return.
        host_->Terminate();
      });
    });
  });
  // A thread that is still joinable when destroyed ends the whole program. Joining also keeps the
  // captured locals alive until the worker is done with them.
  worker.join();
  EXPECT_TRUE(ran_in_main);
  host_->window().hide();
}

}  // namespace
}  // namespace vantrel
