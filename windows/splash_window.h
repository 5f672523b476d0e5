#pragma once

#include "form.h"

#include <QWidget>

#include <functional>

namespace tabulox {

class QtTimer;

// The start-up window: the logo, the version, a credit line and a short description, shown
// centred and without a title bar for three seconds or until a key that types a character. Then
// it unloads itself and hands over to the main window, once, through the callback it was given.
// It deletes itself when it closes.
class frmSplash final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSplash)

public:
    static constexpr int kShowForMs = 3000;
    //: The version of the program, in large letters.
    static constexpr const char* kVersion = QT_TR_NOOP("Version 2.2.0");

    explicit frmSplash(std::function<void()> showMainWindow, QWidget* parent = nullptr);
    ~frmSplash() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Timer1Timer();
    void FormKeyPress();
    void CloseAndShowMainWindow();

    std::function<void()> showMainWindow_;
    QWidget* client_;
    Form form_;
    QtTimer* timer1_;
    bool closing_ = false;
    bool painted_ = false;
};

}  // namespace tabulox
