#include "length_dialog.h"

#include "accessibility.h"
#include "drill_settings.h"
#include "message_box.h"
#include "number_text.h"
#include "png_picture.h"
#include "translations.h"
#include "window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QSlider>

namespace tabulox {

namespace {

constexpr FontDesign kArial{"Arial", 11.25, 400};
// The default font by name: lupdate loses the translator's comment above a row that holds "{}".
constexpr FontDesign kDefault{};
constexpr QSize kClientTwips{8535, 1335};
constexpr std::uint32_t kTeal = 0x00C0C000;

constexpr ControlDesign kDesign[] = {
    //: Before the box where the learner types how many seconds a drill lasts: a short form where
    //: the whole phrase does not fit (the dialog's title says it whole).
    {"Label1", ControlKind::Label, 315, 360, 1335, 255, kDefault,
     QT_TRANSLATE_NOOP("tabulox::Length", "Length of Drill"), Opaque},
    {"Text3", ControlKind::TextBox, 1755, 345, 495, 285, {}, "60"},
    //: After the box with the length of a drill: its unit.
    {"Label2", ControlKind::Label, 2355, 360, 735, 255, kDefault, QT_TRANSLATE_NOOP("tabulox::Length", "Seconds")},
    //: The button that stores the length and the speed and closes the dialog.
    {"Command4", ControlKind::Button, 1155, 960, 1095, 375, kDefault, QT_TRANSLATE_NOOP("tabulox::Length", "OK")},
    {"Shape1", ControlKind::Shape, 4080, 0, 3975, 1335, {}, "", NoFlags, kTeal},
    //: The title over the slider that sets how long each problem stays on the card.
    {"Label5", ControlKind::Label, 4920, 120, 2895, 375, kArial,
     QT_TRANSLATE_NOOP("tabulox::Length", "Interval between Problems")},
    {"Slider1", ControlKind::Slider, 4920, 600, 2415, 495},
    //: At the left end of the speed slider: problems come quickly.
    {"Label15", ControlKind::Label, 4320, 720, 495, 255, kDefault, QT_TRANSLATE_NOOP("tabulox::Length", "Fast")},
    //: At the right end of the speed slider: problems come slowly.
    {"Label14", ControlKind::Label, 7440, 720, 495, 255, kDefault, QT_TRANSLATE_NOOP("tabulox::Length", "Slow")},
};

constexpr int kSmallStep = 1;
constexpr int kLargeStep = 5;

// A left click on the slider's track moves it by the large step, whatever the desktop's style
// would do (some jump straight to the place clicked). The handle and the track grow with the
// window's zoom, as the slider's box does.
class LargeStepClicks final : public QProxyStyle {
public:
    LargeStepClicks(const QString& baseStyle, DesignScale scale) : QProxyStyle(baseStyle), scale_(scale) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int pixels = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
            case PM_SliderThickness:
            case PM_SliderControlThickness:
            case PM_SliderLength:
            case PM_SliderTickmarkOffset: return scale_.Scaled(pixels);
            default: return pixels;
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Slider_AbsoluteSetButtons) return Qt::NoButton;
        if (hint == SH_Slider_PageSetButtons) return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    DesignScale scale_;
};

}  // namespace

Length::Length(DrillSettings& settings, MessageBox& messages)
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint),
      settings_(settings),
      messages_(messages),
      form_(this, kDesign, "tabulox::Length", ScaleToFit(TwipsToPixels(kClientTwips))),
      text3_(form_.Control<QLineEdit>("Text3")),
      command4_(form_.Control<QPushButton>("Command4")),
      slider1_(form_.Control<QSlider>("Slider1")) {
    setObjectName(QStringLiteral("Length"));
    setAttribute(Qt::WA_DeleteOnClose);
    //: The title of the dialog that sets the length of a drill and the time between problems, and
    //: the name a screen reader gives the length box: the whole phrase, however short the label
    //: before that box had to be to fit.
    const QString lengthOfDrill = tr("Length of Drill", "whole phrase");
    setWindowTitle(lengthOfDrill);
    setFont(form_.Scale().Font(kDefault));
    SetClientSize(this, kClientTwips, form_.Scale());

    SetAccessibleRole(this, QAccessible::Dialog);
    text3_->setAccessibleName(lengthOfDrill);
    //: The unit of the drill's length, told with the length box.
    text3_->setAccessibleDescription(tr("seconds"));
    slider1_->setAccessibleName(tr("Interval between Problems"));
    // The slider is told in seconds between problems, as the drill takes its position; the unit
    // comes after the value, as with the length box.
    constexpr double kSecondsPerPosition = DrillSettings::kMsPerPosition / 1000.0;
    SetAccessibleValuePerPosition(slider1_, kSecondsPerPosition);
    // In the learner's way of writing numbers: "2,2" in German, the locale's digits in Arabic.
    const auto seconds = [](int position) {
        return QLocale().toString(position * kSecondsPerPosition, 'g', QLocale::FloatingPointShortest);
    };
    //: The two ends of the speed slider and their positions.
    const QString ends = tr("From Fast at %1 to Slow at %2")
                             .arg(seconds(DrillSettings::kMinPosition), seconds(DrillSettings::kMaxPosition));
    //: Told with the speed slider: the arrow keys only move it, Space makes the drill take the
    //: speed it shows at once, as a click on it does.
    const QString space = tr("Press Space to use this speed now.");
    slider1_->setAccessibleDescription(tr("seconds") + QStringLiteral(". ") + ends + QStringLiteral(". ") + space);

    command4_->setDefault(true);
    connect(command4_, &QPushButton::clicked, this, &Length::Command4_Click);

    sliderStyle_ = new LargeStepClicks(DesktopStyleName(), form_.Scale());
    sliderStyle_->setParent(this);
    slider1_->setStyle(sliderStyle_);
    slider1_->setRange(DrillSettings::kMinPosition, DrillSettings::kMaxPosition);
    slider1_->setTickPosition(QSlider::TicksBelow);
    slider1_->setTickInterval(1);
    slider1_->setSingleStep(kSmallStep);
    slider1_->setPageStep(kLargeStep);
    slider1_->setValue(DrillSettings::kMinPosition);
    slider1_->installEventFilter(this);

    setTabOrder(text3_, command4_);
    setTabOrder(command4_, slider1_);
    text3_->setFocus();
}

Length::~Length() = default;

void Length::Fill(const std::string& length, int position) {
    text3_->setText(LearnerDigits(length));
    slider1_->setValue(position);
}

void Length::Slider1_Click() { settings_.ApplySpeed(slider1_->value()); }

void Length::Command4_Click() {
    const QPointer<Length> self(this);
    // The box shows the learner's digits and takes whichever the learner types.
    switch (settings_.ApplySettings(AsciiDigits(text3_->text().toStdString()), slider1_->value())) {
        case SettingsVerdict::Accepted: close(); return;
        case SettingsVerdict::TooLong:
            messages_.Show(kTooLongText);
            if (self) text3_->setText(LearnerDigits(QString::fromLatin1(kLengthAfterRefusal)));
            return;
        case SettingsVerdict::NotANumber:
        case SettingsVerdict::BelowMinimum:
            // Nothing was stored: the box stays as the learner left it, ready to be corrected.
            messages_.Show(kNotALengthText);
            if (self) text3_->setFocus();
            return;
    }
}

void Length::closeEvent(QCloseEvent* event) {
    event->accept();
    emit Unloaded();
}

void Length::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        // OK is the default button: Enter anywhere in the dialog presses it.
        case Qt::Key_Return:
        case Qt::Key_Enter: command4_->click(); return;
        // As the close box: nothing is applied.
        case Qt::Key_Escape: close(); return;
        default: QWidget::keyPressEvent(event);
    }
}

bool Length::eventFilter(QObject* watched, QEvent* event) {
    if (watched != slider1_) return QWidget::eventFilter(watched, event);
    // A mouse click on the slider applies its position; the arrow and page keys and the wheel
    // only move it. When the button comes up the slider has taken its new place.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Slider1_Click();
    // Space is the keyboard's click, and a screen reader's press action comes as one. A held key
    // applies once: each apply starts the problem period afresh.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!key->isAutoRepeat()) Slider1_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

LengthOpener::LengthOpener(DrillSettings& settings, MessageBox& messages) : settings_(settings), messages_(messages) {}

LengthOpener::~LengthOpener() { delete dialog_.data(); }

void LengthOpener::Open() {
    if (!dialog_) {
        dialog_ = new Length(settings_, messages_);
        QObject::connect(dialog_, &Length::Unloaded, dialog_, [this] { dialog_.clear(); });
    }
    dialog_->Fill(settings_.DrillLength(), settings_.StoredPosition());
    ShowInFront(*dialog_);
}

}  // namespace tabulox
