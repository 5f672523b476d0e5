#include "qt_message_box.h"

#include <QCoreApplication>
#include <QMessageBox>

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
    return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace tabulox
