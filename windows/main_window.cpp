#include "main_window.h"

#include "accessibility.h"
#include "accessible_status_bar.h"
#include "announcer.h"
#include "first_use.h"
#include "message_box.h"
#include "qt_timer.h"
#include "report_sink.h"
#include "sound_cues.h"
#include "system_time_of_day.h"
#include "translations.h"
#include "window_placement.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <iterator>

namespace tabulox {

namespace {

constexpr FontDesign kSans24{"MS Sans Serif", 24.0, 400};
constexpr FontDesign kSans18{"MS Sans Serif", 18.0, 400};
constexpr FontDesign kSans135{"MS Sans Serif", 13.5, 400};
constexpr FontDesign kSansBold975{"MS Sans Serif", 9.75, 700};
constexpr FontDesign kDefault{};

constexpr std::uint32_t kCardYellow = 0x00C0FFFF;
constexpr QSize kClientTwips{9930, 4710};
constexpr int kProgressBarHeightTwips = 375;
constexpr int kAnswerCapacity = 3;
constexpr int kLengthCapacity = 3;

using enum ControlKind;

// The client area, from the bottom of the drawing order up: the card lies beneath everything.
// Twips: left, top, width, height; a line gives its two ends instead.
constexpr ControlDesign kDesign[] = {
    // name, kind, left, top, width, height, font, caption, flags, colour, line width, picture
    {"Shape1", RoundedShape, 240, 120, 2655, 3975, {}, "", NoFlags, kCardYellow},
    {"Label1", Label, 1200, 240, 1575, 1215, kSans24, "", NoFocus},
    {"Label4", Label, 360, 2280, 375, 615, kSans24, "X", NoFocus},
    {"Label2", Label, 1200, 1680, 1575, 1335, kSans24, "", NoFocus},
    {"Line1", Line, 240, 3120, 2760, 3120, {}, "", NoFlags, 0, 3},
    {"Text1", TextBox, 1080, 3240, 1095, 735, kSans24, ""},
    {"Image1", Picture, 3960, 0, 2190, 3000, {}, "", Hidden | NoFocus, 0, 1, ":/pictures/thumbs_up.png"},
    {"Image2", Picture, 3720, 360, 2325, 2325, {}, "", Hidden | NoFocus, 0, 1, ":/pictures/crossed_circle.png"},
    //: The title over the percentage of problems answered right in this drill.
    {"Label12", Label, 7680, 1560, 2055, 375, kSansBold975,
     QT_TRANSLATE_NOOP("tabulox::Tabulox2K", "Percentage Correct"), Opaque | NoFocus},
    {"Label11", Label, 9120, 2040, 495, 495, kSans135, "", Opaque | NoFocus},
    //: The title over the count of problems answered wrong (or not at all) in this drill.
    {"Label9", Label, 3360, 3000, 3255, 375, kSansBold975,
     QT_TRANSLATE_NOOP("tabulox::Tabulox2K", "Number of Incorrect Problems"), Opaque | NoFocus},
    {"Label10", Label, 6000, 3480, 495, 495, kSans135, "0", Opaque | NoFocus},
    //: The title over the count of problems answered right in this drill.
    {"Label7", Label, 6720, 3000, 3015, 375, kSansBold975,
     QT_TRANSLATE_NOOP("tabulox::Tabulox2K", "Number of Correct Problems"), Opaque | NoFocus},
    {"Label6", Label, 9120, 3480, 495, 495, kSans135, "0", Opaque | NoFocus},
    // The drill's state, never shown.
    {"Label3", Label, 4920, 480, 615, 375, kSans18, "", Hidden | NoFocus},
    {"Label8", Label, 7320, 840, 495, 375, kDefault, "0", Hidden | NoFocus},
    {"Text3", TextBox, 8280, 840, 495, 285, kDefault, "60", Hidden | NoFocus},
    {"Text2", TextBox, 6480, 1200, 735, 375, kDefault, "2", Hidden | NoFocus},
    {"ProgressBar1", ProgressBar, 0, 4335, 9930, 375, {}, "", NoFocus},
};

QString Text(const std::string& text) { return QString::fromStdString(text); }

int ProgressUnits(float value) {
    return static_cast<int>(std::lround(static_cast<double>(value) * Tabulox2K::kProgressScale));
}

QtTimer* MakeTimer(QObject* parent, const char* name) {
    auto* timer = new QtTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    return timer;
}

// A label whose text changes: assistive technology reads the text it shows and hears of each
// change; the description says what the number counts.
QLabel* LiveLabel(QLabel* label, const QString& description = {}) {
    label->setAccessibleDescription(description);
    return label;
}

void SetLabelText(QLabel* label, const std::string& text) { label->setText(Text(text)); }
// A number the learner reads, in the digits of the learner's locale.
void SetNumberText(QLabel* label, const std::string& text) { label->setText(LearnerDigits(text)); }

}  // namespace

Tabulox2K::Tabulox2K(ReportSink& report, SoundCues& sound, MessageBox& messages, TimeOfDay* clock, QWidget* parent)
    : QMainWindow(parent),
      sound_(sound),
      timer1_(MakeTimer(this, "Timer1")),
      timer2_(MakeTimer(this, "Timer2")),
      timer3_(MakeTimer(this, "Timer3")),
      systemClock_(clock ? nullptr : std::make_unique<SystemTimeOfDay>()),
      settings_(*timer1_, *timer2_),
      generator_(clock ? *clock : *systemClock_),
      run_(DrillTimers{*timer1_, *timer2_, *timer3_},
           DrillCollaborators{generator_, settings_, report, sound, messages, *this}),
      scale_(ScaleToFit(TwipsToPixels(kClientTwips) + QSize(0, MenuBarHeight(DesignFont(kDefaultFont))))),
      client_(MakeClientArea()),
      form_(client_, kDesign, "tabulox::Tabulox2K", scale_),
      label1_(LiveLabel(form_.Control<QLabel>("Label1"), tr("First factor"))),
      label2_(LiveLabel(form_.Control<QLabel>("Label2"), tr("Second factor"))),
      label3_(LiveLabel(form_.Control<QLabel>("Label3"))),
      label6_(LiveLabel(form_.Control<QLabel>("Label6"), form_.Control<QLabel>("Label7")->text())),
      label8_(LiveLabel(form_.Control<QLabel>("Label8"))),
      label10_(LiveLabel(form_.Control<QLabel>("Label10"), form_.Control<QLabel>("Label9")->text())),
      label11_(LiveLabel(form_.Control<QLabel>("Label11"), form_.Control<QLabel>("Label12")->text())),
      text1_(form_.Control<QLineEdit>("Text1")),
      text2_(form_.Control<QLineEdit>("Text2")),
      text3_(form_.Control<QLineEdit>("Text3")),
      image1_(form_.Control<QLabel>("Image1")),
      image2_(form_.Control<QLabel>("Image2")),
      progressBar1_(form_.Control<QProgressBar>("ProgressBar1")),
      statusBar_(new AccessibleStatusBar(client_)),
      announcer_(new Announcer(statusBar_)) {
    setObjectName(QStringLiteral("Tabulox2K"));
    setWindowTitle(tr(kCaption));
    // The menu bar takes the design's default font, grown with the window.
    setFont(scale_.Font(kDefaultFont));
    MakeMenus();

    //: The multiplication sign between the two factors, as a screen reader names it.
    form_.Widget("Label4")->setAccessibleName(tr("times"));
    text1_->setMaxLength(kAnswerCapacity);
    text1_->setAccessibleName(tr("Answer"));
    text3_->setMaxLength(kLengthCapacity);
    //: Read by a screen reader for the thumbs-up picture shown after a right answer.
    image1_->setAccessibleName(tr("Correct"));
    //: Read by a screen reader for the crossed-circle picture shown after a wrong answer.
    image2_->setAccessibleName(tr("Incorrect"));
    //: Read by a screen reader for the bar along the window's bottom edge, before how much of it is
    //: filled ("Time used 40 percent"): the share of the drill's time that has gone by.
    progressBar1_->setAccessibleName(tr("Time used"));
    SetAccessibleValueScale(progressBar1_, kProgressScale);
    // In the status bar, the bar's filling goes unspoken while the problems are told: the learner
    // asks for it when they wish, and it is not taken for the score.
    statusBar_->Gather(progressBar1_);
    // The drill's own state: a screen reader has no business with it, above all not with the
    // correct answer.
    for (QWidget* state : {static_cast<QWidget*>(label3_), static_cast<QWidget*>(label8_),
                           static_cast<QWidget*>(text2_), static_cast<QWidget*>(text3_)})
        SetHiddenFromAssistiveTechnology(state, true);
    progressBar1_->setRange(0, ProgressUnits(shown_.ProgressMax));
    progressBar1_->setValue(0);
    connect(text1_, &QLineEdit::textChanged, this, &Tabulox2K::Text1Change);
    client_->installEventFilter(this);

    // The answer box is the first control that takes the focus, so it has it when the window opens.
    text1_->setFocus(Qt::OtherFocusReason);

    resize(scale_.Pixels(kClientTwips) + QSize(0, menuBar()->sizeHint().height()));
    CentreOnScreen(this);

    run_.ConnectTimers();
    // The end of the drill's time: how it went is told with the message that says so, in the
    // same breath.
    timer2_->SetTickHandler([this] {
        TellWithNextMessage(CountWords(run_.Fields()));
        run_.TimeUp();
    });
    FormLoad();
}

Tabulox2K::~Tabulox2K() = default;

QWidget* Tabulox2K::MakeClientArea() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    return client;
}

void Tabulox2K::MakeMenus() {
    struct Item {
        const char* Menu;
        const char* MenuCaption;
        const char* Name;
        const char* Caption;
        QKeySequence Shortcut;
        void (Tabulox2K::*Command)();
    };
    const Item items[] = {
        // The letter after "&" is the access key: no two menus of the menu bar, and no two items of
        // a menu, may share one.
        {"File", QT_TR_NOOP("&File"), "Start", QT_TR_NOOP("&New Game"), QKeySequence(Qt::Key_F2),
         &Tabulox2K::StartClick},
        //: Stops the running drill. A command, as on a button.
        {"File", "&File", "Stop", QT_TR_NOOP("&Stop"), QKeySequence(Qt::CTRL | Qt::Key_S), &Tabulox2K::StopClick},
        //: Ends the program. This item has no access key.
        {"File", "&File", "Exit", QT_TR_NOOP("Close Program"), QKeySequence(Qt::CTRL | Qt::Key_Q),
         &Tabulox2K::ExitClick},
        {"Options", QT_TR_NOOP("&Options"), "setLength",
         //: Opens the dialog that sets the length of a drill and the time between problems.
         QT_TR_NOOP("&Set Speed"), QKeySequence(), &Tabulox2K::SetSpeedRequested},
        {"reporm", QT_TR_NOOP("&Report"), "Report",
         //: Shows the window that lists every problem of the drill with the learner's answers.
         QT_TR_NOOP("&Drill Report"), QKeySequence(), &Tabulox2K::ReportRequested},
        {"Help", QT_TR_NOOP("&Help"), "About",
         //: Shows the window with the program's version and who made it.
         QT_TR_NOOP("&About"), QKeySequence(), &Tabulox2K::AboutRequested},
    };
    QMenu* menu = nullptr;
    for (const Item& item : items) {
        if (!menu || menu->objectName() != QLatin1String(item.Menu)) {
            menu = menuBar()->addMenu(tr(item.MenuCaption));
            menu->setObjectName(QString::fromLatin1(item.Menu));
            // A menu opens as a window of its own, which would take the desktop's font.
            menu->setFont(font());
        }
        QAction* action = menu->addAction(tr(item.Caption));
        action->setObjectName(QString::fromLatin1(item.Name));
        action->setShortcut(item.Shortcut);
        // The shortcuts work whichever control has the focus.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, item.Command);
    }
}

void Tabulox2K::FormLoad() { run_.Prepare(); }

void Tabulox2K::StartClick() {
    startingDrill_ = true;
    run_.NewGame();
    startingDrill_ = false;
    Announce(ProblemWords(run_.Fields(), false));
}

void Tabulox2K::StopClick() {
    const bool running = timer2_->Enabled();
    run_.StopDrill();
    //: Read by a screen reader when the learner stops the drill (File, Stop, or Ctrl+S).
    if (running) Announce(tr("Drill stopped"));
}

void Tabulox2K::ExitClick() {
    sound_.StopMusic();
    EndProgram();
}

void Tabulox2K::Text1Change(const QString& text) {
    std::string answer = text.toStdString();
    if (answer != run_.Fields().AnswerText) run_.SetAnswerText(std::move(answer));
}

void Tabulox2K::closeEvent(QCloseEvent* event) {
    event->accept();
    EndProgram();
}

void Tabulox2K::EndProgram() {
    // Every other window goes at once, without running its own closing handlers.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible()) window->hide();
    hide();
    QCoreApplication::quit();
}

void Tabulox2K::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The speed and length dialog stores the settings while this window is in the background.
        ShowSettings();
        if (preparationDue_) QTimer::singleShot(0, this, &Tabulox2K::PrepareFirstDrill);
    }
    QMainWindow::changeEvent(event);
}

bool Tabulox2K::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) HoldProgressBarToBottom();
    if (watched == client_ && event->type() == QEvent::Paint && !preparationDue_ && !prepared_) {
        // Once this paint is done and on screen.
        preparationDue_ = true;
        QTimer::singleShot(0, this, &Tabulox2K::PrepareFirstDrill);
    }
    return QMainWindow::eventFilter(watched, event);
}

// What the toolkit would do at the first F2, done while the learner looks at the window: the input
// method's tables, read at the first key press into the answer box (which has the focus only while
// this window is active), and the factors' digits in their font.
void Tabulox2K::PrepareFirstDrill() {
    if (prepared_ || !isActiveWindow()) return;
    prepared_ = true;
    preparationDue_ = false;
    if (const QWindow* window = windowHandle()) PrepareKeyboardInput(*window);
    PrepareGlyphs(label1_->font(), QStringLiteral("0123456789"));
}

void Tabulox2K::HoldProgressBarToBottom() {
    // Nothing else is laid out anew: the bar alone follows the bottom edge and the width.
    const int height = scale_.Pixels(kProgressBarHeightTwips);
    progressBar1_->setGeometry(0, client_->height() - height, client_->width(), height);
}

void Tabulox2K::FocusAnswer() { text1_->setFocus(Qt::OtherFocusReason); }

void Tabulox2K::ShowFields(const DrillFields& fields) {
    const bool all = !shownOnce_;
    shownOnce_ = true;
    const bool problemChanged =
        all || fields.FirstFactor != shown_.FirstFactor || fields.SecondFactor != shown_.SecondFactor ||
        fields.FactorsVisible != shown_.FactorsVisible || fields.CorrectPicture != shown_.CorrectPicture ||
        fields.IncorrectPicture != shown_.IncorrectPicture;

    if (all || fields.FirstFactor != shown_.FirstFactor) SetNumberText(label1_, fields.FirstFactor);
    if (all || fields.SecondFactor != shown_.SecondFactor) SetNumberText(label2_, fields.SecondFactor);
    if (all || fields.FactorsVisible != shown_.FactorsVisible) {
        label1_->setVisible(fields.FactorsVisible);
        label2_->setVisible(fields.FactorsVisible);
        // The idle draws before the first drill land in the hidden factors, many a second.
        SetHiddenFromAssistiveTechnology(label1_, !fields.FactorsVisible);
        SetHiddenFromAssistiveTechnology(label2_, !fields.FactorsVisible);
    }
    if (all || fields.ProductText != shown_.ProductText) SetLabelText(label3_, fields.ProductText);
    // Only a change from the drill is written back, so the cursor stays where the learner left it.
    if (Text(fields.AnswerText) != text1_->text()) text1_->setText(Text(fields.AnswerText));
    if (all || fields.CorrectCount != shown_.CorrectCount) SetNumberText(label6_, fields.CorrectCount);
    if (all || fields.AskedCount != shown_.AskedCount) SetLabelText(label8_, fields.AskedCount);
    if (all || fields.IncorrectCount != shown_.IncorrectCount) SetNumberText(label10_, fields.IncorrectCount);
    if (all || fields.PercentCorrect != shown_.PercentCorrect) SetNumberText(label11_, fields.PercentCorrect);
    if (all || fields.ProgressMax != shown_.ProgressMax || fields.ProgressValue != shown_.ProgressValue) {
        // The drill keeps the value within the maximum; the bar must never clip it on its own.
        progressBar1_->setMaximum(ProgressUnits(fields.ProgressMax));
        progressBar1_->setValue(ProgressUnits(fields.ProgressValue));
    }
    if (all || fields.CorrectPicture != shown_.CorrectPicture) image1_->setVisible(fields.CorrectPicture);
    if (all || fields.IncorrectPicture != shown_.IncorrectPicture) image2_->setVisible(fields.IncorrectPicture);
    if (problemChanged) DescribeProblem(fields);
    // Every tick of a drill counts one more problem asked: it graded the last one and drew the next.
    const bool graded = !all && !startingDrill_ && fields.AskedCount != shown_.AskedCount;

    shown_ = fields;
    ShowSettings();
    if (graded) Announce(ProblemWords(fields, true));
}

void Tabulox2K::ShowSettings() {
    const QString length = Text(settings_.DrillLength());
    const QString interval = Text(settings_.ProblemInterval());
    if (text3_->text() != length) text3_->setText(length);
    if (text2_->text() != interval) text2_->setText(interval);
}

QString Tabulox2K::ProblemWords(const DrillFields& fields, bool withVerdict) {
    // Nothing while no problem is on the card: after a drill the last verdict's picture may still
    // show, but it is no news.
    if (!fields.FactorsVisible || fields.FirstFactor.empty() || fields.SecondFactor.empty()) return {};
    //: Read by a screen reader: the problem on the card, %1 and %2 the two factors ("6 times 7").
    const QString problem =
        tr("%1 times %2").arg(FirstFactorWords(Text(fields.FirstFactor)), Text(fields.SecondFactor));
    // The verdict is one short word without a stop: with the problem it is said within the two
    // seconds a problem lasts at the quickest.
    //: Read by a screen reader after a right answer: one short word, then the next problem (%1,
    //: "6 times 7"). No full stop: a pause would make it too long to say before the next problem.
    if (withVerdict && fields.CorrectPicture) return tr("Right %1").arg(problem);
    //: Read by a screen reader after a wrong answer: one short word, then the next problem (%1,
    //: "6 times 7"). No full stop: a pause would make it too long to say before the next problem.
    if (withVerdict && fields.IncorrectPicture) return tr("Wrong %1").arg(problem);
    return problem;
}

QString Tabulox2K::FirstFactorWords(const QString& factor) {
    // The drill's factors run from 0 to 12. A language may say the first one in a form of its own
    // before the second: Hungarian puts its word for "times" on it as a suffix, in the vowel the
    // number's last word asks for ("hatszor hét", "ötször nyolc").
    //: Read by a screen reader: the first factors 0 to 12, separated by "|", as a problem says each
    //: before the second (%1 in "%1 times %2"). Where the language says them as numbers alone, as
    //: they are here; Hungarian writes the suffix of "times" on them ("6-szor"), with "%1 %2".
    const QStringList forms = tr("0|1|2|3|4|5|6|7|8|9|10|11|12", "first factors").split(QLatin1Char('|'));
    bool number = false;
    const int value = factor.toInt(&number);
    if (!number || value < 0 || value >= forms.size() || forms.size() != 13) return factor;
    return forms[value];
}

QString Tabulox2K::CountWords(const DrillFields& fields) {
    // Each count takes its own plural form ("1 risposta giusta", "3 risposte giuste"): one
    // message per count, joined by a third.
    const int right = Text(fields.CorrectCount).toInt();
    const int wrong = Text(fields.IncorrectCount).toInt();
    //: Read by a screen reader after "Time is up": how many problems were answered right in the
    //: drill, in the plural form the number takes ("1 right", "3 right").
    const QString rightWords = tr("%n right", "answers", right);
    //: Read by a screen reader after "Time is up": how many problems were answered wrong in the
    //: drill, in the plural form the number takes ("1 wrong", "3 wrong").
    const QString wrongWords = tr("%n wrong", "answers", wrong);
    //: Read by a screen reader after "Time is up": the two counts, %1 the right answers ("3 right")
    //: and %2 the wrong ones ("1 wrong").
    return tr("%1, %2", "right and wrong answers").arg(rightWords, wrongWords);
}

void Tabulox2K::DescribeProblem(const DrillFields& fields) {
    // The answer box holds the focus during a drill, so its description carries the verdict and
    // the problem, for a screen reader's question where the learner is: "Correct. 6 times 7".
    const QString description = ProblemWords(fields, true);
    if (text1_->accessibleDescription() != description) text1_->setAccessibleDescription(description);
}

void Tabulox2K::Announce(const QString& words) {
    // Spoken while the learner types on: the focus stays in the answer box.
    if (!words.isEmpty()) announcer_->Announce(words);
}

}  // namespace tabulox
