#include "drill_rig.h"

#include <stdexcept>

namespace tabulox::test {

DrillRig::DrillRig(Start start, double time)
    : problemTimer(clock.MakeTimer()),
      drillTimer(clock.MakeTimer()),
      idleTimer(clock.MakeTimer()),
      timeOfDay(time),
      generator(timeOfDay, values.Source()),
      settings(problemTimer, drillTimer),
      report(journal),
      sound(journal),
      messages(journal),
      view(journal),
      run(DrillTimers{problemTimer, drillTimer, idleTimer},
          DrillCollaborators{generator, settings, report, sound, messages, view}) {
    run.ConnectTimers();
    if (start == Start::Prepared) run.Prepare();
}

void DrillRig::RunToProblemTick() {
    const std::optional<std::int64_t> due = problemTimer.DueAt();
    if (!due) throw std::logic_error("the ProblemTimer is not running");
    clock.RunUntil(*due);
}

void DrillRig::AnswerAndTick(const std::string& answer) {
    run.SetAnswerText(answer);
    RunToProblemTick();
}

}  // namespace tabulox::test
