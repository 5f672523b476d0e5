#include "qt_message_box.h"

#include "design_scale.h"
#include "translations.h"
#include "window_placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QWindow>

#include <algorithm>

namespace tabulox {

namespace {

// The messages and titles are written in English where they are raised, marked for the
// translators in this context; a text without a translation (one made up on the spot, or one
// already translated) shows as it is. A translated one writes its numbers ("60 seconds") in the
// learner's digits.
QString Translated(const std::string& text) {
    const QString english = QString::fromStdString(text);
    const QString translated = QCoreApplication::translate("tabulox::MessageBox", text.c_str());
    return translated == english ? translated : LearnerDigits(translated);
}

// Room beside the title for the frame's buttons (the window's menu, close, and on some desktops
// minimise and maximise) and its borders, in lines of the title's font.
constexpr int kFrameButtonLines = 9;

// A box at the program's zoom, as every window is: its text and buttons in the design's window font
// at that zoom, never the desktop's, and smaller as a whole where it would not fit the screen's
// available area with its frame. Its size follows from its text, which wraps anew at each font,
// so it is fitted once the toolkit has sized it for showing, before it is mapped.
class FittedBox final : public QMessageBox {
public:
    FittedBox() { Zoom(DesignScale()); }

protected:
    void showEvent(QShowEvent* event) override {
        Zoom(scale_);  // the title is known by now
        QMessageBox::showEvent(event);
        // The box sizes itself to its text as it shows; a smaller font wraps it anew.
        for (int attempt = 0; attempt < kFitAttempts && screen(); ++attempt) {
            const QRect room = screen()->availableGeometry().marginsRemoved(kFrameAllowance);
            if (width() < room.width() && height() < room.height()) break;
            const QSize atProgramZoom = size() * (DesignZoom() / scale_.Zoom());
            const DesignScale fitted = ScaleToFit(atProgramZoom, false, screen());
            if (fitted.Zoom() >= scale_.Zoom() * kCloseEnough) break;
            Zoom(fitted);
            setText(text());
        }
        KeepOnScreen(this);
    }

private:
    static constexpr int kFitAttempts = 4;
    static constexpr double kCloseEnough = 0.995;

    void Zoom(const DesignScale& scale) {
        scale_ = scale;
        setFont(scale.Font({}));
        // A short text ("Time is up") leaves the desktop too little room for the title it draws in
        // the frame: "TabuloxLite" came out "T…". The box is kept wide enough for the title and the
        // frame's buttons beside it. The toolkit makes its layout anew as the box is filled.
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid) return;
        if (roomIn_ != grid) {
            roomIn_ = grid;
            titleRoom_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
            grid->addItem(titleRoom_, grid->rowCount(), 0, 1, grid->columnCount());
        }
        // The frame's title font is the desktop's, bold and about the size of the application's
        // font, whatever the box's own; at the largest text no box is that wide, and the desktop
        // shortens the title instead.
        QFont title = QApplication::font();
        title.setBold(true);
        const QFontMetrics metrics(title);
        int width = metrics.horizontalAdvance(windowTitle()) + kFrameButtonLines * metrics.height();
        if (const QScreen* on = screen()) {
            const QMargins margins = grid->contentsMargins();
            const int room = on->availableGeometry().marginsRemoved(kFrameAllowance).width() - 1;
            width = std::min(width, room - margins.left() - margins.right());
        }
        titleRoom_->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        grid->invalidate();
    }

    DesignScale scale_;
    QPointer<QGridLayout> roomIn_;
    QSpacerItem* titleRoom_ = nullptr;
};

}  // namespace

MessageAnswer QtMessageBox::Show(const std::string& text, const std::string& title, MessageButtons buttons) {
    FittedBox box;
    box.setWindowTitle(title.empty() ? QString::fromLatin1(kApplicationTitle) : Translated(title));
    box.setText(Translated(text));
    box.setIcon(QMessageBox::NoIcon);
    if (buttons == MessageButtons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    box.setDefaultButton(QMessageBox::Ok);
    QAbstractButton* savePdf = nullptr;
    if (buttons == MessageButtons::OkSavePdf)
        //: The button beside OK in a message about a failed print: saves the report as a PDF file
        //: instead, after asking where.
        savePdf = box.addButton(QCoreApplication::translate("tabulox::MessageBox", "Save as PDF..."),
                                QMessageBox::ActionRole);
    // The buttons' words come from the program's own translations: the toolkit's catalogue lacks
    // them in some languages (Slovak), and a box must not speak two languages.
    //: The button that accepts a message, as the desktop's own dialogs write it.
    box.button(QMessageBox::Ok)->setText(QCoreApplication::translate("tabulox::MessageBox", "OK"));
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
        //: The button that declines the print question, as the desktop's own dialogs write it.
        cancel->setText(QCoreApplication::translate("tabulox::MessageBox", "Cancel"));

    if (!watching_) {
        watching_ = true;
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &focusWatch_, [this](QWindow* window) {
            if (window != nullptr) returnTo_.clear();
        });
    }
    // The learner goes on where the message found them: in the window that was active when it
    // opened (the report whose print failed, the dialog that refused a length). The box stands
    // over that window for the desktop, which hands the focus back to it when the box goes;
    // without that it hands it to a window of its choice, often the main window. The box is no
    // child of that window, so a window that closes meanwhile takes no box with it.
    QPointer<QWidget> opener = QApplication::activeWindow();
    if (!opener) opener = returnTo_;
    if (opener && opener->windowHandle()) {
        box.winId();
        if (QWindow* handle = box.windowHandle()) handle->setTransientParent(opener->windowHandle());
    }
    const int answer = box.exec();
    const bool savePdfChosen = savePdf != nullptr && box.clickedButton() == savePdf;
    if (opener && opener->isVisible()) {
        opener->activateWindow();
        returnTo_ = opener;
    }
    if (savePdfChosen) return MessageAnswer::SavePdf;
    return answer == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace tabulox
