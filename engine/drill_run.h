// The drill engine: the state and cycle of one timed multiplication drill, free of any window.
//
// DrillRun holds the fields the main window shows and carries out the six operations the window
// forwards to it (its load, two menu commands and the ticks of three timers). It draws problems
// from the ProblemGenerator, reads the DrillSettings, and reaches the outside world only through
// the small interfaces declared beside it: Timer, ReportSink, SoundCues, MessageBox and DrillView.
#pragma once

#include "learner_text.h"

#include <cstdint>
#include <string>

namespace tabulox {

class DrillSettings;
class DrillView;
class MessageBox;
class ProblemGenerator;
class ReportSink;
class SoundCues;
class Timer;

struct DrillFields {
    std::string FirstFactor;
    std::string SecondFactor;
    bool FactorsVisible = true;
    std::string ProductText;
    std::string AnswerText;
    std::string CorrectCount = "0";
    std::string AskedCount = "0";
    std::string IncorrectCount = "0";
    std::string PercentCorrect;
    float ProgressValue = 0.0F;
    float ProgressMax = 29.0F;
    bool CorrectPicture = false;
    bool IncorrectPicture = false;

    friend bool operator==(const DrillFields&, const DrillFields&) = default;
};

struct DrillTimers {
    Timer& Problem;  // each tick grades the answer and shows the next problem
    Timer& Drill;    // its tick ends the drill
    Timer& Idle;     // draws idle values until the first drill
};

struct DrillCollaborators {
    ProblemGenerator& Generator;
    DrillSettings& Settings;
    ReportSink& Report;
    SoundCues& Sound;
    MessageBox& Messages;
    DrillView& View;
};

class DrillRun {
public:
    static constexpr const char* kMusicFile = "mult.mid";
    static constexpr const char* kEmptyAnswer = "999";
    // The messages go through the message box, which shows them in the learner's language.
    static constexpr const char* kTimeUpText = LearnerText("tabulox::MessageBox", "Time is up");
    static constexpr const char* kPerfectText = LearnerText("tabulox::MessageBox", "Good Job you had a perfect Score!");
    //: The title of the message for a drill without a single mistake.
    static constexpr const char* kPerfectTitle = LearnerText("tabulox::MessageBox", "Good Job!");
    static constexpr int kInitialIdlePeriodMs = 2;

    // Sets the timers to their initial state: problem and drill disabled, idle enabled. The
    // caller wires each timer's ticks to the matching operation (see ConnectTimers).
    DrillRun(DrillTimers timers, DrillCollaborators with);

    // Routes the three timers' ticks to ProblemTick, TimeUp and IdleTick.
    void ConnectTimers();

    void Prepare();
    void NewGame();
    void StopDrill();
    void ProblemTick();
    void TimeUp();
    void IdleTick();
    // As many idle ticks at once, for a timer that counted them.
    void IdleTicks(std::int64_t ticks);

    // The learner edits the answer box.
    void SetAnswerText(std::string text);

    const DrillFields& Fields() const { return fields_; }

private:
    void Publish();
    void ClearProblem();
    void SetProgressValue(float value);

    DrillTimers timers_;
    DrillCollaborators with_;
    DrillFields fields_;
};

}  // namespace tabulox
