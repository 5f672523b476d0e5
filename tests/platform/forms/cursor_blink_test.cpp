// The text cursor stops blinking after a stretch without input and blinks again at the next key
// or click.
#include "cursor_blink.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using namespace tabulox;
using namespace std::chrono_literals;

class CursorBlinkTest : public QObject {
    Q_OBJECT

private slots:
    void stopsWhenLeftAloneAndBlinksAgainAtInput_data() {
        QTest::addColumn<bool>("click");
        QTest::newRow("key") << false;
        QTest::newRow("click") << true;
    }
    void stopsWhenLeftAloneAndBlinksAgainAtInput() {
        QFETCH(bool, click);
        const int desktop = QApplication::cursorFlashTime();
        QVERIFY(desktop > 0);
        QLineEdit box;
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        {
            const CursorBlinkTimeout timeout(300ms);
            // Input keeps it blinking.
            for (int i = 0; i < 4; ++i) {
                QTest::qWait(150);
                QTest::keyClick(&box, Qt::Key_A);
            }
            QCOMPARE(QApplication::cursorFlashTime(), desktop);
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::cursorFlashTime(), 0, 2000);
            if (click)
                QTest::mouseClick(&box, Qt::LeftButton);
            else
                QTest::keyClick(&box, Qt::Key_B);
            QCOMPARE(QApplication::cursorFlashTime(), desktop);
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::cursorFlashTime(), 0, 2000);
        }
        // Gone, it leaves the desktop's blinking as it was.
        QCOMPARE(QApplication::cursorFlashTime(), desktop);
    }
};

QTEST_MAIN(CursorBlinkTest)
#include "cursor_blink_test.moc"
