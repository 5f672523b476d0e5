// The start-up window on the real toolkit: its design, its three seconds, the keys that end it
// early and the ones that do not, handing over to the main window exactly once, and the program
// staying alive across the hand-over.
#include "splash_window.h"

#include "design_scale.h"
#include "fonts.h"
#include "qt_timer.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <utility>

using namespace tabulox;

class SplashWindowTest : public QObject {
    Q_OBJECT

private:
    // Shows a start-up window that counts its hand-overs.
    void Open() {
        handOvers_ = 0;
        splash_ = new frmSplash([this] { ++handOvers_; });
        splash_->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash_.data()));
    }
    QtTimer* Timer1() const { return splash_->findChild<QtTimer*>(QStringLiteral("Timer1")); }

    QPointer<frmSplash> splash_;
    int handOvers_ = 0;

private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void cleanup() { delete splash_.data(); }

    void opensCentredWithoutATitleBar() {
        Open();
        QVERIFY(splash_->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash_->windowType(), Qt::SplashScreen);
        const QWidget* client = splash_->findChild<QWidget*>(QStringLiteral("client"));
        QVERIFY(client);
        QCOMPARE(client->size(), TwipsToPixels(QSize(7380, 4635)));
        const QPoint centre = splash_->screen()->availableGeometry().center();
        QVERIFY((splash_->frameGeometry().center() - centre).manhattanLength() <= 1);

        QCOMPARE(splash_->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 2.2.0"));
        QCOMPARE(splash_->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Lite"));
        const QString description = splash_->findChild<QLabel*>(QStringLiteral("lblDescription"))->text();
        QCOMPARE(description.size(), 222);
        QVERIFY(description.startsWith(QStringLiteral("This  Program is designed")));
        QVERIFY(description.contains(QStringLiteral("division.  If you")));
        QVERIFY(description.endsWith(QStringLiteral("e-mail me.  ")));
        QVERIFY(!splash_->findChild<QLabel*>(QStringLiteral("lblDisclaimer"))->text().isEmpty());
        // The logo sits at its own size, the photograph fills its box.
        QVERIFY(!splash_->findChild<QLabel*>(QStringLiteral("Image2"))->hasScaledContents());
        QVERIFY(splash_->findChild<QLabel*>(QStringLiteral("Image1"))->hasScaledContents());
        // The keys go to the window itself: none of its controls takes the focus.
        for (const QWidget* control : client->findChildren<QWidget*>())
            QVERIFY2(control->focusPolicy() == Qt::NoFocus || control->objectName().startsWith("Line"),
                     qPrintable(control->objectName()));

        QVERIFY(Timer1()->Enabled());
        QCOMPARE(Timer1()->Period(), 3000);
    }

    // A screen reader names the pictures, not just "image".
    void thePicturesHaveNames() {
        Open();
        for (const auto& [name, text] : {std::pair{"Image2", "Tabulox 2000"}, {"Image1", "Photograph"}}) {
            QWidget* picture = splash_->findChild<QWidget*>(QString::fromLatin1(name));
            QCOMPARE(QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Name),
                     QString::fromLatin1(text));
        }
    }

    void givesWayAfterThreeSeconds() {
        QElapsedTimer clock;
        clock.start();
        Open();
        QTest::qWait(2500);
        QCOMPARE(handOvers_, 0);
        QVERIFY(splash_->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(handOvers_, 1, 2000);
        QVERIFY(clock.elapsed() >= 3000);
        // It unloads itself: the window and its timer are gone.
        QTRY_VERIFY(splash_.isNull());
        QTest::qWait(100);
        QCOMPARE(handOvers_, 1);
    }

    void aKeyThatTypesACharacterEndsItAtOnce_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("letter") << int(Qt::Key_A);
        QTest::newRow("digit") << int(Qt::Key_7);
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
    }
    void aKeyThatTypesACharacterEndsItAtOnce() {
        QFETCH(int, key);
        Open();
        QTest::keyClick(splash_->windowHandle(), Qt::Key(key));
        QCOMPARE(handOvers_, 1);
        QVERIFY(splash_.isNull() || !splash_->isVisible());
        QTRY_VERIFY(splash_.isNull());
    }

    void keysWithoutACharacterAndClicksDoNothing_data() {
        QTest::addColumn<int>("key");  // 0: a mouse click
        QTest::newRow("Shift") << int(Qt::Key_Shift);
        QTest::newRow("arrow") << int(Qt::Key_Left);
        QTest::newRow("function key") << int(Qt::Key_F5);
        QTest::newRow("mouse click") << 0;
    }
    void keysWithoutACharacterAndClicksDoNothing() {
        QFETCH(int, key);
        Open();
        if (key == 0)
            QTest::mouseClick(splash_->windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
        else
            QTest::keyClick(splash_->windowHandle(), Qt::Key(key));
        QTest::qWait(200);
        QCOMPARE(handOvers_, 0);
        QVERIFY(!splash_.isNull());
        QVERIFY(splash_->isVisible());
        QVERIFY(Timer1()->Enabled());
    }

    void manyKeysWithTheTickHandOverOnce() {
        Open();
        // The tick falls due while the program is busy, and a burst of keys queues up behind it.
        Timer1()->SetPeriod(20);
        QTest::qSleep(60);
        for (const char* text : {"a", "b", "\r", "\x1b", "c"}) {
            QCoreApplication::postEvent(
                splash_.data(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString::fromLatin1(text)));
        }
        QTRY_VERIFY(splash_.isNull());
        QTest::qWait(100);
        QCOMPARE(handOvers_, 1);
    }

    void closedFromOutsideItStillHandsOver() {
        Open();
        QVERIFY(splash_->close());
        QCOMPARE(handOvers_, 1);
        QTRY_VERIFY(splash_.isNull());
    }

    void theProgramLivesOnIntoTheMainWindow() {
        // The toolkit's own rule: the program ends when its last window closes.
        QVERIFY(QApplication::quitOnLastWindowClosed());
        std::unique_ptr<QWidget> mainWindow;
        splash_ = new frmSplash([&] {
            mainWindow = std::make_unique<QWidget>();
            mainWindow->show();
        });
        splash_->show();
        Timer1()->SetPeriod(10);
        QTimer::singleShot(500, qApp, [&] { QCoreApplication::exit(mainWindow && mainWindow->isVisible() ? 42 : 1); });
        // 0 would mean the program ended for want of windows during the hand-over.
        QCOMPARE(QApplication::exec(), 42);
    }
};

QTEST_MAIN(SplashWindowTest)
#include "splash_window_test.moc"
