#pragma once

#include "form.h"
#include "system_config_store.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstddef>

namespace tabulox {

class MessageBox;

// The About window: the version and credits, a mail link to the contact address, and the start of
// the machine's system information tool, whose place it reads from the system configuration store.
// A modeless window of its own, without an owner; OK or the close box destroy it.
class frmAbout final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmAbout)

public:
    //: The About window's title. Tabulox is the program's name and stays as it is.
    static constexpr const char* kCaption = QT_TR_NOOP("About Tabulox");
    //: The version of the program, in large letters.
    static constexpr const char* kVersion = QT_TR_NOOP("Version 2.2.0");
    //: Shown when the system's information tool cannot be found or started.
    static constexpr const char* kUnavailableText =
        QT_TRANSLATE_NOOP("tabulox::MessageBox", "System Information Is Unavailable At This Time");
    static constexpr const char* kInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    static constexpr const char* kInfoValue = "PATH";
    static constexpr const char* kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
    static constexpr const char* kLocationValue = "MSINFO";
    static constexpr const char* kProgramFile = "MSINFO32.EXE";
    // A value that does not fit, its terminating zero included, counts as absent.
    static constexpr std::size_t kValueBufferBytes = 1024;

    frmAbout(MessageBox& messages, SystemConfigStore store);

    // The maker's address: the text of Label1 and the target of its mail link. Set at build time.
    static QString ContactAddress();

    // Starts the system information program, or shows the one message that it is unavailable.
    void StartSysInfo();
    // Reads one value of the store as text into `keyVal`. True when the value was read; a value of
    // a type other than a string or a 32-bit number leaves `keyVal` as it was. False, with
    // `keyVal` emptied, when the key or the value is absent, unreadable, or too large.
    bool GetKeyValue(ConfigRoot keyRoot, const QString& keyName, const QString& subKeyRef, QString& keyVal);
    // Hands a URL to the user's own program for it; above 32 means it was handed over.
    int StartURL(const QString& url);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void Label1_Click();

    MessageBox& messages_;
    SystemConfigStore store_;
    Form form_;
    bool label1Pressed_ = false;
};

// Shows the About window, creating it when it does not exist.
class AboutOpener {
public:
    explicit AboutOpener(MessageBox& messages, SystemConfigStore store = SystemConfigStore());
    ~AboutOpener();
    AboutOpener(const AboutOpener&) = delete;
    AboutOpener& operator=(const AboutOpener&) = delete;

    // The main window's "&About" command.
    void Open();

private:
    MessageBox& messages_;
    SystemConfigStore store_;
    QPointer<frmAbout> window_;
};

}  // namespace tabulox
