#include "qt_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QWindow>

namespace tabulox {

namespace {

// The messages and titles are written in English where they are raised, marked for the
// translators in this context; a text without a translation (one made up on the spot, or one
// already translated) shows as it is.
QString Translated(const std::string& text) { return QCoreApplication::translate("tabulox::MessageBox", text.c_str()); }

}  // namespace

MessageAnswer QtMessageBox::Show(const std::string& text, const std::string& title, MessageButtons buttons) {
    QMessageBox box;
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
    if (opener && opener->isVisible()) {
        opener->activateWindow();
        returnTo_ = opener;
    }
    return answer == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace tabulox
