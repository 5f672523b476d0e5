// The speed and length dialog: the length of a drill in seconds and, on a slider, the speed.
//
// A mouse click on the slider, or Space on it, changes the problem period at once; OK stores both
// settings and closes the dialog. The rules and the limit of 60 seconds belong to DrillSettings; this is the
// window around them. It is modeless: the drill and the main window go on while it is open.
#pragma once

#include "form.h"

#include <QPointer>
#include <QWidget>

#include <string>

class QLineEdit;
class QProxyStyle;
class QPushButton;
class QSlider;

namespace tabulox {

class DrillSettings;
class MessageBox;

class Length final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Length)

public:
    //: Shown when the learner asks for a drill longer than 60 seconds.
    static constexpr const char* kTooLongText = QT_TRANSLATE_NOOP("tabulox::MessageBox", "Must be 60 seconds or less.");
    static constexpr const char* kLengthAfterRefusal = "60";
    //: Shown when the length box holds no number, or one below -2.
    static constexpr const char* kNotALengthText = QT_TRANSLATE_NOOP(
        "tabulox::MessageBox", "Please enter the length of the drill as a number of seconds, from -2 to 60.");

    // Created hidden with the design's values: the length box "60", the slider at 2.
    Length(DrillSettings& settings, MessageBox& messages);
    ~Length() override;

    // Puts a stored length into the box and a stored position on the slider. Applies nothing.
    void Fill(const std::string& length, int position);

signals:
    // The dialog closed, by OK or by its close box; it is deleted once control returns to the
    // event loop.
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Slider1_Click();
    void Command4_Click();

    DrillSettings& settings_;
    MessageBox& messages_;
    Form form_;
    QLineEdit* text3_;
    QPushButton* command4_;
    QSlider* slider1_;
    QProxyStyle* sliderStyle_ = nullptr;
};

// Opens the speed and length dialog, creating it afresh from the stored settings when it is not
// open, and refilling it from them when it is.
class LengthOpener {
public:
    LengthOpener(DrillSettings& settings, MessageBox& messages);
    ~LengthOpener();
    LengthOpener(const LengthOpener&) = delete;
    LengthOpener& operator=(const LengthOpener&) = delete;

    // The main window's "&Set Speed" command.
    void Open();

    // The dialog, or nothing while it is closed.
    Length* Dialog() const { return dialog_; }

private:
    DrillSettings& settings_;
    MessageBox& messages_;
    QPointer<Length> dialog_;
};

}  // namespace tabulox
