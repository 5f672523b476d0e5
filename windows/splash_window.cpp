#include "splash_window.h"

#include "qt_timer.h"
#include "readable_colour.h"
#include "translations.h"
#include "window_placement.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoopLocker>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>

namespace tabulox {

namespace {

// Quiet by default; the start-up benchmark turns it on to see when the window is first drawn.
Q_LOGGING_CATEGORY(lcSplash, "tabulox.windows.splash", QtCriticalMsg)

constexpr FontDesign kDisplay18{"Rockwell Extra Bold", 18.0, 800};
constexpr FontDesign kDisplay2175{"Rockwell Extra Bold", 21.75, 800};

constexpr QSize kClientTwips{7380, 4635};
// The fixed dialog border around the client area, in pixels.
constexpr int kBorder = 2;

//: The start-up window's description, shown for three seconds; this edition itself drills
//: multiplication only. The two spaces after some sentences need not be kept.
constexpr const char* kDescription = QT_TRANSLATE_NOOP(
    "tabulox::frmSplash",
    "This  Program is designed to help teach recognition of numbers, addition, subtraction, multiplication, "
    "and division.  If you have any questions about this program or would like to know more about our "
    "offerings e-mail me.  ");
//: The start-up window's credit line. The names of the author and the publisher stay as they are.
constexpr const char* kCredit =
    QT_TRANSLATE_NOOP("tabulox::frmSplash", "Written by Edda Marrowby and published by Larchmere Softworks.");

using enum ControlKind;

// From the bottom of the drawing order up: a later control is drawn over the earlier ones.
// Twips: left, top, width, height; the line gives its two ends instead.
constexpr ControlDesign kDesign[] = {
    // name, kind, left, top, width, height, font, caption, flags, colour, line width, picture
    {"Line1", Line, 0, 2400, 8520, 2400, {}, "", MaskPen, 0, 2},
    {"Image2", Picture, 240, 120, 5775, 1815, {}, "", NoFocus, 0, 1, ":/pictures/logo.png"},
    {"Image1", StretchedPicture, 120, 2520, 2280, 1755, {}, "", NoFocus, 0, 1, ":/pictures/photo.png"},
    {"lblDescription", Label, 2880, 3240, 4005, 1050, {}, kDescription, Opaque | NoFocus},
    {"lblVersion", Label, 3240, 1800, 2925, 705, kDisplay18, frmSplash::kVersion, NoFocus},
    {"lblDisclaimer", Label, 3240, 2640, 3015, 585, {}, kCredit, Opaque | NoFocus},
    {"Label2", Label, 6120, 4080, 1365, 705, kDisplay2175, "Lite", NoFocus},
};

}  // namespace

frmSplash::frmSplash(std::function<void()> showMainWindow, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      showMainWindow_(std::move(showMainWindow)),
      client_(new QWidget(this)),
      form_(client_, kDesign, "tabulox::frmSplash",
            ScaleToFit(TwipsToPixels(kClientTwips) + QSize(2 * kBorder, 2 * kBorder), true)),
      timer1_(new QtTimer(this)) {
    setObjectName(QStringLiteral("frmSplash"));
    // No title bar shows it; the name still tells window lists and tools what this window is.
    setWindowTitle(QStringLiteral("TabuloxLite"));
    setAttribute(Qt::WA_DeleteOnClose);

    client_->setObjectName(QStringLiteral("client"));
    const int border = form_.Scale().Scaled(kBorder);
    client_->setGeometry(QRect(QPoint(border, border), form_.Scale().Pixels(kClientTwips)));
    resize(client_->size() + QSize(2 * border, 2 * border));
    // The window itself takes the keys: none of its controls can have the focus.
    setFocusPolicy(Qt::StrongFocus);

    // Black text on the window's colour, or the theme's own text where black would not read.
    for (const char* name : {"lblDescription", "lblDisclaimer"}) {
        QWidget* label = form_.Widget(name);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         ReadableText(Qt::black, palette.color(QPalette::Window), QApplication::palette()));
        label->setPalette(palette);
    }
    // The version in the learner's digits, as every number the windows show.
    auto* version = static_cast<QLabel*>(form_.Widget("lblVersion"));
    version->setText(LearnerDigits(version->text()));
    form_.Widget("Image2")->setAccessibleName(QStringLiteral("Tabulox 2000"));
    //: Read by a screen reader for the photograph on the start-up window.
    form_.Widget("Image1")->setAccessibleName(tr("Photograph"));

    CentreOnScreen(this);

    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->SetTickHandler([this] { Timer1Timer(); });
    timer1_->SetPeriod(kShowForMs);
    timer1_->SetEnabled(true);
}

frmSplash::~frmSplash() = default;

void frmSplash::Timer1Timer() { CloseAndShowMainWindow(); }

void frmSplash::FormKeyPress() { CloseAndShowMainWindow(); }

void frmSplash::keyPressEvent(QKeyEvent* event) {
    // Only a key that types a character counts: Enter, Escape and Backspace do, Shift, the arrows
    // and the function keys do not.
    if (event->text().isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    FormKeyPress();
}

void frmSplash::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closed from outside (a window manager's close key): the program goes on to its main window.
    if (!closing_) CloseAndShowMainWindow();
}

void frmSplash::CloseAndShowMainWindow() {
    if (closing_) return;
    closing_ = true;
    // Between closing this window and showing the main one no window is visible: the program must
    // not end there for want of windows.
    const QEventLoopLocker keepRunning;
    timer1_->SetEnabled(false);
    close();
    if (showMainWindow_) showMainWindow_();
}

void frmSplash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Window managers do not hand the keyboard to a start-up window by themselves: without asking
    // for it, a key typed now would go to whatever window had the keyboard before.
    activateWindow();
}

void frmSplash::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false);
    if (!painted_) {
        painted_ = true;
        qCInfo(lcSplash) << "start-up window shown";
    }
}

}  // namespace tabulox
