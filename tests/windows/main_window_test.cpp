// The main drill window on the real toolkit: its design, its menus and shortcut keys from any
// control, the answer box, whole drills on the real timers with the real message boxes answered
// here, the end of the program, resizing, and what a screen reader is told.
#include "main_window.h"

#include "design_scale.h"
#include "fake_report.h"
#include "fake_sound.h"
#include "fixed_time_of_day.h"
#include "fonts.h"
#include "journal.h"
#include "qt_message_box.h"
#include "qt_timer.h"

#include <QAbstractAnimation>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tabulox;
using namespace tabulox::test;

namespace {

// Answers every modal message box that opens, noting it in the journal as it was shown, and runs
// a check while the box is still open.
class BoxAnswerer {
public:
    struct Box {
        QString Title;
        QString Text;
    };

    BoxAnswerer(Journal& journal, std::function<void()> whileOpen = {})
        : journal_(journal), whileOpen_(std::move(whileOpen)) {
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { Answer(); });
        poll_.start(20);
    }

    const std::vector<Box>& Boxes() const { return boxes_; }

private:
    void Answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        boxes_.push_back({box->windowTitle(), box->text()});
        journal_.Note("Message " + box->text().toStdString() + " | " + box->windowTitle().toStdString());
        if (whileOpen_) whileOpen_();
        box->button(QMessageBox::Ok)->click();
    }

    Journal& journal_;
    std::function<void()> whileOpen_;
    QTimer poll_;
    std::vector<Box> boxes_;
};

// Counts the events of one type a widget receives (QEvent::Show: the times it comes into view).
class EventCounter final : public QObject {
public:
    EventCounter(QWidget& widget, QEvent::Type type, int& count) : type_(type), count_(count) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_) ++count_;
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    int& count_;
};

// Runs the application's event loop, as the program does, with `action` posted into it. True when
// the program ended by itself within five seconds.
bool ProgramEnds(const std::function<void()>& action) {
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(5000);
    QTimer::singleShot(0, &watchdog, action);
    const int code = QApplication::exec();
    return code == 0 && !timedOut;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    template <typename T>
    T* Find(const char* name) const {
        T* found = window_->findChild<T*>(QString::fromLatin1(name));
        if (!found) qFatal("no control %s", name);
        return found;
    }
    QString TextOf(const char* label) const { return Find<QLabel>(label)->text(); }
    QtTimer* Timer(const char* name) const { return Find<QtTimer>(name); }
    void Make(double timeOfDay) {
        window_.reset();
        clock_ = std::make_unique<FixedTimeOfDay>(timeOfDay);
        window_ = std::make_unique<Tabulox2K>(*report_, *sound_, messages_, clock_.get());
    }
    void Open() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    // Times the drill's two timers so a whole drill takes under a second.
    void QuickDrill(int problemMs, int drillMs) {
        Timer("Timer1")->SetPeriod(problemMs);
        Timer("Timer2")->SetPeriod(drillMs);
    }
    // Keys go where the learner's keys would: to the control with the focus, else the window.
    void Press(QKeySequence keys) {
        QWidget* target = QApplication::focusWidget();
        QTest::keySequence(target ? target : window_.get(), keys);
    }
    const std::vector<std::string>& Sounds() const { return sound_->Calls(); }

    std::unique_ptr<Journal> journal_;
    std::unique_ptr<FakeReport> report_;
    std::unique_ptr<FakeSound> sound_;
    QtMessageBox messages_;
    std::unique_ptr<FixedTimeOfDay> clock_;
    std::unique_ptr<Tabulox2K> window_;

private slots:
    void initTestCase() {
        InstallFontSubstitutes();
        // As in the program: it ends only through its main window.
        QApplication::setQuitOnLastWindowClosed(false);
        QCoreApplication::setQuitLockEnabled(false);
    }
    void init() {
        journal_ = std::make_unique<Journal>();
        report_ = std::make_unique<FakeReport>(*journal_);
        sound_ = std::make_unique<FakeSound>(*journal_);
        Make(0.0);  // at midnight the idle timer never fires: the drill's first problem is fixed
    }
    void cleanup() { window_.reset(); }

    void opensWithItsDesignValues() {
        Open();
        QCOMPARE(window_->windowTitle(), QStringLiteral("Tabulox 2000 - Multiplication - Timed Drill"));
        QCOMPARE(window_->centralWidget()->size(), TwipsToPixels(QSize(9930, 4710)));
        QCOMPARE(Find<QWidget>("Label1")->geometry(), TwipsToPixels(QRect(1200, 240, 1575, 1215)));
        QCOMPARE(Find<QWidget>("ProgressBar1")->geometry(), TwipsToPixels(QRect(0, 4335, 9930, 375)));
        // The card lies beneath everything else on it, and the digits are drawn on it.
        const QObjectList stack = window_->centralWidget()->children();
        QCOMPARE(stack.first()->objectName(), QStringLiteral("Shape1"));
        for (const char* name : {"Label1", "Label2", "Label4"})
            QVERIFY2(!Find<QWidget>(name)->autoFillBackground(), name);

        // The answer box has the focus; the factors are hidden until the first drill.
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>("Text1"));
        QVERIFY(!Find<QWidget>("Label1")->isVisible());
        QVERIFY(!Find<QWidget>("Label2")->isVisible());
        QCOMPARE(TextOf("Label4"), QStringLiteral("X"));
        QCOMPARE(TextOf("Label6"), QStringLiteral("0"));
        QCOMPARE(TextOf("Label10"), QStringLiteral("0"));
        QCOMPARE(TextOf("Label11"), QString());
        QVERIFY(!Find<QWidget>("Image1")->isVisible());
        QVERIFY(!Find<QWidget>("Image2")->isVisible());

        // The drill's state, held but never shown.
        for (const char* name : {"Label3", "Label8", "Text3", "Text2"})
            QVERIFY2(!Find<QWidget>(name)->isVisible(), name);
        QCOMPARE(TextOf("Label8"), QStringLiteral("0"));
        QCOMPARE(Find<QLineEdit>("Text3")->text(), QStringLiteral("60"));
        QCOMPARE(Find<QLineEdit>("Text2")->text(), QStringLiteral("2"));

        auto* bar = Find<QProgressBar>("ProgressBar1");
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 29 * Tabulox2K::kProgressScale);
        QCOMPARE(bar->value(), 0);

        QVERIFY(!Timer("Timer1")->Enabled());
        QCOMPARE(Timer("Timer1")->Period(), 2000);
        QVERIFY(!Timer("Timer2")->Enabled());
        QCOMPARE(Timer("Timer2")->Period(), 65000);
        // The load handler has replaced the idle timer's first period; at midnight it is 0.
        QVERIFY(Timer("Timer3")->Enabled());
        QCOMPARE(Timer("Timer3")->Period(), 0);
    }

    void idleTicksWakeNothingAndAreDrawnAtTheFirstDrill() {
        Make(0.5);  // a tick every 86 ms at noon
        Open();
        QVERIFY(Timer("Timer3")->Period() > 0);
        QTest::qWait(300);
        // Counted, not drawn: no idle tick has run.
        QCOMPARE(TextOf("Label1"), QString());
        QVERIFY(!Find<QWidget>("Label1")->isVisible());
        Press(Qt::Key_F2);
        QVERIFY(!Timer("Timer3")->Enabled());
        QVERIFY(Find<QWidget>("Label1")->isVisible());
        QVERIFY(!TextOf("Label1").isEmpty());
    }

    void menus_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("menuCaption");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("New Game") << "File"
                                  << "&File"
                                  << "Start"
                                  << "&New Game" << QKeySequence(Qt::Key_F2);
        QTest::newRow("Stop") << "File"
                              << "&File"
                              << "Stop"
                              << "&Stop" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("Close Program") << "File"
                                       << "&File"
                                       << "Exit"
                                       << "Close Program" << QKeySequence(Qt::CTRL | Qt::Key_Q);
        QTest::newRow("Set Speed") << "Options"
                                   << "&Options"
                                   << "setLength"
                                   << "&Set Speed" << QKeySequence();
        QTest::newRow("Drill Report") << "reporm"
                                      << "&Report"
                                      << "Report"
                                      << "&Drill Report" << QKeySequence();
        QTest::newRow("About") << "Help"
                               << "&Help"
                               << "About"
                               << "&About" << QKeySequence();
    }
    void menus() {
        QFETCH(QString, menu);
        QFETCH(QString, menuCaption);
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        auto* bar = window_->menuBar();
        auto* found = bar->findChild<QMenu*>(menu);
        QVERIFY(found);
        QCOMPARE(found->title(), menuCaption);
        QVERIFY(bar->actions().contains(found->menuAction()));
        QAction* action = nullptr;
        for (QAction* candidate : found->actions())
            if (candidate->objectName() == item) action = candidate;
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
        QVERIFY(action->isEnabled());
        QVERIFY(!action->isCheckable());
    }

    void menusForOtherWindowsRaiseTheirSignals() {
        Open();
        QSignalSpy report(window_.get(), &Tabulox2K::ReportRequested);
        QSignalSpy speed(window_.get(), &Tabulox2K::SetSpeedRequested);
        QSignalSpy about(window_.get(), &Tabulox2K::AboutRequested);
        Find<QAction>("Report")->trigger();
        QCOMPARE(report.count(), 1);
        Find<QAction>("setLength")->trigger();
        QCOMPARE(speed.count(), 1);
        Find<QAction>("About")->trigger();
        QCOMPARE(about.count(), 1);
        QCOMPARE(report.count() + speed.count() + about.count(), 3);
    }

    void shortcutsWorkFromAnyControl_data() {
        QTest::addColumn<bool>("inAnswerBox");
        QTest::newRow("answer box") << true;
        QTest::newRow("no control") << false;
    }
    void shortcutsWorkFromAnyControl() {
        QFETCH(bool, inAnswerBox);
        Open();
        if (!inAnswerBox) Find<QWidget>("Text1")->clearFocus();
        QCOMPARE(QApplication::focusWidget() == Find<QWidget>("Text1"), inAnswerBox);

        // Ctrl+S with no drill running stops all the same: the music goes, the idle draws stay.
        Press(QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(Sounds(), std::vector<std::string>{"StopMusic"});
        QVERIFY(Timer("Timer3")->Enabled());
        QVERIFY(!Find<QWidget>("Label1")->isVisible());

        Press(Qt::Key_F2);
        QCOMPARE(Sounds().back(), std::string("PlayMusic mult.mid"));
        QVERIFY(Timer("Timer1")->Enabled());
        QVERIFY(Timer("Timer2")->Enabled());
        QVERIFY(!Timer("Timer3")->Enabled());
        QVERIFY(Find<QWidget>("Label1")->isVisible());
        QVERIFY(!TextOf("Label1").isEmpty());
        QCOMPARE(TextOf("Label11"), QStringLiteral("0"));
        // New Game hands the focus to the answer box.
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>("Text1"));

        Press(QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(Sounds().back(), std::string("StopMusic"));
        QVERIFY(!Timer("Timer1")->Enabled());
        QVERIFY(!Timer("Timer2")->Enabled());
        QCOMPARE(TextOf("Label1"), QString());
    }

    void newGameDuringADrillStartsAfresh() {
        Open();
        QuickDrill(100, 60000);
        Press(Qt::Key_F2);
        QTRY_COMPARE(TextOf("Label8"), QStringLiteral("2"));
        QCOMPARE(TextOf("Label10"), QStringLiteral("2"));
        QVERIFY(Find<QProgressBar>("ProgressBar1")->value() > 0);
        Press(Qt::Key_F2);
        QCOMPARE(TextOf("Label8"), QStringLiteral("0"));
        QCOMPARE(TextOf("Label6"), QStringLiteral("0"));
        QCOMPARE(TextOf("Label10"), QStringLiteral("0"));
        QCOMPARE(TextOf("Label11"), QStringLiteral("0"));
        QCOMPARE(report_->Rows().size(), std::size_t{0});
        QCOMPARE(std::count(Sounds().begin(), Sounds().end(), std::string("PlayMusic mult.mid")), 2);
    }

    void answerBoxTakesThreeCharactersAndEnterGradesNothing() {
        Open();
        Press(Qt::Key_F2);
        auto* answer = Find<QLineEdit>("Text1");
        QTest::keyClicks(answer, "12a4");
        QCOMPARE(answer->text(), QStringLiteral("12a"));
        QCOMPARE(answer->cursorPosition(), 3);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(answer, key);
        QCOMPARE(answer->text(), QStringLiteral("12a"));
        QCOMPARE(TextOf("Label8"), QStringLiteral("0"));
        QCOMPARE(report_->Rows().size(), std::size_t{0});
        // What the learner typed is what the drill grades.
        QCOMPARE(window_->Run().Fields().AnswerText, std::string("12a"));
        // Editing in the middle keeps the cursor where the learner put it.
        QTest::keyClick(answer, Qt::Key_Left);
        QTest::keyClick(answer, Qt::Key_Backspace);
        QCOMPARE(answer->text(), QStringLiteral("1a"));
        QCOMPARE(answer->cursorPosition(), 1);
        QCOMPARE(window_->Run().Fields().AnswerText, std::string("1a"));
    }

    void wholeDrillOnTheRealTimers_data() {
        QTest::addColumn<bool>("secondRight");
        QTest::addColumn<QString>("incorrect");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("one wrong") << false << "1"
                                   << "50" << QStringList{"Time is up | TabuloxLite"};
        QTest::newRow("perfect") << true << "0"
                                 << "100"
                                 << QStringList{"Time is up | TabuloxLite",
                                                "Good Job you had a perfect Score! | Good Job!"};
    }
    void wholeDrillOnTheRealTimers() {
        QFETCH(bool, secondRight);
        QFETCH(QString, incorrect);
        QFETCH(QString, percent);
        QFETCH(QStringList, messages);
        Open();
        // Two ticks, then time is up.
        QuickDrill(300, 750);
        auto* answer = Find<QLineEdit>("Text1");
        auto* bar = Find<QProgressBar>("ProgressBar1");
        // Right after each tick, as a learner would, type the product of the problem now on screen.
        QObject typist;
        connect(answer, &QLineEdit::textChanged, &typist, [&](const QString& text) {
            if (!text.isEmpty() || !secondRight || !Timer("Timer1")->Enabled()) return;
            QMetaObject::invokeMethod(
                &typist, [&] { QTest::keyClicks(answer, TextOf("Label3")); }, Qt::QueuedConnection);
        });
        bool barFullWhileOpen = true;
        BoxAnswerer answerer(*journal_, [&] { barFullWhileOpen &= bar->value() == bar->maximum(); });

        Press(Qt::Key_F2);
        const QString first = TextOf("Label1") + "*" + TextOf("Label2");
        QTest::keyClicks(answer, TextOf("Label3"));
        // The ticks move the counts, the percentage, the bar and the verdict picture as they go.
        QTRY_COMPARE(TextOf("Label8"), QStringLiteral("1"));
        QCOMPARE(TextOf("Label6"), QStringLiteral("1"));
        QCOMPARE(TextOf("Label11"), QStringLiteral("100"));
        QVERIFY(Find<QWidget>("Image1")->isVisible());
        QVERIFY(!Find<QWidget>("Image2")->isVisible());
        QCOMPARE(bar->value(), 1 * Tabulox2K::kProgressScale);
        QCOMPARE(bar->maximum(), 31 * Tabulox2K::kProgressScale);

        QTRY_COMPARE(int(answerer.Boxes().size()), int(messages.size()));
        QCOMPARE(TextOf("Label8"), QStringLiteral("2"));
        QCOMPARE(TextOf("Label10"), incorrect);
        QCOMPARE(TextOf("Label11"), percent);
        QVERIFY(barFullWhileOpen);

        QStringList shown;
        for (const auto& box : answerer.Boxes()) shown << box.Text + " | " + box.Title;
        QCOMPARE(shown, messages);
        // The cheer comes after the perfect-score message is dismissed, and only then.
        const std::vector<std::string>& story = journal_->Entries();
        const auto cheer = std::find(story.begin(), story.end(), "PlayCheer");
        QCOMPARE(cheer != story.end(), secondRight);
        if (secondRight) QCOMPARE(*(cheer - 1), std::string("Message Good Job you had a perfect Score! | Good Job!"));

        const std::vector<ReportRow> rows = report_->Rows();
        QCOMPARE(rows.size(), std::size_t{2});
        QCOMPARE(QString::fromStdString(rows[0].Problem), first);
        QCOMPARE(rows[0].Verdict, std::string("Correct"));
        QCOMPARE(rows[1].Verdict, std::string(secondRight ? "Correct" : "Incorrect"));
        if (!secondRight) QCOMPARE(rows[1].YourAnswer, std::string("999"));
        QCOMPARE(QString::fromStdString(report_->Score()), percent);

        // After the drill: the problem is cleared, the bar empty, the thumbs-up gone; a crossed
        // circle stays.
        QCOMPARE(TextOf("Label1"), QString());
        QCOMPARE(TextOf("Label2"), QString());
        QCOMPARE(answer->text(), QString());
        QCOMPARE(bar->value(), 0);
        QVERIFY(!Find<QWidget>("Image1")->isVisible());
        QCOMPARE(Find<QWidget>("Image2")->isVisible(), !secondRight);
        QVERIFY(!Timer("Timer1")->Enabled());
        QVERIFY(!Timer("Timer2")->Enabled());
    }

    void settingsStoredElsewhereShowInTheHiddenFields() {
        Open();
        QCOMPARE(window_->Settings().ApplySettings("30", 7), SettingsVerdict::Accepted);
        QCOMPARE(Timer("Timer2")->Period(), 32000);
        Press(Qt::Key_F2);
        QCOMPARE(Find<QLineEdit>("Text3")->text(), QStringLiteral("30"));
        QCOMPARE(Find<QLineEdit>("Text2")->text(), QStringLiteral("7"));
    }

    // A length of -2 at interval 2 gives a progress maximum of 0. Qt's own bar turns that range
    // into a busy animation that repaints it many times a second and goes on after Stop.
    void aBarWithMaximumZeroIsEmptyAndStill() {
        Open();
        QCOMPARE(window_->Settings().ApplySettings("-2", 2), SettingsVerdict::Accepted);
        QuickDrill(40, 0);
        auto* bar = Find<QProgressBar>("ProgressBar1");
        int paints = 0;
        EventCounter counter(*bar, QEvent::Paint, paints);
        Press(Qt::Key_F2);
        QTRY_VERIFY(TextOf("Label8").toInt() >= 2);
        QCOMPARE(bar->maximum(), 0);
        QCOMPARE(bar->value(), 0);
        const QImage during = bar->grab().toImage();
        Press(QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY(!Timer("Timer1")->Enabled());

        // Still: nothing repaints the bar while nothing changes, and it shows no progress.
        QTest::qWait(100);
        paints = 0;
        QTest::qWait(400);
        QCOMPARE(paints, 0);
        QCOMPARE(bar->grab().toImage(), during);
        for (const QAbstractAnimation* animation : bar->findChildren<QAbstractAnimation*>())
            QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
        // Empty: the groove's middle is the same colour as at its start, where no chunk is drawn
        // with any range.
        const int middle = during.height() / 2;
        QCOMPARE(during.pixelColor(during.width() / 2, middle), during.pixelColor(4, middle));
    }

    void closeProgramStopsTheMusicAndEnds() {
        Open();
        QVERIFY(ProgramEnds([this] { Press(QKeySequence(Qt::CTRL | Qt::Key_Q)); }));
        // No music was ever started; it is stopped all the same.
        QCOMPARE(Sounds(), std::vector<std::string>{"StopMusic"});
        QVERIFY(!window_->isVisible());
    }

    void closingTheWindowEndsTheProgramWithEveryOtherWindow() {
        Open();
        QWidget report;  // stands for the report, the dialog and the About window
        report.setWindowTitle(QStringLiteral("another window"));
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        bool otherClosedByHandler = false;
        report.installEventFilter(this);
        connect(this, &MainWindowTest::closeSeen, &report, [&] { otherClosedByHandler = true; });
        QVERIFY(ProgramEnds([this] { window_->close(); }));
        QVERIFY(!report.isVisible());
        QVERIFY(!window_->isVisible());
        // Ending runs no further handlers: the other window is not asked to close.
        QVERIFY(!otherClosedByHandler);
        QVERIFY(Sounds().empty());
    }

    void wideningMovesOnlyTheProgressBar() {
        Open();
        QWidget* client = window_->centralWidget();
        QHash<QString, QRect> before;
        for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            before.insert(control->objectName(), control->geometry());
        window_->resize(window_->size() + QSize(300, 120));
        QTRY_COMPARE(client->width(), TwipsToPixels(9930) + 300);
        auto* bar = Find<QProgressBar>("ProgressBar1");
        QCOMPARE(bar->geometry(), QRect(0, client->height() - TwipsToPixels(375), client->width(), TwipsToPixels(375)));
        // The status bar for assistive technology lies over the bar, wherever it goes.
        auto* status = Find<QWidget>("statusBar");
        QCOMPARE(status->geometry(), bar->geometry());
        for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control == bar || control == status) continue;
            QCOMPARE(control->geometry(), before.value(control->objectName()));
        }
        // Narrower than the design: the controls keep their places and are cut, the bar follows.
        window_->resize(400, window_->height());
        QTRY_COMPARE(bar->width(), client->width());
        QCOMPARE(Find<QWidget>("Label6")->geometry(), before.value(QStringLiteral("Label6")));
    }

    // What a screen reader reads; the toolkit tells it of each change to these.
    void screenReadersReadTheControlsAsTheyNowAre() {
        auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        auto description = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
        };
        Open();
        QCOMPARE(name(Find<QWidget>("Text1")), QStringLiteral("Answer"));
        QCOMPARE(name(Find<QWidget>("Image1")), QStringLiteral("Correct"));
        QCOMPARE(name(Find<QWidget>("Image2")), QStringLiteral("Incorrect"));
        QCOMPARE(name(Find<QWidget>("Label12")), QStringLiteral("Percentage Correct"));
        QCOMPARE(description(Find<QWidget>("Label6")), QStringLiteral("Number of Correct Problems"));
        QCOMPARE(description(Find<QWidget>("Label10")), QStringLiteral("Number of Incorrect Problems"));
        QCOMPARE(description(Find<QWidget>("Label11")), QStringLiteral("Percentage Correct"));

        QuickDrill(200, 60000);
        Press(Qt::Key_F2);
        // The counts and the factors are read as they now are, not as they were made.
        QCOMPARE(name(Find<QWidget>("Label6")), QStringLiteral("0"));
        QCOMPARE(name(Find<QWidget>("Label1")), TextOf("Label1"));
        const QString problem = TextOf("Label1") + " times " + TextOf("Label2");
        QCOMPARE(description(Find<QWidget>("Text1")), problem);

        // After the tick the verdict and the next problem are both told in the answer box.
        QTRY_COMPARE(TextOf("Label8"), QStringLiteral("1"));
        QCOMPARE(description(Find<QWidget>("Text1")), "Wrong " + TextOf("Label1") + " times " + TextOf("Label2"));
        QVERIFY(!QAccessible::queryAccessibleInterface(Find<QWidget>("Image2"))->state().invisible);
        QVERIFY(QAccessible::queryAccessibleInterface(Find<QWidget>("Image1"))->state().invisible);
        QCOMPARE(name(Find<QWidget>("Label10")), QStringLiteral("1"));
    }

    // What a screen reader speaks in a drill: the notification line comes into view with the first
    // problem at F2, and at each tick with the verdict and the next problem; Stop says that the
    // drill stopped, and only while one runs. The focus stays in the answer box throughout. The
    // line lies in a status bar, where a screen reader speaks it without a role word.
    void aScreenReaderHearsEachProblemAndVerdict() {
        Open();
        auto* announcer = Find<QLabel>("announcer");
        QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(notification->role(), QAccessible::Notification);
        QCOMPARE(notification->parent()->role(), QAccessible::StatusBar);
        QVERIFY(!announcer->isVisible());
        int shows = 0;
        EventCounter counter(*announcer, QEvent::Show, shows);
        auto problem = [this] { return TextOf("Label1") + " times " + TextOf("Label2"); };
        QWidget* answer = Find<QWidget>("Text1");

        QuickDrill(300, 60000);
        Press(Qt::Key_F2);
        QCOMPARE(shows, 1);
        QCOMPARE(notification->text(QAccessible::Name), problem());
        QVERIFY(announcer->isVisible());

        QTest::keyClicks(answer, TextOf("Label3"));
        QTRY_COMPARE(TextOf("Label8"), QStringLiteral("1"));
        QCOMPARE(shows, 2);
        QCOMPARE(notification->text(QAccessible::Name), "Right " + problem());
        QCOMPARE(QApplication::focusWidget(), answer);

        QTRY_COMPARE(TextOf("Label8"), QStringLiteral("2"));
        QCOMPARE(shows, 3);
        QCOMPARE(notification->text(QAccessible::Name), "Wrong " + problem());
        QCOMPARE(QApplication::focusWidget(), answer);

        Press(QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(shows, 4);
        QCOMPARE(notification->text(QAccessible::Name), QStringLiteral("Drill stopped"));
        QCOMPARE(QApplication::focusWidget(), answer);
        // No drill, nothing stopped.
        Press(QKeySequence(Qt::CTRL | Qt::Key_S));
        QTest::qWait(400);
        QCOMPARE(shows, 4);
    }

    // When the time is up, how the drill went is told with the message: the counts are the
    // description of the message's button, which a screen reader speaks after the message when
    // the button takes the focus. The next message carries nothing of it.
    void theCountsAreToldWithTimeIsUp() {
        Open();
        QString told;
        QString counts;
        BoxAnswerer answerer(*journal_, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (told.isEmpty()) {
                told = box->defaultButton()->accessibleDescription();
                counts = TextOf("Label6") + " right, " + TextOf("Label10") + " wrong";
            } else {
                QCOMPARE(box->defaultButton()->accessibleDescription(), QString());
            }
        });
        QuickDrill(150, 1000);
        Press(Qt::Key_F2);
        QTest::keyClicks(Find<QWidget>("Text1"), TextOf("Label3"));
        QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 5000);
        QVERIFY2(counts.contains(QRegularExpression(QStringLiteral("^[1-9][0-9]* right, [1-9][0-9]* wrong$"))),
                 qPrintable(counts));
        QCOMPARE(told, counts);
        // A message after the drill has no counts.
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
        const std::size_t shown = answerer.Boxes().size();
        messages_.Show("Another message");
        QCOMPARE(answerer.Boxes().size(), shown + 1);
    }

    // The drill's state is no business of assistive technology: the correct answer, the asked
    // count and the stored settings are not among the window's accessible controls, nor are the
    // factors while the idle draws write into them. The progress bar tells problems, not hundredths.
    void stateControlsStayAwayFromAssistiveTechnology() {
        Open();
        QAccessibleInterface* client = QAccessible::queryAccessibleInterface(window_->centralWidget());
        auto children = [client] {
            QStringList names;
            for (int i = 0; i < client->childCount(); ++i) {
                names << client->child(i)->object()->objectName();
                if (client->indexOfChild(client->child(i)) != i) names << QStringLiteral("wrong index");
            }
            return names;
        };
        for (const char* seen : {"Text1", "Label4", "Label6", "Label11", "statusBar", "Image1"})
            QVERIFY2(children().contains(QLatin1String(seen)), seen);
        // The bar and the announcer are the status bar's, for assistive technology only: on the
        // screen the bar stays where the design has it.
        QAccessibleInterface* status = QAccessible::queryAccessibleInterface(Find<QWidget>("statusBar"));
        QCOMPARE(status->role(), QAccessible::StatusBar);
        QAccessibleInterface* barInterface = QAccessible::queryAccessibleInterface(Find<QWidget>("ProgressBar1"));
        QCOMPARE(barInterface->parent(), status);
        QCOMPARE(barInterface->text(QAccessible::Name), QStringLiteral("Time used"));
        QVERIFY(status->indexOfChild(barInterface) >= 0);
        QCOMPARE(status->child(status->indexOfChild(barInterface)), barInterface);
        QCOMPARE(Find<QWidget>("ProgressBar1")->parentWidget(), window_->centralWidget());
        QVERIFY(!children().contains(QStringLiteral("ProgressBar1")));
        for (const char* hidden : {"Label3", "Label8", "Text2", "Text3", "Label1", "Label2", "wrong index"})
            QVERIFY2(!children().contains(QLatin1String(hidden)), hidden);
        QCOMPARE(QAccessible::queryAccessibleInterface(Find<QWidget>("Label4"))->text(QAccessible::Name),
                 QStringLiteral("times"));

        QAccessibleValueInterface* bar =
            QAccessible::queryAccessibleInterface(Find<QWidget>("ProgressBar1"))->valueInterface();
        QVERIFY(bar);
        QCOMPARE(bar->maximumValue().toDouble(), 29.0);
        QCOMPARE(bar->currentValue().toDouble(), 0.0);

        QuickDrill(200, 60000);
        Press(Qt::Key_F2);
        QVERIFY(children().contains(QStringLiteral("Label1")));
        QVERIFY(children().contains(QStringLiteral("Label2")));
        QCOMPARE(QAccessible::queryAccessibleInterface(Find<QWidget>("Label1"))->text(QAccessible::Name),
                 TextOf("Label1"));
        for (const char* hidden : {"Label3", "Label8", "Text2", "Text3"})
            QVERIFY2(!children().contains(QLatin1String(hidden)), hidden);
        QTRY_COMPARE(TextOf("Label8"), QStringLiteral("1"));
        // Sixty seconds at two a problem: 31 problems, the first of them done.
        QCOMPARE(bar->currentValue().toDouble(), 1.0);
        QCOMPARE(bar->maximumValue().toDouble(), 31.0);
    }

signals:
    void closeSeen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) emit closeSeen();
        return QObject::eventFilter(watched, event);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
