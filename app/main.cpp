// Where the program's parts meet: the platform services, the sound, the windows and the drill,
// each handed its collaborators through its constructor.
#include "about_window.h"
#include "application_folder.h"
#include "audio_module.h"
#include "background_audio.h"
#include "cursor_blink.h"
#include "drill_sounds.h"
#include "fonts.h"
#include "length_dialog.h"
#include "main_window.h"
#include "module_file.h"
#include "png_picture.h"
#include "print_module.h"
#include "qt_message_box.h"
#include "report_window.h"
#include "splash_window.h"
#include "translations.h"
#include "window_system.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// The small green calculator, at the window icon's sizes built into the program (up to 64 px).
QIcon CalculatorIcon() {
    QIcon icon;
    const QDir folder(QStringLiteral(":/icon"));
    // Matched by hand, as no wildcard filter: it would compile a regular expression at start.
    for (const QString& file : folder.entryList(QDir::Files))
        if (file.startsWith(QLatin1String("calculator-")) && file.endsWith(QLatin1String(".png")))
            icon.addPixmap(tabulox::PngPicture(folder.filePath(file)));
    return icon;
}

// The whole run of the program, from the environment it is given to the end of its event loop; the
// application, the windows and the sound are gone when it returns.
int RunProgram(int argc, char* argv[]) {
    tabulox::sound::AskForLargeSoundBuffers();
    const bool windowSystemChosen = tabulox::PreferX11OnWayland();
    QApplication app(argc, argv);
    tabulox::ForgetWindowSystemChoice(windowSystemChosen);
    tabulox::ReturnToOpenerOnClose();
    QApplication::setApplicationName(QStringLiteral("tabulox"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Tabulox"));
    // The program ends only through its main window: never for want of windows, nor when the
    // last QEventLoopLocker lets go.
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setQuitLockEnabled(false);
    // The learner's language, from the environment, before the first window is made.
    const QStringList languages = tabulox::LearnerLanguages();
    const QString language = tabulox::ChooseLanguage(languages, tabulox::Translations::Available());
    const tabulox::Translations translations(language, tabulox::LearnerLocale(languages, language));
    tabulox::InstallFontSubstitutes();
    tabulox::UseStyleWithPngPictures();
    const tabulox::CursorBlinkTimeout blinkTimeout;

    tabulox::QtMessageBox messages;
    // The program's modules: Qt's printing support and CUPS load at the first Print or Save as
    // PDF, SDL on the sound thread once the start-up window is on screen, FluidSynth only for a
    // tune the build did not render.
    const QString modules = tabulox::ModuleFolder();
    tabulox::PrintModule printer(tabulox::ModuleFile(modules + QLatin1Char('/') + tabulox::PrintModule::kFileName));
    tabulox::ReportKeeper reports(messages, printer);
    const tabulox::ModuleFile audioModule(modules + QLatin1Char('/') + tabulox::sound::AudioModule::kFileName);
    const tabulox::ModuleFile synthesizerModule(modules + QLatin1Char('/') +
                                                tabulox::sound::AudioModule::kSynthesizerFileName);
    tabulox::DrillSounds sounds(
        tabulox::DataFolder().toStdString(),
        std::make_unique<tabulox::sound::BackgroundAudio>(tabulox::sound::AudioModule::From(
            [audioModule](const char* symbol) { return audioModule.Entry(symbol); },
            [synthesizerModule](const char* symbol) { return synthesizerModule.Entry(symbol); })));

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
    // Nothing of the sound is loaded before the first sound: the drill's tune is streamed from its
    // rendering, and the audio module loads on the sound thread in a few milliseconds as it starts.
    splash->show();

    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    const int code = RunProgram(argc, argv);
    // When the sound thread had to be left behind, hung in a sound server that does not answer, the
    // process ends here, without the exit handlers of the libraries that thread may still be inside.
    if (tabulox::sound::BackgroundAudio::ThreadLeftBehind()) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
