#include "qt_message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace tabulox {

MessageAnswer QtMessageBox::Show(const std::string& text, const std::string& title, MessageButtons buttons) {
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(title.empty() ? std::string(kApplicationTitle) : title));
    box.setText(QString::fromStdString(text));
    box.setIcon(QMessageBox::NoIcon);
    if (buttons == MessageButtons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    box.setDefaultButton(QMessageBox::Ok);
    // The window that was active when the box came up gets the keyboard back when it goes; left
    // to itself, the desktop may give it to another window of the program.
    // A box that follows another at once comes before the desktop has handed the keyboard back
    // from the first: it belongs to the same window.
    QPointer<QWidget> opener = QApplication::activeWindow();
    if (!opener) opener = lastOpener_;
    const int answer = box.exec();
    if (opener && opener->isVisible()) opener->activateWindow();
    lastOpener_ = opener;
    return answer == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace tabulox
