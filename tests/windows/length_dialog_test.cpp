// The speed and length dialog over real settings and timers: what it shows when it opens, the
// rule that only a click on the slider (the mouse's, Space, a screen reader's press) changes the
// speed, OK and its refusals, the close box and Escape, and opening it again while it is open.
#include "length_dialog.h"

#include "drill_settings.h"
#include "fake_message_box.h"
#include "fonts.h"
#include "journal.h"
#include "sim_clock.h"
#include "translations.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QtTest>

#include <string>
#include <utility>

using namespace tabulox;
using namespace tabulox::test;

namespace {

// Holds one fresh set of settings, timers and messages with the dialog opener on top. Members are
// built in the order they are declared below, so the clock must come before the timer references
// it hands out, and the settings and messages before the opener that uses them; they go away in
// reverse.
struct Rig {
    Rig() : problemTimer(clock.MakeTimer()), drillTimer(clock.MakeTimer()), settings(problemTimer, drillTimer) {}

    // Null before the first Open() and again as soon as the dialog is closed. The three control
    // getters dereference it, so they may be called only while the dialog is open.
    Length* Dialog() const { return opener.Dialog(); }
    QLineEdit* Text3() const { return Dialog()->findChild<QLineEdit*>(QStringLiteral("Text3")); }
    QSlider* Slider1() const { return Dialog()->findChild<QSlider*>(QStringLiteral("Slider1")); }
    QPushButton* Command4() const { return Dialog()->findChild<QPushButton*>(QStringLiteral("Command4")); }
    // Selecting first makes the typed keys replace the old text. With an empty string no key is
    // sent and the old text stays, so a test that wants an empty box must clear it itself.
    void Type(const QString& length) const {
        Text3()->selectAll();
        QTest::keyClicks(Text3(), length);
    }

    Journal journal;
    SimClock clock;
    SimTimer& problemTimer;
    SimTimer& drillTimer;
    DrillSettings settings;
    FakeMessageBox messages{journal};
    LengthOpener opener{settings, messages};
};

// Where the slider's parts lie, as its style draws them.
QRect SliderPart(QSlider* slider, QStyle::SubControl part) {
    // The option is filled by hand because QSlider's own initStyleOption is protected. The style
    // works out the parts from these values, so call this after the slider has its final size and
    // again after it moves. The result is in the slider's own coordinates.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    // The thumb's place follows from this position within minimum and maximum, so a stale or
    // missing value would put the test's clicks beside the thumb.
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    // Matches Qt's rule for a horizontal slider laid out left to right; for a vertical or
    // right-to-left one Qt reverses it.
    option.upsideDown = slider->invertedAppearance();
    option.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, part, slider);
}

}  // namespace

// Qt Test runs each private slot as a test, and one with a matching _data slot once per row of it.
// Every test builds its own Rig, so no stored settings or open dialog carry over from one row to
// the next.
class LengthDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the substitutes are in place before any dialog is laid
    // out.
    void initTestCase() { InstallFontSubstitutes(); }

    void firstOpeningShowsDesignValues();
    void onlyAClickChangesSpeed_data();
    void onlyAClickChangesSpeed();
    void okStoresAndUnloads_data();
    void okStoresAndUnloads();
    void theLearnersDigitsAreShownAndTaken();
    void tooLongIsRefused();
    void unreadableLengthIsRefused_data();
    void unreadableLengthIsRefused();
    void closeBoxAppliesNothing_data();
    void closeBoxAppliesNothing();
    void reopeningReplacesEdits();
    void speedPanelLiesBeneathSlider();
    void aScreenReaderHearsADialogWithNamedControls();
    void theSlidersNumbersAreTheLearners_data();
    void theSlidersNumbersAreTheLearners();
};

// The timers' starting periods differ from what the dialog would apply for the same values: OK
// with 60 gives 62000 and a click at position 2 gives 2200. That is why finding 65000 and 2000
// afterwards proves that opening applied nothing.
void LengthDialogTest::firstOpeningShowsDesignValues() {
    Rig rig;
    QVERIFY(!rig.Dialog());
    rig.opener.Open();
    Length* dialog = rig.Dialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Length of Drill"));
    QVERIFY(dialog->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(rig.Text3()->text(), QStringLiteral("60"));
    QCOMPARE(rig.Slider1()->value(), 2);
    QCOMPARE(rig.Slider1()->minimum(), 2);
    QCOMPARE(rig.Slider1()->maximum(), 10);
    QCOMPARE(rig.Slider1()->tickInterval(), 1);
    QCOMPARE(rig.Slider1()->tickPosition(), QSlider::TicksBelow);
    // The dialog's own focus widget is known before the window is active; the application's focus
    // widget, checked further down, is not, hence the wait between the two.
    QCOMPARE(dialog->focusWidget(), rig.Text3());
    // Opening applies nothing.
    QCOMPARE(rig.problemTimer.Period(), 2000);
    QCOMPARE(rig.drillTimer.Period(), 65000);

    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QCOMPARE(QApplication::focusWidget(), rig.Text3());
    // Walks the tab order from the length box to OK and then to the slider.
    QTest::keyClick(dialog, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), rig.Command4());
    QTest::keyClick(dialog, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rig.Slider1()));
}

// Each row starts at position 2 with the problem period at 2000. An applied position gives
// position times 1100 milliseconds, so 7 gives 7700 and 10 gives 11000; a row that still expects
// 2000 is one that must apply nothing.
void LengthDialogTest::onlyAClickChangesSpeed_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("problemPeriod");
    // A click on the track moves by the large step; a click on the thumb that leaves it where it
    // was still sets the period. Keys and the wheel move the slider and apply nothing, except
    // Space, the keyboard's click, and a screen reader's press, which comes as one: they apply the
    // position the keys left, and only once for a held Space.
    QTest::newRow("click on the track") << "track" << 7 << 7700;
    // The value does not change here, yet the period goes from 2000 to 2200, so applying cannot
    // hang on a change of value alone.
    QTest::newRow("click on the thumb") << "thumb" << 2 << 2200;
    QTest::newRow("right-button click") << "right" << 2 << 2000;
    QTest::newRow("arrow key") << "Right" << 3 << 2000;
    QTest::newRow("page key") << "PgUp" << 7 << 2000;
    QTest::newRow("End key") << "End" << 10 << 2000;
    // One wheel notch moves three steps, from 2 to 5.
    QTest::newRow("wheel") << "wheel" << 5 << 2000;
    QTest::newRow("End, then Space") << "End Space" << 10 << 11000;
    QTest::newRow("Space where it is") << "Space" << 2 << 2200;
    QTest::newRow("Ctrl+Space") << "End ctrl+Space" << 10 << 2000;
    // Sends the repeat without a first press, so a period other than 2000 could come only from the
    // repeat.
    QTest::newRow("Space held: its repeats") << "Right repeat" << 3 << 2000;
    QTest::newRow("press action") << "Right press" << 3 << 3300;
}

// The row's text picks a mouse or wheel gesture, or else is split at spaces into steps carried out
// in order: "End Space" moves to 10 and then applies it.
void LengthDialogTest::onlyAClickChangesSpeed() {
    QFETCH(QString, how);
    QFETCH(int, position);
    QFETCH(int, problemPeriod);
    Rig rig;
    rig.opener.Open();
    QSlider* slider = rig.Slider1();
    // The positions of groove and thumb are read only after the window is on screen, when the
    // layout has settled.
    QVERIFY(QTest::qWaitForWindowExposed(rig.Dialog()));
    const QRect groove = SliderPart(slider, QStyle::SC_SliderGroove);
    const QRect thumb = SliderPart(slider, QStyle::SC_SliderHandle);

    if (how == QLatin1String("track")) {
        // At position 2 the thumb lies at the left end, so a point near the groove's right end is
        // on the free track. The click moves by the page step of 5, from 2 to 7, and does not jump
        // to the pointer.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(groove.right() - 2, groove.center().y()));
    } else if (how == QLatin1String("thumb")) {
        QTest::mouseClick(slider, Qt::LeftButton, {}, thumb.center());
    } else if (how == QLatin1String("right")) {
        QTest::mouseClick(slider, Qt::RightButton, {}, QPoint(groove.right() - 2, groove.center().y()));
    } else if (how == QLatin1String("wheel")) {
        const QPointF at = thumb.center();
        // The angle of 120 is one notch of an ordinary wheel, turned away from the user.
        QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
    } else {
        for (const QString& step : how.split(QLatin1Char(' '))) {
            if (step == QLatin1String("press")) {
                // Takes the path of assistive technology, through the accessible interface, with
                // no mouse or key event made by the test.
                QAccessible::queryAccessibleInterface(slider)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
            } else if (step == QLatin1String("repeat")) {
                // What a held Space sends after its first press: repeats, which must not apply
                // again, each putting the next problem off.
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
                // The last argument above marks the event as an auto-repeat, which QTest's key
                // clicks do not do, so the event is built and sent by hand.
                QApplication::sendEvent(slider, &repeat);
            } else {
                const QKeySequence sequence(step, QKeySequence::PortableText);
                // A misspelt key name in a row would otherwise send a meaningless key, and rows
                // that expect no effect could pass for the wrong reason.
                QVERIFY2(sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown, qPrintable(step));
                QTest::keyClick(slider, sequence[0].key(), sequence[0].keyboardModifiers());
            }
        }
    }
    QCOMPARE(slider->value(), position);
    QCOMPARE(rig.problemTimer.Period(), problemPeriod);
    // The slider never stores anything by itself.
    QCOMPARE(rig.settings.ProblemInterval(), std::string("2"));
    QCOMPARE(rig.drillTimer.Period(), 65000);
}

// The drill period is the typed number plus 2 seconds: 30 gives 32000, 12.5 gives 14500 and -2,
// the lowest length taken, gives 0. The stored text can be shorter than what was typed: 12.5 is
// kept as "12." although the period was worked out from the whole number.
void LengthDialogTest::okStoresAndUnloads_data() {
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("drillPeriod");
    QTest::addColumn<QString>("stored");
    QTest::newRow("OK button") << "30"
                               << "button" << 32000 << "30";
    QTest::newRow("Enter in the length box") << "12.5"
                                             << "box" << 14500 << "12.";
    QTest::newRow("Enter on the slider") << "-2"
                                         << "slider" << 0 << "-2";
    QTest::newRow("keypad Enter on OK") << "60"
                                        << "OK" << 62000 << "60";
    // The learner sees a number; the spaces around it are not part of it.
    QTest::newRow("a space behind") << "5 "
                                    << "button" << 7000 << "5";
    QTest::newRow("spaces before") << "  5"
                                   << "box" << 7000 << "5";
}

// Every way of pressing OK has to end alike: no message, dialog gone, length and slider position
// stored. Return is sent to the box and to the slider as well, since it must act as OK from
// either.
void LengthDialogTest::okStoresAndUnloads() {
    QFETCH(QString, length);
    QFETCH(QString, press);
    QFETCH(int, drillPeriod);
    QFETCH(QString, stored);
    Rig rig;
    rig.opener.Open();
    // A QPointer turns null when its object is deleted. That lets the test tell the opener letting
    // go of the dialog, which is immediate, from the deletion, which may need the event loop and
    // so is waited for.
    QPointer<Length> dialog = rig.Dialog();
    rig.Type(length);
    // Moved with the keys: stored by OK, but the problem period stays.
    QTest::keyClick(rig.Slider1(), Qt::Key_Right);
    // Three presses in all take the slider from 2 to 5, the interval expected below.
    QTest::keyClick(rig.Slider1(), Qt::Key_Right);
    QTest::keyClick(rig.Slider1(), Qt::Key_Right);

    if (press == QLatin1String("button"))
        QTest::mouseClick(rig.Command4(), Qt::LeftButton);
    else if (press == QLatin1String("box"))
        QTest::keyClick(rig.Text3(), Qt::Key_Return);
    else if (press == QLatin1String("slider"))
        QTest::keyClick(rig.Slider1(), Qt::Key_Return);
    else
        QTest::keyClick(rig.Command4(), Qt::Key_Enter, Qt::KeypadModifier);

    QVERIFY(rig.messages.Shown().empty());
    QVERIFY(!rig.Dialog());
    QTRY_VERIFY(!dialog);
    QCOMPARE(rig.drillTimer.Period(), drillPeriod);
    QCOMPARE(rig.settings.DrillLength(), stored.toStdString());
    QCOMPARE(rig.settings.ProblemInterval(), std::string("5"));
    // OK stores the interval but does not touch the running problem timer; a click at 5 would have
    // made it 5500.
    QCOMPARE(rig.problemTimer.Period(), 2000);

    // The next opening creates the dialog afresh from what was stored.
    rig.opener.Open();
    QVERIFY(rig.Dialog() && rig.Dialog()->isVisible());
    QCOMPARE(rig.Text3()->text(), stored);
    QCOMPARE(rig.Slider1()->value(), 5);
}

// In Persian the box shows the length in Persian digits and takes a length in those, in
// Arabic-Indic or in ASCII digits.
void LengthDialogTest::theLearnersDigitsAreShownAndTaken() {
    // Set up before the dialog opens, because the box is filled on opening. Being declared ahead
    // of the Rig, it also outlives the dialog.
    const WritingConventions persian(QStringLiteral("fa"), QLocale(QStringLiteral("fa_IR")));
    Rig rig;
    rig.opener.Open();
    QCOMPARE(rig.Text3()->text(), QStringLiteral("\u06F6\u06F0"));
    // The first pass reopens a dialog that is already open; the later ones create it anew, since
    // OK closed it. Whatever digits were typed, even a mix of scripts, the stored length is in
    // ASCII digits.
    for (const auto& [typed, stored] : {std::pair{"\u06F3\u06F0", "30"}, {"\u0664\u0665", "45"}, {"2\u06F0", "20"}}) {
        rig.opener.Open();
        // As a keyboard of the script types it: QTest sends ASCII keys only.
        rig.Text3()->setText(QString::fromUtf8(typed));
        QTest::mouseClick(rig.Command4(), Qt::LeftButton);
        QVERIFY(rig.messages.Shown().empty());
        QCOMPARE(rig.settings.DrillLength(), std::string(stored));
    }
}

// 61 is one above the limit. The refusal must store neither value, yet leave the slider where the
// learner moved it, so that a second Enter can take both: 60 for the length and 7 for the
// interval.
void LengthDialogTest::tooLongIsRefused() {
    Rig rig;
    rig.opener.Open();
    rig.Type(QStringLiteral("61"));
    QTest::keyClick(rig.Slider1(), Qt::Key_PageUp);
    QString boxWhileOpen;
    // Reads the box from inside the message, which is the only moment that shows whether the text
    // was replaced before or after the learner dismissed it.
    rig.messages.WhileOpen([&](const ShownMessage&) { boxWhileOpen = rig.Text3()->text(); });
    QTest::keyClick(rig.Text3(), Qt::Key_Return);

    QCOMPARE(rig.messages.Shown().size(), 1U);
    QCOMPARE(rig.messages.Shown()[0].Text, std::string("Must be 60 seconds or less."));
    QCOMPARE(rig.messages.Shown()[0].Title, std::string(MessageBox::kApplicationTitle));
    QVERIFY(rig.messages.Shown()[0].Buttons == MessageButtons::Ok);
    // The box changes once the message is dismissed.
    QCOMPARE(boxWhileOpen, QStringLiteral("61"));
    QCOMPARE(rig.Text3()->text(), QStringLiteral("60"));
    QVERIFY(rig.Dialog() && rig.Dialog()->isVisible());
    QCOMPARE(rig.Slider1()->value(), 7);
    QCOMPARE(rig.drillTimer.Period(), 65000);
    // Still the old interval although the slider stands at 7: length and interval are accepted
    // together or not at all.
    QCOMPARE(rig.settings.ProblemInterval(), std::string("2"));

    // Enter again stores the 60 now in the box.
    QTest::keyClick(rig.Text3(), Qt::Key_Return);
    QVERIFY(!rig.Dialog());
    // 60 plus 2 seconds, no longer the 65000 the timer began with.
    QCOMPARE(rig.drillTimer.Period(), 62000);
    QCOMPARE(rig.settings.ProblemInterval(), std::string("7"));
}

// Spaces around a number are accepted elsewhere, but not a space inside it or spaces alone. Both
// numeric rows lie under the lower limit of -2; a length above 60 gets a different message and a
// different treatment of the box.
void LengthDialogTest::unreadableLengthIsRefused_data() {
    QTest::addColumn<QString>("length");
    QTest::newRow("empty box") << "";
    QTest::newRow("letters") << "ten";
    QTest::newRow("number and letters") << "30s";
    QTest::newRow("spaces only") << "   ";
    QTest::newRow("a space inside") << "3 0";
    QTest::newRow("below -2") << "-2.5";
    QTest::newRow("far below") << "-100";
}

void LengthDialogTest::unreadableLengthIsRefused() {
    QFETCH(QString, length);
    Rig rig;
    rig.opener.Open();
    rig.Type(length);
    // Type() sends no keys for the empty row, which would leave the 60 in place and let OK
    // succeed.
    if (length.isEmpty()) rig.Text3()->clear();
    QTest::keyClick(rig.Slider1(), Qt::Key_Right);
    QTest::mouseClick(rig.Command4(), Qt::LeftButton);

    QCOMPARE(rig.messages.Shown().size(), 1U);
    const std::string& text = rig.messages.Shown()[0].Text;
    // Looks for the two facts the learner needs, the unit and the range, and leaves the rest of
    // the wording free.
    QVERIFY2(text.find("number of seconds") != std::string::npos && text.find("-2 to 60") != std::string::npos,
             text.c_str());
    QVERIFY(rig.Dialog() && rig.Dialog()->isVisible());
    // The text is left as typed for the learner to correct, unlike a length that is too long,
    // which is replaced with 60.
    QCOMPARE(rig.Text3()->text(), length);
    QCOMPARE(rig.Slider1()->value(), 3);
    QCOMPARE(rig.settings.DrillLength(), std::string("60"));
    QCOMPARE(rig.settings.ProblemInterval(), std::string("2"));
    QCOMPARE(rig.drillTimer.Period(), 65000);
    QCOMPARE(rig.problemTimer.Period(), 2000);
}

// Apart from "close", each value is the object name of the control that gets the Escape key, so a
// renamed control must be renamed here too.
void LengthDialogTest::closeBoxAppliesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("close box") << "close";
    QTest::newRow("Escape in the length box") << "Text3";
    QTest::newRow("Escape on the slider") << "Slider1";
}

// The slider is clicked before closing, so there is one change already in force, the 7700 period,
// and one pending, the typed 15. Closing must drop the second without undoing the first.
void LengthDialogTest::closeBoxAppliesNothing() {
    QFETCH(QString, how);
    Rig rig;
    rig.opener.Open();
    QVERIFY(QTest::qWaitForWindowExposed(rig.Dialog()));
    QSlider* slider = rig.Slider1();
    const QRect groove = SliderPart(slider, QStyle::SC_SliderGroove);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(groove.right() - 2, groove.center().y()));
    QCOMPARE(rig.problemTimer.Period(), 7700);
    rig.Type(QStringLiteral("15"));
    if (how == QLatin1String("close"))
        rig.Dialog()->close();
    else
        QTest::keyClick(rig.Dialog()->findChild<QWidget*>(how), Qt::Key_Escape);
    QVERIFY(!rig.Dialog());

    // The click's period stays; the dialog comes back with the stored settings.
    QCOMPARE(rig.problemTimer.Period(), 7700);
    QCOMPARE(rig.drillTimer.Period(), 65000);
    rig.opener.Open();
    QCOMPARE(rig.Text3()->text(), QStringLiteral("60"));
    // Filled from the stored interval, not from the running timer: the timer keeps the clicked
    // 7700, while the slider is back at 2.
    QCOMPARE(rig.Slider1()->value(), 2);
    QVERIFY(rig.messages.Shown().empty());
}

// Stores values other than the starting ones first, so that 45 and 4 can come only from the
// settings and not from defaults. The edits, 20 and position 10, must be gone after the second
// Open().
void LengthDialogTest::reopeningReplacesEdits() {
    Rig rig;
    QCOMPARE(rig.settings.ApplySettings("45", 4), SettingsVerdict::Accepted);
    rig.opener.Open();
    Length* dialog = rig.Dialog();
    rig.Type(QStringLiteral("20"));
    QTest::keyClick(rig.Slider1(), Qt::Key_End);
    rig.opener.Open();
    // The same object is filled again; no second dialog is created.
    QCOMPARE(rig.Dialog(), dialog);
    QCOMPARE(rig.Text3()->text(), QStringLiteral("45"));
    QCOMPARE(rig.Slider1()->value(), 4);
    QVERIFY(dialog->isVisible());
}

// Compares single pixels of the rendered dialog. The controls' geometry is relative to their
// parent, so it fits the image only while they are direct children of the dialog and one logical
// pixel is one image pixel.
void LengthDialogTest::speedPanelLiesBeneathSlider() {
    Rig rig;
    rig.opener.Open();
    QVERIFY(QTest::qWaitForWindowExposed(rig.Dialog()));
    const QImage image = rig.Dialog()->grab().toImage();
    const QColor teal(0, 192, 192);
    QWidget* label5 = rig.Dialog()->findChild<QWidget*>(QStringLiteral("Label5"));
    // Teal around the labels' text and the slider's parts, and the slider drawn on it.
    QCOMPARE(image.pixelColor(label5->geometry().bottomRight() - QPoint(2, 2)), teal);
    // SliderPart() answers in the slider's coordinates; adding the slider's position turns them
    // into the dialog's.
    const QRect thumb = SliderPart(rig.Slider1(), QStyle::SC_SliderHandle).translated(rig.Slider1()->pos());
    QVERIFY(image.pixelColor(thumb.center()) != teal);
    // One pixel left and one down from the corner, a spot inside the slider that neither the
    // groove nor the thumb covers.
    QCOMPARE(image.pixelColor(rig.Slider1()->geometry().topRight() - QPoint(1, -1)), teal);
}

void LengthDialogTest::aScreenReaderHearsADialogWithNamedControls() {
    Rig rig;
    rig.opener.Open();
    // Qt keeps ownership of these interfaces, so the test must not delete them.
    auto iface = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); };
    QCOMPARE(iface(rig.Dialog())->role(), QAccessible::Dialog);
    QCOMPARE(iface(rig.Dialog())->text(QAccessible::Name), QStringLiteral("Length of Drill"));

    QAccessibleInterface* length = iface(rig.Text3());
    QCOMPARE(length->role(), QAccessible::EditableText);
    QCOMPARE(length->text(QAccessible::Name), QStringLiteral("Length of Drill"));
    QCOMPARE(length->text(QAccessible::Description), QStringLiteral("seconds"));
    QCOMPARE(length->text(QAccessible::Value), QStringLiteral("60"));
    // The whole text is one run of attributes: a screen reader that reads a line run by run
    // would otherwise say "6".
    QAccessibleTextInterface* text = length->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("60"));
    // Asked from either character, the run must span both, from 0 up to but not including 2. A run
    // per character would give an end of 1 for the first.
    for (int offset : {0, 1}) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 2);
    }
    // Typing through the interface edits the box as the keyboard would.
    QVERIFY(length->editableTextInterface());
    length->editableTextInterface()->replaceText(0, 2, QStringLiteral("45"));
    QCOMPARE(rig.Text3()->text(), QStringLiteral("45"));

    QAccessibleInterface* slider = iface(rig.Slider1());
    QCOMPARE(slider->role(), QAccessible::Slider);
    QCOMPARE(slider->text(QAccessible::Name), QStringLiteral("Interval between Problems"));
    // Told in seconds between problems, the unit after the value as with the length box.
    QCOMPARE(slider->text(QAccessible::Description),
             QStringLiteral("seconds. From Fast at 2.2 to Slow at 11. Press Space to use this speed now."));
    QVERIFY(slider->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QAccessibleValueInterface* seconds = slider->valueInterface();
    QVERIFY(seconds);
    // The interface speaks in seconds, 1.1 for each position: 2 reads as 2.2 and the last
    // position, 10, as 11.
    QCOMPARE(seconds->currentValue().toDouble(), 2.2);
    QCOMPARE(seconds->minimumValue().toDouble(), 2.2);
    QCOMPARE(seconds->maximumValue().toDouble(), 11.0);
    // A value between two positions goes to the nearest: 3.4 divided by 1.1 is about 3.09, so
    // position 3, which then reads back as 3.3.
    seconds->setCurrentValue(3.4);
    QCOMPARE(rig.Slider1()->value(), 3);
    QCOMPARE(seconds->currentValue().toDouble(), 3.3);
    // Far beyond the range, the value must stop at the last position and not overflow on its way
    // to an integer.
    seconds->setCurrentValue(1e9);
    QCOMPARE(rig.Slider1()->value(), DrillSettings::kMaxPosition);
    slider->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(rig.Slider1()->value(), DrillSettings::kMaxPosition - 1);
    // Told, not applied.
    QCOMPARE(rig.problemTimer.Period(), 2000);
}

// Only the numbers follow the locale; the words stay English in each row. The slow end is a whole
// number and so has no decimal sign in any of them.
void LengthDialogTest::theSlidersNumbersAreTheLearners_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("ends");
    QTest::newRow("English") << "en_US"
                             << "From Fast at 2.2 to Slow at 11";
    // A decimal comma, said "zwei Komma zwei", not "zwei Punkt zwei".
    QTest::newRow("German") << "de_DE"
                            << "From Fast at 2,2 to Slow at 11";
    // The escapes spell 2.2 and 11 in Arabic-Indic digits with the Arabic decimal separator; the
    // Persian row uses that script's own digits.
    QTest::newRow("Arabic, Egypt") << "ar_EG"
                                   << "From Fast at \u0662\u066B\u0662 to Slow at \u0661\u0661";
    QTest::newRow("Persian") << "fa_IR"
                             << "From Fast at \u06F2\u066B\u06F2 to Slow at \u06F1\u06F1";
}

void LengthDialogTest::theSlidersNumbersAreTheLearners() {
    QFETCH(QString, locale);
    QFETCH(QString, ends);
    // A default-constructed QLocale takes the current default, so this keeps the one to put back.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    Rig rig;
    rig.opener.Open();
    const QString description = QAccessible::queryAccessibleInterface(rig.Slider1())->text(QAccessible::Description);
    // Restored before the check, because a failing QVERIFY2 returns at once and would leave the
    // locale to the tests that follow.
    QLocale::setDefault(before);
    QVERIFY2(description.contains(ends), qPrintable(description));
}

// Supplies a main() that creates the QApplication the widgets need and runs the tests. The moc
// file is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(LengthDialogTest)
#include "length_dialog_test.moc"
