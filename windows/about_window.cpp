#include "about_window.h"

#include "accessibility.h"
#include "design_colour.h"
#include "message_box.h"
#include "readable_colour.h"
#include "translations.h"
#include "url_opener.h"
#include "window_placement.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#ifndef TABULOX_CONTACT_ADDRESS
#error "The build passes TABULOX_CONTACT_ADDRESS, the contact address (see the TABULOX_CONTACT_ADDRESS cache option)"
#endif

namespace tabulox {

namespace {

constexpr const char* kContactAddress = TABULOX_CONTACT_ADDRESS;

//: The About window's credit line, on two lines: the author, then the publisher and the year. The
//: names stay as they are.
constexpr const char* kCredit =
    QT_TRANSLATE_NOOP("tabulox::frmAbout", "Written by Edda Marrowby\nLarchmere Softworks, 2000");
//: A paragraph about this edition of the program, above the contact address.
constexpr const char* kEdition =
    QT_TRANSLATE_NOOP("tabulox::frmAbout",
                      "This edition of Tabulox drills multiplication only. Questions, ideas and wishes for the other "
                      "operations are welcome: write to us at the address below.");

constexpr FontDesign kVersionFont{"Rockwell Extra Bold", 18.0, 800};
// The default font by name: lupdate loses the translator's comment above a row that holds "{}".
constexpr FontDesign kDefault{};

// Later controls lie over earlier ones: the version's transparent label over the rule and the
// bottom edge of the logo.
constexpr std::array<ControlDesign, 10> kDesign = {{
    {"Image2", ControlKind::Picture, 1800, 0, 5775, 1815, {}, "", NoFlags, 0, 1, ":/pictures/logo.png"},
    {"Image3", ControlKind::Picture, 240, 480, 1290, 975, {}, "", NoFlags, 0, 1, ":/pictures/abacus.png"},
    {"Line1", ControlKind::Line, 120, 2400, 8640, 2400, {}, "", MaskPen, 0, 2},
    {"lblVersion", ControlKind::Label, 3360, 1800, 2925, 705, kVersionFont, frmAbout::kVersion},
    {"Image1", ControlKind::StretchedPicture, 120, 2760, 3720, 3315, {}, "", NoFlags, 0, 1, ":/pictures/photo.png"},
    {"lblDisclaimer", ControlKind::Label, 4920, 3120, 3015, 585, {}, kCredit},
    {"lblDescription", ControlKind::Label, 4560, 3720, 4005, 1290, {}, kEdition},
    {"Label1", ControlKind::Label, 5880, 5160, 1455, 255, {}, kContactAddress},
    //: The button that closes the About window.
    {"cmdOK", ControlKind::Button, 5880, 5640, 1260, 345, kDefault, QT_TRANSLATE_NOOP("tabulox::frmAbout", "OK")},
    //: The button that starts the system's information tool. The letter after "&" is its access key.
    {"cmdSysInfo", ControlKind::Button, 7320, 5640, 1245, 345, kDefault,
     QT_TRANSLATE_NOOP("tabulox::frmAbout", "&System Info...")},
}};

constexpr QPoint kClientPlace{2340, 1935};
constexpr QSize kClientSize{8685, 6165};
// Label1 may grow to the right edge of the buttons when a longer address needs the room.
constexpr int kLabel1MaxRight = 8565;

constexpr const char* kEnvelopeCursor = ":/pictures/envelope.png";
// The envelope's centre, where the pointer is felt to be.
constexpr int kEnvelopeHotSpot = 8;

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

}  // namespace

frmAbout::frmAbout(MessageBox& messages, SysInfoServices services)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      messages_(messages),
      sysInfo_(std::move(services)),
      form_(this, kDesign, "tabulox::frmAbout", ScaleToFit(TwipsToPixels(kClientSize))) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr(kCaption));
    setAttribute(Qt::WA_DeleteOnClose);
    // setGeometry places the client area itself, not the frame around it.
    const DesignScale& scale = form_.Scale();
    setFont(scale.Font(kDefault));
    setGeometry(QRect(scale.Pixels(kClientPlace), scale.Pixels(kClientSize)));
    setFixedSize(size());
    KeepOnScreen(this);

    // Black text, unless the theme's background is too dark for it; the address in the highlight
    // colour, or the nearest shade of it that reads on the window.
    const QColor background = palette().color(QPalette::Window);
    SetTextColour(form_.Widget("lblDisclaimer"), ReadableText(Qt::black, background, QApplication::palette()));
    SetTextColour(form_.Widget("lblDescription"), ReadableText(Qt::black, background, QApplication::palette()));

    auto* address = form_.Control<QLabel>("Label1");
    SetTextColour(address, ReadableShade(DesignColour(kSystemHighlight), background));
    address->setWordWrap(false);
    const int needed = address->fontMetrics().horizontalAdvance(address->text()) + 1;
    const int room = scale.Pixels(kLabel1MaxRight) - address->x();
    address->resize(std::clamp(needed, address->width(), std::max(room, address->width())), address->height());
    const QPixmap envelope = scale.Picture(QString::fromLatin1(kEnvelopeCursor));
    const int hotSpot = scale.Scaled(kEnvelopeHotSpot);
    address->setCursor(envelope.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(envelope, hotSpot, hotSpot));
    address->installEventFilter(this);

    SetAccessibleRole(this, QAccessible::Dialog);
    // The version and the year in the learner's digits, as every number the windows show.
    for (const char* name : {"lblVersion", "lblDisclaimer"}) {
        auto* label = static_cast<QLabel*>(form_.Widget(name));
        label->setText(LearnerDigits(label->text()));
    }
    //: The product's name, as its logo shows it.
    form_.Widget("Image2")->setAccessibleName(tr("Tabulox 2000"));
    form_.Widget("Image3")->setAccessibleName(tr("Abacus"));
    form_.Widget("Image1")->setAccessibleName(tr("Photograph"));
    // The address is reached with Tab after the buttons, and Enter or Space opens it as a click does.
    address->setFocusPolicy(Qt::TabFocus);
    SetAccessibleRole(address, QAccessible::Link);

    auto* ok = form_.Control<QPushButton>("cmdOK");
    auto* sysInfo = form_.Control<QPushButton>("cmdSysInfo");
    // Enter presses the button that has the focus, and OK when no button has it.
    ok->setAutoDefault(true);
    ok->setDefault(true);
    sysInfo->setAutoDefault(true);
    setTabOrder(ok, sysInfo);
    setTabOrder(sysInfo, address);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(sysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

QString frmAbout::ContactAddress() { return QString::fromUtf8(kContactAddress); }

void frmAbout::StartSysInfo() {
    std::optional<ProgramCall> tool;
    QStringList setting;
    // A setting that names no program is a mistake to be seen, not a reason to try another tool.
    if (GetKeyValue(QString::fromLatin1(kToolKey), setting)) {
        tool = ProgramFromSetting(setting, sysInfo_.Session);
    } else {
        tool = FindSystemInfoTool(sysInfo_.Session);
    }
    if (tool && sysInfo_.Start(tool->Program, tool->Arguments)) return;
    messages_.Show(kUnavailableText);
}

bool frmAbout::GetKeyValue(const QString& keyName, QStringList& keyVal) {
    std::optional<QStringList> value = sysInfo_.Settings.Value(keyName);
    if (!value) {
        keyVal.clear();
        return false;
    }
    keyVal = std::move(*value);
    return true;
}

int frmAbout::StartURL(const QString& url) { return OpenUrl(url); }

void frmAbout::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: form_.Control<QPushButton>("cmdOK")->click(); return;
        // As the close box.
        case Qt::Key_Escape: close(); return;
        default: QWidget::keyPressEvent(event);
    }
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_.Widget("Label1")) {
        auto* address = static_cast<QLabel*>(watched);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                Label1_Click();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // Underlined while it has the focus, so the eye finds it as the ear does.
            QFont font = address->font();
            font.setUnderline(event->type() == QEvent::FocusIn);
            address->setFont(font);
        }
        // A click is a press and a release of the left button, both over the address.
        if (event->type() == QEvent::MouseButtonPress) {
            label1Pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool click = label1Pressed_ && mouse->button() == Qt::LeftButton &&
                               form_.Widget("Label1")->rect().contains(mouse->position().toPoint());
            label1Pressed_ = false;
            if (click) Label1_Click();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmAbout::cmdOK_Click() { close(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::Label1_Click() {
    // Whether the desktop could hand the address on is not the learner's concern here.
    static_cast<void>(StartURL(QStringLiteral("mailto:") + ContactAddress()));
}

AboutOpener::AboutOpener(MessageBox& messages, SysInfoServices services)
    : messages_(messages), sysInfo_(std::move(services)) {}

AboutOpener::~AboutOpener() { delete window_.data(); }

void AboutOpener::Open() {
    if (!window_) window_ = new frmAbout(messages_, sysInfo_);
    ShowInFront(*window_);
}

}  // namespace tabulox
