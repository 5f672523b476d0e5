// The window pictures as the program carries them: the GIF and JPEG pictures as PNGs of exactly
// their pixels, and every window shown without loading one image plugin, so that no codec library
// costs memory for three pictures.
#include "about_window.h"
#include "fake_message_box.h"
#include "fake_report.h"
#include "fake_sound.h"
#include "journal.h"
#include "length_dialog.h"
#include "main_window.h"
#include "png_picture.h"
#include "report_window.h"
#include "sim_clock.h"
#include "splash_window.h"
#include "window_printer.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtTest>

#include <functional>
#include <memory>

namespace tabulox {
namespace {

// Fills the printer argument Report1's constructor asks for. Both methods ignore their arguments
// and return an empty string, so nothing is printed or written.
class NoPrinter final : public WindowPrinter {
public:
    QString Print(QWidget& /*clientArea*/, const QString& /*documentName*/) override { return {}; }
    QString SavePdf(QWidget& /*clientArea*/, const QString& /*documentName*/, const QString& /*path*/) override {
        return {};
    }
};

// The Qt plugins mapped into this process, by file name.
QStringList LoadedPlugins(const QString& kind) {
    // The kernel lists each mapped region of the process on a line that ends with the mapped
    // file's path, so a loaded plugin shows up here whichever code loaded it.
    QFile maps(QStringLiteral("/proc/self/maps"));
    // An entry that is no plugin makes the comparison with an empty list fail, so an unreadable
    // map cannot pass for a process without plugins.
    if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no /proc/self/maps)")};
    QStringList plugins;
    const QString folder = QStringLiteral("/plugins/") + kind + QLatin1Char('/');
    // Read whole: files under /proc report a size of 0, so a loop on atEnd() would stop before the
    // first line.
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString text = QString::fromLocal8Bit(line);
        const qsizetype at = text.indexOf(folder);
        // A library is mapped in several regions, hence the duplicate check. A line ending in
        // /usr/lib/plugins/imageformats/libqgif.so adds "/plugins/imageformats/libqgif.so" once.
        if (at >= 0 && !plugins.contains(text.mid(at))) plugins << text.mid(at);
    }
    return plugins;
}

// QtTest runs the slots in the order they are declared. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class WindowPicturesTest : public QObject {
    Q_OBJECT

private slots:
    // First, before anything here reads a GIF or a JPEG: the plugins stay loaded once loaded.
    void everyWindowShowsWithoutImagePlugins() {
        // Locals are destroyed in reverse order, so the windows made further down go before the
        // journal, settings, fakes and printer they were given.
        test::Journal journal;
        test::SimClock clock;
        DrillSettings settings(clock.MakeTimer(), clock.MakeTimer());
        test::FakeReport report(journal);
        test::FakeSound sound(journal);
        test::FakeMessageBox messages(journal);
        NoPrinter printer;
        UseStyleWithPngPictures();
        QIcon icon;
        for (const char* size : {"16", "22", "24", "32", "48", "64"})
            icon.addPixmap(PngPicture(QStringLiteral(":/icon/calculator-%1.png").arg(QLatin1String(size))));
        QVERIFY(!icon.isNull());
        QApplication::setWindowIcon(icon);

        auto splash = std::make_unique<frmSplash>(std::function<void()>());
        auto main = std::make_unique<Tabulox2K>(report, sound, messages);
        auto report1 = std::make_unique<Report1>(messages, printer);
        auto length = std::make_unique<Length>(settings, messages);
        auto about = std::make_unique<frmAbout>(messages);
        for (QWidget* window : {static_cast<QWidget*>(splash.get()), static_cast<QWidget*>(main.get()),
                                static_cast<QWidget*>(report1.get()), static_cast<QWidget*>(length.get()),
                                static_cast<QWidget*>(about.get())}) {
            // Showing and grabbing make each window paint, so a picture decoded only on first use
            // is asked for before the plugins are counted.
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QVERIFY(!window->grab().isNull());
        }
        // The verdict pictures, and every menu drawn open.
        for (const char* picture : {"Image1", "Image2"}) main->findChild<QWidget*>(picture)->show();
        // The loop above grabbed this window before the two pictures were shown; this grab paints
        // them.
        QVERIFY(!main->grab().isNull());
        // popup() returns at once, unlike exec(), so each menu can be grabbed and hidden before
        // the next opens.
        for (QMenu* menu : main->menuBar()->findChildren<QMenu*>()) {
            menu->popup(main->mapToGlobal(QPoint(0, 0)));
            QVERIFY(!menu->grab().isNull());
            menu->hide();
        }

        // Checked last, since the map tells only what has been loaded up to this moment.
        QCOMPARE(LoadedPlugins(QStringLiteral("imageformats")), QStringList());
        QCOMPARE(LoadedPlugins(QStringLiteral("iconengines")), QStringList());
    }

    void decodedPicturesHoldTheSourcePixels_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("resource");
        for (const char* name : {"abacus", "logo"}) {
            for (const char* size : {"", "@2x"}) {
                const QString file = QLatin1String(name) + QLatin1String(size);
                QTest::newRow(qPrintable(file)) << file + QStringLiteral(".gif") << file + QStringLiteral(".png");
            }
        }
        QTest::newRow("photo") << QStringLiteral("photo.jpg") << QStringLiteral("photo.png");
        QTest::newRow("photo@2x") << QStringLiteral("photo@2x.jpg") << QStringLiteral("photo@2x.png");
    }

    void decodedPicturesHoldTheSourcePixels() {
        QFETCH(QString, source);
        QFETCH(QString, resource);
        // The source comes from a folder on disk and goes through Qt's image plugins, which is why
        // this runs after the plugin check.
        QImageReader original(QStringLiteral(TABULOX_PICTURES_DIR "/") + source);
        const QImage expected = original.read();
        QVERIFY2(!expected.isNull(), qPrintable(original.errorString()));
        QVERIFY2(!QFile::exists(QStringLiteral(":/pictures/") + source), "the program carries its source too");

        const QImage shown = PngPicture(QStringLiteral(":/pictures/") + resource).toImage();
        // A mismatch ends the test here, so the loop below, bounded by the expected image, never
        // reads outside the shown one.
        QCOMPARE(shown.size(), expected.size());
        // Compared before the conversion, which gives both images an alpha channel.
        QCOMPARE(shown.hasAlphaChannel(), expected.hasAlphaChannel());
        const QImage left = shown.convertToFormat(QImage::Format_ARGB32);
        const QImage right = expected.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < right.height(); ++y) {
            for (int x = 0; x < right.width(); ++x) {
                // Stops at the first difference. Colours print as eight hex digits, alpha first:
                // opaque red reads ffff0000.
                if (left.pixel(x, y) != right.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): %3, not %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(left.pixel(x, y), 8, 16, QLatin1Char('0'))
                                         .arg(right.pixel(x, y), 8, 16, QLatin1Char('0'))));
            }
        }
    }

    // The extension buttons' pictures as the desktop's style gives them, in either direction.
    void extensionButtonsKeepTheirPictures_data() {
        // Both enums travel as int, a type QFETCH knows already, and are cast back in the test.
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("direction");
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            const char* way = direction == Qt::LeftToRight ? "left to right" : "right to left";
            QTest::addRow("horizontal, %s", way) << int(QStyle::SP_ToolBarHorizontalExtensionButton) << int(direction);
            QTest::addRow("vertical, %s", way) << int(QStyle::SP_ToolBarVerticalExtensionButton) << int(direction);
        }
    }

    void extensionButtonsKeepTheirPictures() {
        QFETCH(int, icon);
        QFETCH(int, direction);
        UseStyleWithPngPictures();
        // A separate instance of the desktop's style, owned here, gives the pictures to compare
        // with. create() returns null for a name it does not know.
        const std::unique_ptr<QStyle> desktop(QStyleFactory::create(DesktopStyleName()));
        QVERIFY(desktop);
        QStyleOption option;
        // Both styles get the same option, so each chooses its picture for the same direction.
        option.direction = static_cast<Qt::LayoutDirection>(direction);
        const auto which = static_cast<QStyle::StandardPixmap>(icon);
        const QIcon expected = desktop->standardIcon(which, &option);
        const QIcon shown = QApplication::style()->standardIcon(which, &option);
        // Two empty size lists would compare equal and leave the loop below nothing to check.
        QVERIFY(!expected.availableSizes().isEmpty());
        QCOMPARE(shown.availableSizes(), expected.availableSizes());
        for (const QSize size : expected.availableSizes())
            QCOMPARE(shown.pixmap(size).toImage(), expected.pixmap(size).toImage());
    }
};

}  // namespace
}  // namespace tabulox

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(tabulox::WindowPicturesTest)
#include "window_pictures_test.moc"
