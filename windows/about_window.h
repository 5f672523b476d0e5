#pragma once

#include "form.h"
#include "program_launcher.h"
#include "system_info_tool.h"
#include "system_settings.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tabulox {

class MessageBox;

// Where "System Info..." looks for the system information tool, and what starts it: this machine's
// settings, session and launcher, unless a test gives its own.
struct SysInfoServices {
    SystemSettings Settings = SystemSettings();
    DesktopSession Session = DesktopSession::OfThisProcess();
    ProgramStarter Start = StartProgram;
};

// The About window: the version and credits, a mail link to the contact address, and the start of
// the machine's system information tool.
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
    // The system setting that names the tool in place of the one the desktop would give: a
    // program, then its arguments, separated by commas.
    static constexpr const char* kToolKey = "SystemInfoTool";

    explicit frmAbout(MessageBox& messages, SysInfoServices services = {});

    // The maker's address: the text of Label1 and the target of its mail link. Set at build time.
    static QString ContactAddress();

    // Starts the system information program, or shows the one message that it is unavailable.
    // The administrator's setting, when there is one, is the only program tried.
    void StartSysInfo();
    // Reads one system setting into `keyVal`, its texts in order. True when it is set; false, with
    // `keyVal` emptied, when no settings file sets it to something.
    bool GetKeyValue(const QString& keyName, QStringList& keyVal);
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
    SysInfoServices sysInfo_;
    Form form_;
    bool label1Pressed_ = false;
};

// Shows the About window, creating it when it does not exist.
class AboutOpener {
public:
    explicit AboutOpener(MessageBox& messages, SysInfoServices services = {});
    ~AboutOpener();
    AboutOpener(const AboutOpener&) = delete;
    AboutOpener& operator=(const AboutOpener&) = delete;

    // The main window's "&About" command.
    void Open();

private:
    MessageBox& messages_;
    SysInfoServices sysInfo_;
    QPointer<frmAbout> window_;
};

}  // namespace tabulox
