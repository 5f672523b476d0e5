#include "drill_run.h"

#include "drill_settings.h"
#include "drill_view.h"
#include "message_box.h"
#include "number_text.h"
#include "problem_generator.h"
#include "report_sink.h"
#include "sound_cues.h"
#include "timer.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace tabulox {

namespace {

// The report window shows the verdicts in the learner's language.
//: A verdict in the report's last column: the learner's answer was right.
constexpr const char* kCorrectVerdict = LearnerText("tabulox::Report1", "Correct");
//: A verdict in the report's last column: the learner's answer was wrong.
constexpr const char* kIncorrectVerdict = LearnerText("tabulox::Report1", "Incorrect");

// A problem tick carries out each of its steps on its own: a step that fails has no effect on
// the ones after it.
template <typename Step>
void RunStep(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
        // The step is skipped; the tick goes on.
    }
}

std::string Increment(const std::string& count) {
    const std::optional<double> value = TextToNumber(count);
    return value ? NumberToText(*value + 1.0) : count;
}

std::string ProductOf(const std::string& first, const std::string& second) {
    const std::optional<double> a = TextToNumber(first);
    const std::optional<double> b = TextToNumber(second);
    return a && b ? NumberToText(*a * *b) : std::string();
}

}  // namespace

DrillRun::DrillRun(DrillTimers timers, DrillCollaborators with) : timers_(timers), with_(with) {
    timers_.Problem.SetEnabled(false);
    timers_.Drill.SetEnabled(false);
    timers_.Idle.SetPeriod(kInitialIdlePeriodMs);
    timers_.Idle.SetEnabled(true);
}

void DrillRun::ConnectTimers() {
    timers_.Problem.SetTickHandler([this] { ProblemTick(); });
    timers_.Drill.SetTickHandler([this] { TimeUp(); });
    timers_.Idle.SetTickHandler([this] { IdleTick(); });
}

void DrillRun::Prepare() {
    fields_.FactorsVisible = false;
    timers_.Idle.SetPeriod(with_.Generator.IdlePeriod());
    // The idle draws land in hidden fields, and New Game replaces them: what lasts of them is how
    // far they advance the random source, and only New Game reads it. So the idle timer need not
    // wake the program for them; it counts its ticks, and they are drawn, in order and at once,
    // when New Game stops it. Counting starts once the new period is set, so no tick of the
    // first period, which cannot fire, is ever counted.
    timers_.Idle.CountTicksInstead([this](std::int64_t ticks) { IdleTicks(ticks); });
    Publish();
}

void DrillRun::IdleTick() { IdleTicks(1); }

void DrillRun::IdleTicks(std::int64_t ticks) {
    if (ticks <= 0) return;
    const Problem digits = with_.Generator.IdleDigits(ticks);
    fields_.FirstFactor = NumberToText(digits.First);
    fields_.SecondFactor = NumberToText(digits.Second);
    Publish();
}

void DrillRun::NewGame() {
    with_.Sound.PlayMusic(kMusicFile);
    timers_.Idle.SetEnabled(false);
    fields_.FactorsVisible = true;
    fields_.CorrectCount = "0";
    fields_.AskedCount = "0";
    fields_.IncorrectCount = "0";
    fields_.PercentCorrect = "0";
    // A new drill gets its full time and a full first interval, even when one was running.
    timers_.Problem.SetEnabled(false);
    timers_.Drill.SetEnabled(false);
    timers_.Problem.SetEnabled(true);
    timers_.Drill.SetEnabled(true);
    const Problem first = with_.Generator.FirstProblem();
    fields_.FirstFactor = NumberToText(first.First);
    fields_.SecondFactor = NumberToText(first.Second);
    fields_.ProductText = ProductOf(fields_.FirstFactor, fields_.SecondFactor);
    with_.Report.ClearColumns();
    Publish();
    with_.View.FocusAnswer();
}

void DrillRun::ProblemTick() {
    ReportRow row;
    RunStep([&] {
        if (fields_.AnswerText.empty()) fields_.AnswerText = kEmptyAnswer;
    });
    RunStep([&] {
        row.Problem = fields_.FirstFactor + "*" + fields_.SecondFactor;
        row.CorrectAnswer = fields_.ProductText;
        row.YourAnswer = fields_.AnswerText;
    });
    RunStep([&] {
        // Graded by its digits, whichever script the learner typed them in; otherwise as text.
        const bool correct = AsciiDigits(fields_.AnswerText) == fields_.ProductText;
        if (correct) fields_.CorrectCount = Increment(fields_.CorrectCount);
        fields_.CorrectPicture = correct;
        fields_.IncorrectPicture = !correct;
        row.Verdict = correct ? kCorrectVerdict : kIncorrectVerdict;
    });
    RunStep([&] { with_.Report.AppendRow(row); });
    RunStep([&] {
        const Problem next = with_.Generator.NextProblem();
        fields_.FirstFactor = NumberToText(next.First);
        fields_.SecondFactor = NumberToText(next.Second);
    });
    RunStep([&] { fields_.ProductText = ProductOf(fields_.FirstFactor, fields_.SecondFactor); });
    RunStep([&] { fields_.AnswerText.clear(); });
    RunStep([&] { fields_.AskedCount = Increment(fields_.AskedCount); });
    RunStep([&] {
        const std::optional<double> asked = TextToNumber(fields_.AskedCount);
        const std::optional<double> correct = TextToNumber(fields_.CorrectCount);
        if (asked && correct) fields_.IncorrectCount = NumberToText(*asked - *correct);
    });
    RunStep([&] {
        // Whole percent, exactly: integer arithmetic, so 29 of 50 is 58 and not 57.
        const std::optional<double> asked = TextToNumber(fields_.AskedCount);
        const std::optional<double> correct = TextToNumber(fields_.CorrectCount);
        if (!asked || !correct || *asked <= 0.0) return;
        const auto percent = static_cast<long long>(*correct) * 100 / static_cast<long long>(*asked);
        fields_.PercentCorrect = NumberToText(static_cast<double>(percent));
    });
    RunStep([&] {
        const float next = fields_.ProgressValue + 1.0F;
        if (next <= fields_.ProgressMax) fields_.ProgressValue = next;
    });
    RunStep([&] {
        const std::optional<double> maximum = with_.Settings.ProgressMaximum();
        if (!maximum) return;
        fields_.ProgressMax = static_cast<float>(*maximum);
        // The settings may have shrunk the maximum below the value: keep the bar in range.
        SetProgressValue(fields_.ProgressValue);
    });
    Publish();
}

void DrillRun::TimeUp() {
    with_.Sound.StopMusic();
    // The bar shows full while the messages are open.
    if (const std::optional<double> full = with_.Settings.ProgressMaximum())
        SetProgressValue(static_cast<float>(*full));
    timers_.Problem.SetEnabled(false);
    timers_.Drill.SetEnabled(false);
    Publish();
    with_.Messages.Show(kTimeUpText);
    if (fields_.AskedCount == fields_.CorrectCount) {
        with_.Messages.Show(kPerfectText, kPerfectTitle);
        with_.Sound.PlayCheer();
    }
    with_.Report.SetScore(fields_.PercentCorrect);
    ClearProblem();
    fields_.CorrectPicture = false;
    Publish();
}

void DrillRun::StopDrill() {
    with_.Sound.StopMusic();
    timers_.Problem.SetEnabled(false);
    timers_.Drill.SetEnabled(false);
    ClearProblem();
    fields_.IncorrectPicture = false;
    fields_.CorrectPicture = false;
    Publish();
}

// The end of a drill, by time or by Stop: the problem leaves the card and the bar empties.
void DrillRun::ClearProblem() {
    fields_.AnswerText.clear();
    fields_.FirstFactor.clear();
    fields_.SecondFactor.clear();
    fields_.ProgressValue = 0.0F;
}

void DrillRun::SetAnswerText(std::string text) { fields_.AnswerText = std::move(text); }

void DrillRun::SetProgressValue(float value) {
    fields_.ProgressValue = std::clamp(value, 0.0F, std::max(fields_.ProgressMax, 0.0F));
}

void DrillRun::Publish() { with_.View.ShowFields(fields_); }

}  // namespace tabulox
