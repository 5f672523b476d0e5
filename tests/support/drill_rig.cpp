/*
 * Wires a drill run to simulated timers and fakes, then drives it by moving the virtual clock to
 * the next problem tick. DrillRig inherits its parts and holds the run as a member, so the parts
 * exist before the run and outlive it.
 */
#include "drill_rig.h"

#include <stdexcept>

namespace tabulox::test {

DrillParts::DrillParts(double time)
    : problemTimer(clock.MakeTimer()),
      drillTimer(clock.MakeTimer()),
      idleTimer(clock.MakeTimer()),
      timeOfDay(time),
      generator(timeOfDay, values.Source()),
      settings(problemTimer, drillTimer),
      report(journal),
      sound(journal),
      messages(journal),
      view(journal) {}

RiggedRun::RiggedRun(DrillParts& parts, RunWith with)
    : DrillRun(DrillTimers{parts.problemTimer, parts.drillTimer, parts.idleTimer},
               DrillCollaborators{parts.generator, parts.settings, with.report ? *with.report : parts.report,
                                  with.sound ? *with.sound : parts.sound, parts.messages, parts.view}) {
    ConnectTimers();
    if (with.start == RigStart::Prepared) Prepare();
}

DrillRig::DrillRig(Start start, double time) : DrillParts(time), run(*this, {.start = start}) {}

void DrillRig::RunToProblemTick() {
    const std::optional<std::int64_t> due = problemTimer.DueAt();
    // Without a due tick there is no moment to run to.
    if (!due) throw std::logic_error("the ProblemTimer is not running");
    clock.RunUntil(*due);
}

void DrillRig::AnswerAndTick(const std::string& answer) {
    // The answer must be in place before the tick that grades it.
    run.SetAnswerText(answer);
    RunToProblemTick();
}

}  // namespace tabulox::test
