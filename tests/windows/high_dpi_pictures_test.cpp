// On a screen at twice the resolution every window picture must come from its double-size file,
// or it is stretched and blurred.
#include "about_window.h"
#include "fake_message_box.h"
#include "fake_report.h"
#include "fake_sound.h"
#include "journal.h"
#include "main_window.h"
#include "splash_window.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

namespace tabulox {
namespace {

// Every picture label of a window: the pixmap holds twice its shown size in pixels.
void CheckPictures(QWidget& window, int expected) {
    int pictures = 0;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const QPixmap pixmap = label->pixmap();
        if (pixmap.isNull()) continue;
        ++pictures;
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        QVERIFY2(pixmap.deviceIndependentSize().toSize() * 2 == pixmap.size(), qPrintable(label->objectName()));
    }
    QCOMPARE(pictures, expected);
}

class HighDpiPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void splashPicturesAreSharp() {
        frmSplash splash([] {});
        CheckPictures(splash, 2);  // logo, photograph
    }

    void mainWindowPicturesAreSharp() {
        test::Journal journal;
        test::FakeReport report(journal);
        test::FakeSound sound(journal);
        test::FakeMessageBox messages(journal);
        Tabulox2K window(report, sound, messages);
        CheckPictures(window, 2);  // thumbs-up, crossed circle
        QCOMPARE(window.findChild<QLabel*>("Image2")->pixmap().deviceIndependentSize().toSize(), QSize(155, 155));
    }

    void aboutPicturesAreSharp() {
        test::Journal journal;
        test::FakeMessageBox messages(journal);
        frmAbout about(messages);
        CheckPictures(about, 3);  // logo, abacus, photograph
    }
};

}  // namespace
}  // namespace tabulox

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tabulox::HighDpiPicturesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "high_dpi_pictures_test.moc"
