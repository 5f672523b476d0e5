// The drill engine wired as the main window wires it, on the virtual clock and the fakes.
#pragma once

#include "drill_run.h"
#include "drill_settings.h"
#include "fake_message_box.h"
#include "fake_report.h"
#include "fake_sound.h"
#include "fake_view.h"
#include "fixed_time_of_day.h"
#include "journal.h"
#include "problem_generator.h"
#include "scripted_values.h"
#include "sim_clock.h"

#include <string>

namespace tabulox::test {

// What a drill runs on: the virtual clock with the main window's three timers, scripted problems
// at a fixed time of day, and fakes that write into one journal.
struct DrillParts {
    // The timers are made in the order of the main window's controls (Timer1, Timer2, Timer3), so
    // a problem tick due at the same moment as the end of the drill runs first.
    explicit DrillParts(double timeOfDay = 0.5);
    DrillParts(const DrillParts&) = delete;
    DrillParts& operator=(const DrillParts&) = delete;

    Journal journal;
    SimClock clock;
    SimTimer& problemTimer;
    SimTimer& drillTimer;
    SimTimer& idleTimer;
    FixedTimeOfDay timeOfDay;
    ScriptedValues values;
    ProblemGenerator generator;
    DrillSettings settings;
    FakeReport report;
    FakeSound sound;
    FakeMessageBox messages;
    FakeView view;
};

enum class RigStart { Prepared, BeforePrepare };

// Collaborators a test brings in place of the parts' fakes: the real report window, the real
// sounds. Null keeps the fake.
struct RunWith {
    ReportSink* report = nullptr;
    SoundCues* sound = nullptr;
    RigStart start = RigStart::Prepared;
};

// A DrillRun on the parts, with its timers connected and, unless asked not to be, prepared: the
// one place that lists what a run is wired to.
class RiggedRun : public DrillRun {
public:
    explicit RiggedRun(DrillParts& parts, RunWith with = {});
};

// The parts and a run on them.
struct DrillRig : DrillParts {
    using Start = RigStart;

    explicit DrillRig(Start start = Start::Prepared, double timeOfDay = 0.5);

    const DrillFields& Fields() const { return run.Fields(); }
    // Runs the clock to the ProblemTimer's next tick, which grades the answer in the box.
    void RunToProblemTick();
    // Types the answer, then runs to the next tick.
    void AnswerAndTick(const std::string& answer);
    // The correct answer to the problem on screen.
    std::string RightAnswer() const { return Fields().ProductText; }

    RiggedRun run;
};

}  // namespace tabulox::test
