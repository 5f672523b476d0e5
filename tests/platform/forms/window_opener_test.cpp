// A window of ours that closes gives the keyboard back to the window that opened it, and takes it
// from no other window.
#include "window_system.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>

#include <memory>

using namespace tabulox;

class WindowOpenerTest : public QObject {
    Q_OBJECT

private:
    static std::unique_ptr<QWidget> Opened(const char* name, Qt::WindowType kind = Qt::Window) {
        auto window = std::make_unique<QWidget>(nullptr, kind);
        window->setObjectName(QLatin1String(name));
        window->resize(200, 100);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) qWarning("%s did not become active", name);
        return window;
    }

private slots:
    void initTestCase() { ReturnToOpenerOnClose(); }

    void closingActivatesTheOpener_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("window") << int(Qt::Window);
        QTest::newRow("dialog") << int(Qt::Dialog);
    }
    void closingActivatesTheOpener() {
        QFETCH(int, kind);
        const auto main = Opened("main");
        const auto about = Opened("about", Qt::WindowType(kind));
        QCOMPARE(QApplication::activeWindow(), about.get());
        about->close();
        QTRY_COMPARE(QApplication::activeWindow(), main.get());
        // Closed again after being opened from the main window once more: the same.
        about->show();
        about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(about.get()));
        about->hide();
        QTRY_COMPARE(QApplication::activeWindow(), main.get());
    }

    void aWindowClosingInTheBackgroundTakesNothing() {
        const auto main = Opened("main");
        const auto report = Opened("report");
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        const auto dialog = Opened("dialog", Qt::Dialog);
        // The report, opened from the main window, closes while the dialog has the keyboard.
        report->close();
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), dialog.get());
    }

    void theOpenerGoneFirst() {
        auto main = Opened("main");
        const auto about = Opened("about", Qt::Dialog);
        main.reset();
        about->close();  // nothing to give the keyboard to, and nothing dangling
        QTest::qWait(50);
        QVERIFY(QApplication::activeWindow() != about.get());
    }
};

QTEST_MAIN(WindowOpenerTest)
#include "window_opener_test.moc"
