// The modal message box on the real toolkit: its title, its buttons and their answers, and the
// timers that keep firing while it is open.
#include "qt_message_box.h"

#include "design_scale.h"
#include "window_placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <vector>

using namespace tabulox;

namespace {

// Waits for the modal box, notes what it shows and lets `answer` close it.
void WhenOpen(std::function<void(QMessageBox&)> answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll->deleteLater();
        poll->stop();
        answer(*box);
    });
    poll->start(10);
}

}  // namespace

class QtMessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheTitleAndReturnsTheButton_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("okCancel");
        QTest::addColumn<int>("press");  // the standard button pressed, or 0 for Escape
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("answeredOk");
        QTest::newRow("no title: the application's")
            << "" << false << int(QMessageBox::Ok) << "TabuloxLite" << 1 << true;
        QTest::newRow("given title") << "Good Job!" << false << int(QMessageBox::Ok) << "Good Job!" << 1 << true;
        QTest::newRow("OK of two") << "" << true << int(QMessageBox::Ok) << "TabuloxLite" << 2 << true;
        QTest::newRow("Cancel") << "" << true << int(QMessageBox::Cancel) << "TabuloxLite" << 2 << false;
        QTest::newRow("Escape cancels") << "" << true << 0 << "TabuloxLite" << 2 << false;
        QTest::newRow("Escape on OK alone") << "" << false << 0 << "TabuloxLite" << 1 << true;
    }
    void showsTheTitleAndReturnsTheButton() {
        QFETCH(QString, title);
        QFETCH(bool, okCancel);
        QFETCH(int, press);
        QFETCH(QString, shownTitle);
        QFETCH(int, buttons);
        QFETCH(bool, answeredOk);
        QString seenTitle, seenText;
        int seenButtons = 0;
        WhenOpen([&](QMessageBox& box) {
            seenTitle = box.windowTitle();
            seenText = box.text();
            seenButtons = int(box.buttons().size());
            if (press == 0)
                QTest::keyClick(&box, Qt::Key_Escape);
            else
                box.button(QMessageBox::StandardButton(press))->click();
        });
        QtMessageBox messages;
        const MessageAnswer answer =
            messages.Show("Time is up", title.toStdString(), okCancel ? MessageButtons::OkCancel : MessageButtons::Ok);
        QCOMPARE(seenTitle, shownTitle);
        QCOMPARE(seenText, QStringLiteral("Time is up"));
        QCOMPARE(seenButtons, buttons);
        QCOMPARE(answer == MessageAnswer::Ok, answeredOk);
    }

    // A failed print offers the same page as a PDF file, beside OK; Escape is still OK.
    void savePdfBesideOk_data() {
        QTest::addColumn<QString>("press");  // the button's text, or empty for Escape
        QTest::addColumn<bool>("savePdf");
        QTest::newRow("Save as PDF...") << "Save as PDF..." << true;
        QTest::newRow("OK") << "OK" << false;
        QTest::newRow("Escape") << "" << false;
    }
    void savePdfBesideOk() {
        QFETCH(QString, press);
        QFETCH(bool, savePdf);
        QStringList texts;
        WhenOpen([&](QMessageBox& box) {
            QAbstractButton* pressed = nullptr;
            for (QAbstractButton* button : box.buttons()) {
                texts.append(button->text());
                if (button->text() == press) pressed = button;
            }
            if (press.isEmpty())
                QTest::keyClick(&box, Qt::Key_Escape);
            else if (pressed)
                pressed->click();
            else
                box.reject();
        });
        QtMessageBox messages;
        const MessageAnswer answer = messages.Show("No printer is installed", {}, MessageButtons::OkSavePdf);
        texts.sort();
        QCOMPARE(texts, (QStringList{QStringLiteral("OK"), QStringLiteral("Save as PDF...")}));
        QVERIFY(answer == (savePdf ? MessageAnswer::SavePdf : MessageAnswer::Ok));
    }

    // The desktop draws the title in the frame, in a bold font about the application's size,
    // beside the frame's buttons: a box no wider than its short text cut the title to "T…".
    void isWideEnoughForItsTitle_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("the application's title over a short text") << "Time is up"
                                                                   << "";
        QTest::newRow("a given title") << "Time is up"
                                       << "Good Job!";
        QTest::newRow("a long title") << "OK?"
                                      << "Impression du rapport de l'exercice...";
    }
    void isWideEnoughForItsTitle() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QString shownTitle;
        int width = 0;
        WhenOpen([&](QMessageBox& box) {
            shownTitle = box.windowTitle();
            width = box.width();
            box.button(QMessageBox::Ok)->click();
        });
        QtMessageBox().Show(text.toStdString(), title.toStdString());
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // Beside the title the window's menu, minimise, maximise and close: a line each at the least.
        const int needed = metrics.horizontalAdvance(shownTitle) + 4 * metrics.height();
        QVERIFY2(
            width >= needed,
            qPrintable(QStringLiteral("%1 px for \"%2\", which needs %3 px").arg(width).arg(shownTitle).arg(needed)));
    }

    // At the learner's largest text a box follows the windows' rule: the design's font at the
    // program's zoom (never the desktop's 96 pt, which made the refusal 800x1383 with its OK off a
    // 1280x1024 screen), and smaller as a whole where even that does not fit the screen. Run on a
    // small screen by qt_message_box_fit_test; on a larger one the rows fit without shrinking.
    void aBoxAtLargeTextFitsTheScreen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("okCancel");
        QTest::newRow("the refusal") << "Please enter the length of the drill as a number of seconds, from -2 to 60."
                                     << false;
        QTest::newRow("the print question") << "Do you want to print?" << true;
        QString many;
        for (int line = 0; line < 25; ++line) many += QStringLiteral("A line of a long message, %1.\n").arg(line);
        QTest::newRow("a text taller than the screen at 2") << many << false;
    }
    void aBoxAtLargeTextFitsTheScreen() {
        QFETCH(QString, text);
        QFETCH(bool, okCancel);
        const QFont desktop = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 96));
        SetDesignZoom(kMaxZoom);
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QRect frame;
        QRect ok;
        QFont font;
        WhenOpen([&](QMessageBox& box) {
            frame = box.geometry().marginsAdded(kFrameAllowance);
            QAbstractButton* button = box.button(QMessageBox::Ok);
            ok = QRect(button->mapTo(&box, QPoint()), button->size()).translated(box.geometry().topLeft());
            font = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font();
            button->click();
        });
        QtMessageBox().Show(text.toStdString(), {}, okCancel ? MessageButtons::OkCancel : MessageButtons::Ok);
        QApplication::setFont(desktop);
        SetDesignZoom(kMinZoom);

        const QString where = QStringLiteral("box %1,%2 %3x%4 with its frame, OK at %5,%6, on %7x%8")
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(frame.width())
                                  .arg(frame.height())
                                  .arg(ok.x())
                                  .arg(ok.y())
                                  .arg(room.width())
                                  .arg(room.height());
        QVERIFY2(room.contains(frame), qPrintable(where));
        QVERIFY2(room.contains(ok), qPrintable(where));
        const QFont design = DesignScale(kMaxZoom).Font({});
        QCOMPARE(font.family(), design.family());
        QVERIFY2(font.pointSizeF() <= design.pointSizeF() && font.pointSizeF() >= design.pointSizeF() / 2,
                 qPrintable(QString::number(font.pointSizeF())));
        // Only a box too large at the zoom is made smaller.
        if (frame.height() < room.height() * 3 / 4 && frame.width() < room.width() * 3 / 4)
            QCOMPARE(font.pointSizeF(), design.pointSizeF());
    }

    // The box must hand the keyboard back to the window that was active when it came up, not to
    // whichever window the desktop picks; the other window here is shown last, so a desktop
    // that picks the newest window picks it.
    void theOpenerIsActiveAgainAfterwards() {
        QWidget opener;
        opener.setWindowTitle(QStringLiteral("opener"));
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        opener.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        opener.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&opener));
        WhenOpen([&](QMessageBox& box) {
            // While the box is open, another window comes up and takes the keyboard.
            other.raise();
            other.activateWindow();
            box.button(QMessageBox::Ok)->click();
        });
        QtMessageBox messages;
        messages.Show("Time is up");
        QTRY_COMPARE(QApplication::activeWindow(), &opener);
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), &opener);
    }

    void timersKeepFiringWhileItIsOpen() {
        int ticks = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        connect(&ticker, &QTimer::timeout, &ticker, [&] { ++ticks; });
        ticker.start(10);
        int ticksWhileOpen = -1;
        WhenOpen([&](QMessageBox& box) {
            QTimer::singleShot(200, &box, [&] {
                ticksWhileOpen = ticks;
                box.button(QMessageBox::Ok)->click();
            });
        });
        const int before = ticks;
        QtMessageBox().Show("Time is up");
        QVERIFY2(ticksWhileOpen - before >= 5, qPrintable(QString::number(ticksWhileOpen - before)));
    }

    // The learner was in the second of two windows (the report, over the main window): when the
    // box closes, that window is the active one again, whatever the desktop chose meanwhile.
    void theWindowThatWasActiveIsActiveAgain_data() {
        QTest::addColumn<bool>("othersTakeTheFocus");
        QTest::newRow("left alone") << false;
        QTest::newRow("another window took the focus meanwhile") << true;
    }
    void theWindowThatWasActiveIsActiveAgain() {
        QFETCH(bool, othersTakeTheFocus);
        QWidget main;
        main.setWindowTitle(QStringLiteral("main"));
        main.show();
        QWidget report;
        report.setWindowTitle(QStringLiteral("report"));
        report.show();
        report.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&report));

        QWindow* over = nullptr;
        WhenOpen([&](QMessageBox& box) {
            over = box.windowHandle()->transientParent();
            // As a window manager does when a box goes: the focus to the first window.
            if (othersTakeTheFocus) QObject::connect(&box, &QDialog::finished, &main, [&] { main.activateWindow(); });
            box.button(QMessageBox::Ok)->click();
        });
        QtMessageBox().Show("The printer is not available.");
        QCOMPARE(over, report.windowHandle());  // so the desktop gives the focus back to it
        QTRY_COMPARE(QApplication::activeWindow(), &report);
        QTest::qWait(50);  // and it stays so
        QCOMPARE(QApplication::activeWindow(), &report);
    }

    // A second box at once after the first (a print's failure after its question) finds no
    // active window yet: it belongs to the window the first one belonged to.
    void aBoxRightAfterAnotherBelongsToTheSameWindow() {
        QWidget main;
        main.show();
        QWidget report;
        report.show();
        report.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&report));

        std::vector<QWindow*> over;
        const auto answer = [&](QMessageBox& box) {
            over.push_back(box.windowHandle()->transientParent());
            box.button(QMessageBox::Ok)->click();
        };
        QtMessageBox messages;
        WhenOpen(answer);
        messages.Show("Do you want to print?");
        WhenOpen(answer);
        messages.Show("The printer is not available.");
        QCOMPARE(over, (std::vector<QWindow*>{report.windowHandle(), report.windowHandle()}));
        QTRY_COMPARE(QApplication::activeWindow(), &report);
    }
};

QTEST_MAIN(QtMessageBoxTest)
#include "qt_message_box_test.moc"
