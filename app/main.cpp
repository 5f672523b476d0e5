// Where the program's parts meet: the platform services, the sound, the windows and the drill,
// each handed its collaborators through its constructor.
#include "about_window.h"
#include "application_folder.h"
#include "cursor_blink.h"
#include "drill_sounds.h"
#include "fonts.h"
#include "length_dialog.h"
#include "main_window.h"
#include "qt_message_box.h"
#include "report_window.h"
#include "splash_window.h"
#include "translations.h"
#include "window_system.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <memory>

namespace {

// The small green calculator, at every size drawn for it.
QIcon CalculatorIcon() {
    QIcon icon;
    const QDir folder(QStringLiteral(":/icon"));
    for (const QString& file : folder.entryList({QStringLiteral("calculator-*.png")}, QDir::Files))
        icon.addFile(folder.filePath(file));
    return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool windowSystemChosen = tabulox::PreferX11OnWayland();
    QApplication app(argc, argv);
    tabulox::ForgetWindowSystemChoice(windowSystemChosen);
    QApplication::setApplicationName(QStringLiteral("tabulox"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Tabulox"));
    // The program ends only through its main window: never for want of windows, nor when the
    // last QEventLoopLocker lets go.
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setQuitLockEnabled(false);
    // The learner's language, from the environment, before the first window is made.
    const tabulox::Translations translations(
        tabulox::ChooseLanguage(tabulox::LearnerLanguages(), tabulox::Translations::Available()));
    tabulox::InstallFontSubstitutes();
    const tabulox::CursorBlinkTimeout blinkTimeout;

    tabulox::QtMessageBox messages;
    tabulox::ReportKeeper reports(messages);
    tabulox::DrillSounds sounds(tabulox::ApplicationFolder().toStdString());

    std::unique_ptr<tabulox::Tabulox2K> drill;
    std::unique_ptr<tabulox::LengthOpener> lengthOpener;
    std::unique_ptr<tabulox::AboutOpener> aboutOpener;

    auto* splash = new tabulox::frmSplash([&] {
        // Every window from here on bears the calculator; the start-up window has no icon.
        QApplication::setWindowIcon(CalculatorIcon());
        drill = std::make_unique<tabulox::Tabulox2K>(reports, sounds, messages);
        lengthOpener = std::make_unique<tabulox::LengthOpener>(drill->Settings(), messages);
        aboutOpener = std::make_unique<tabulox::AboutOpener>(messages);
        QObject::connect(drill.get(), &tabulox::Tabulox2K::ReportRequested, drill.get(), [&] { reports.Show(); });
        QObject::connect(drill.get(), &tabulox::Tabulox2K::SetSpeedRequested, drill.get(),
                         [&] { lengthOpener->Open(); });
        QObject::connect(drill.get(), &tabulox::Tabulox2K::AboutRequested, drill.get(), [&] { aboutOpener->Open(); });
        drill->show();
        drill->activateWindow();
    });
    splash->show();
    // Loading the tune takes a moment; it runs in the background while the start-up window is up.
    sounds.Preload();

    return QApplication::exec();
}
