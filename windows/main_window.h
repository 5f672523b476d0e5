// The main drill window: the flash card, the answer box, the counts, the verdict pictures and the
// progress bar, and the menus that start and stop drills and open the other windows.
//
// Tabulox2K owns the drill for the whole run of the program: the three timers that drive it, the
// settings, the problem generator and the DrillRun. It shows the drill's fields, forwards its menu
// commands, its load and the learner's typing to the engine, and asks nobody else for anything:
// the report, the sound and the message box are handed to it by main, which also connects the
// three signals that open the windows other units build.
#pragma once

#include "drill_run.h"
#include "drill_settings.h"
#include "drill_view.h"
#include "form.h"
#include "problem_generator.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;

namespace tabulox {

class AccessibleStatusBar;
class Announcer;
class MessageBox;
class QtTimer;
class ReportSink;
class SoundCues;
class TimeOfDay;

class Tabulox2K final : public QMainWindow, public DrillView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tabulox2K)

public:
    //: The main window's title. Tabulox is the program's name and stays as it is.
    static constexpr const char* kCaption = QT_TR_NOOP("Tabulox 2000 - Multiplication - Timed Drill");
    // The progress bar counts in hundredths, as the drill's progress maximum is fractional.
    static constexpr int kProgressScale = 100;

    // Created hidden, with the design's values; the load handler has run when this returns. The
    // time of day decides the idle draws' period; without one, the system's clock is read.
    Tabulox2K(ReportSink& report, SoundCues& sound, MessageBox& messages, TimeOfDay* clock = nullptr,
              QWidget* parent = nullptr);
    ~Tabulox2K() override;

    DrillSettings& Settings() { return settings_; }
    DrillRun& Run() { return run_; }

    void ShowFields(const DrillFields& fields) override;
    void FocusAnswer() override;

signals:
    void ReportRequested();
    void SetSpeedRequested();
    void AboutRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeClientArea();
    void MakeMenus();
    void ShowSettings();
    static QString ProblemWords(const DrillFields& fields, bool withVerdict);
    static QString CountWords(const DrillFields& fields);
    static QString FirstFactorWords(const QString& factor);
    void DescribeProblem(const DrillFields& fields);
    void Announce(const QString& words);
    void HoldProgressBarToBottom();
    void EndProgram();
    void PrepareFirstDrill();

    void FormLoad();
    void StartClick();
    void StopClick();
    void ExitClick();
    void Text1Change(const QString& text);

    SoundCues& sound_;
    QtTimer* timer1_;
    QtTimer* timer2_;
    QtTimer* timer3_;
    std::unique_ptr<TimeOfDay> systemClock_;
    DrillSettings settings_;
    ProblemGenerator generator_;
    DrillRun run_;
    // The design's zoom for this window: the program's, or less where the screen is too small.
    DesignScale scale_;
    QWidget* client_;
    Form form_;
    QLabel* label1_;
    QLabel* label2_;
    QLabel* label3_;
    QLabel* label6_;
    QLabel* label8_;
    QLabel* label10_;
    QLabel* label11_;
    QLineEdit* text1_;
    QLineEdit* text2_;
    QLineEdit* text3_;
    QLabel* image1_;
    QLabel* image2_;
    QProgressBar* progressBar1_;
    // Holds the progress bar and the announcer for assistive technology.
    AccessibleStatusBar* statusBar_;
    // Tells a screen reader each new problem and the verdict on the last one.
    Announcer* announcer_;
    // What the controls show, so a publish touches only what changed.
    DrillFields shown_;
    bool shownOnce_ = false;
    bool startingDrill_ = false;
    // The first drill's preparation: due once the window has been drawn, done once it is active.
    bool preparationDue_ = false;
    bool prepared_ = false;
};

}  // namespace tabulox
