// The About window: its design, its keys and its life cycle, the system information launcher on a
// configuration store set up by each test, the mail link, and a drill that goes on behind it.
#include "about_window.h"

#include "design_colour.h"
#include "design_scale.h"
#include "drill_rig.h"
#include "fake_message_box.h"
#include "fonts.h"
#include "journal.h"
#include "qt_message_box.h"
#include "readable_colour.h"
#include "system_config_store.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <memory>
#include <optional>
#include <tuple>
#include <utility>

using namespace tabulox;
using namespace tabulox::test;

namespace {

constexpr const char* kFixture = TABULOX_LAUNCH_FIXTURE;

// Receives the URLs the desktop would hand to the user's mail program, for as long as it lives.
class MailCatcher final : public QObject {
    Q_OBJECT

public:
    MailCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "Open"); }
    ~MailCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    Q_DISABLE_COPY_MOVE(MailCatcher)

    QList<QUrl> Urls;

public slots:
    void Open(const QUrl& url) { Urls.append(url); }
};

// A machine of the test's own: a configuration folder, the programs and folders the store may
// name, and the marker file the fixture program writes when it is started.
class Machine {
public:
    Machine() {
        QVERIFY(dir_.isValid());
        QDir().mkpath(ConfigFolder());
        QDir().mkpath(Path("tools"));
        QDir().mkpath(Path("empty"));
        QDir().mkpath(Path("foldered/MSINFO32.EXE"));
        QVERIFY(QFile::copy(QString::fromLatin1(kFixture), Path("first-tool")));
        QVERIFY(QFile::copy(QString::fromLatin1(kFixture), Path("tools/MSINFO32.EXE")));
        qputenv("TABULOX_LAUNCH_MARKER", QFile::encodeName(Marker()));
    }
    ~Machine() { qunsetenv("TABULOX_LAUNCH_MARKER"); }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QString ConfigFolder() const { return Path("xdg"); }
    QString Marker() const { return Path("marker"); }

    // Writes the store, with $name standing for Path(name) and $FIRST_FITS / $FIRST_TOO_LONG for a
    // path to first-tool whose string value, terminating zero included, is 1024 / 1025 bytes.
    void WriteStore(QByteArray text) {
        for (const char* name : {"first-tool", "tools", "empty", "foldered", "missing"}) {
            text.replace("$" + QByteArray(name), QFile::encodeName(Path(name)));
        }
        text.replace("$FIRST_FITS", PaddedFirstTool(1023));
        text.replace("$FIRST_TOO_LONG", PaddedFirstTool(1024));
        QDir().mkpath(ConfigFolder() + "/tabulox");
        QFile file(ConfigFolder() + QLatin1Char('/') + SystemConfigStore::kFileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    SystemConfigStore Store(bool readable = true) const {
        if (readable) return SystemConfigStore({ConfigFolder()});
        // The file is there, but this user may not read it (permissions cannot show that to root).
        return SystemConfigStore({ConfigFolder()}, [](const QString& path) {
            const SystemConfigStore::FileRead read = SystemConfigStore::ReadFile(path);
            if (read.Outcome == SystemConfigStore::ReadOutcome::Missing) return read;
            return SystemConfigStore::FileRead{SystemConfigStore::ReadOutcome::Unreadable, {}};
        });
    }

    // The program that wrote the marker, as a canonical path; empty when nothing did within the
    // time given.
    QString Started(int waitMs) const {
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(Marker()) && waited.elapsed() < waitMs) QTest::qWait(10);
        QFile file(Marker());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QFileInfo(QString::fromLocal8Bit(file.readAll()).trimmed()).canonicalFilePath();
    }

private:
    // "/tmp/.../././first-tool", `length` bytes long.
    QByteArray PaddedFirstTool(int length) const {
        const QByteArray tail = "/first-tool";
        QByteArray padded = QFile::encodeName(dir_.path());
        while (padded.size() + tail.size() < length) padded += (length - padded.size() - tail.size()) % 2 ? "/" : "/.";
        padded += tail;
        return padded;
    }

    QTemporaryDir dir_;
};

// A store with no folders to look in: every key is absent.
SystemConfigStore NoStore() { return SystemConfigStore(QStringList()); }

QByteArray Key(const char* path) { return "[HKEY_LOCAL_MACHINE\\" + QByteArray(path) + "]\n"; }
const QByteArray kFirst = Key("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QByteArray kSecond = Key("SOFTWARE\\Microsoft\\Shared Tools Location");

template <typename T = QWidget>
T* Control(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

frmAbout* FindAboutWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* about = qobject_cast<frmAbout*>(widget)) return about;
    }
    return nullptr;
}

}  // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    // Each test function, and each of its rows, has a message box of its own.
    void init() { messages_.emplace(journal_); }
    void cleanup() { delete FindAboutWindow(); }

    void showsItsDesign();
    void controlsLieWhereTheDesignPutsThem_data();
    void controlsLieWhereTheDesignPutsThem();
    void enterPressesOkAndEscapeDoesNothing();
    void okAndTheCloseBoxUnloadIt_data();
    void okAndTheCloseBoxUnloadIt();
    void openerShowsOneWindowAndAFreshOneAfterItCloses();
    void getKeyValueKeepsTheByteRules_data();
    void getKeyValueKeepsTheByteRules();
    void getKeyValueFindsNothingOutsideTheStore();
    void startSysInfo_data();
    void startSysInfo();
    void theMessageIsAModalBoxUnderTheApplicationTitle();
    void theAddressOpensANewMailMessage();
    void theAddressIsALinkReachedAndOpenedFromTheKeyboard_data();
    void theAddressIsALinkReachedAndOpenedFromTheKeyboard();
    void aScreenReaderSeesADialogWithNamedPictures();
    void aDrillGoesOnBehindTheWindowAndItsMessage();

private:
    Journal journal_;
    std::optional<FakeMessageBox> messages_;
};

void AboutWindowTest::showsItsDesign() {
    Machine machine;
    auto* about = new frmAbout(*messages_, machine.Store());
    about->show();
    QVERIFY(QTest::qWaitForWindowActive(about));

    QCOMPARE(about->windowTitle(), QStringLiteral("About Tabulox"));
    const Qt::WindowFlags flags = about->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // A dialog without an owner: the desktop gives it no taskbar button of its own.
    QCOMPARE(about->windowType(), Qt::Dialog);
    QVERIFY(about->parentWidget() == nullptr);
    QCOMPARE(about->windowModality(), Qt::NonModal);

    // The client area at its place on the screen, and not resizable.
    QCOMPARE(about->geometry(), QRect(TwipsToPixels(QPoint(2340, 1935)), TwipsToPixels(QSize(8685, 6165))));
    QCOMPARE(about->minimumSize(), about->maximumSize());

    // The pictures at their own sizes, the photograph stretched over its box.
    QCOMPARE(Control<QLabel>(about, "Image2")->pixmap().deviceIndependentSize(), QSizeF(385, 121));
    QCOMPARE(Control<QLabel>(about, "Image3")->pixmap().deviceIndependentSize(), QSizeF(86, 65));
    auto* photo = Control<QLabel>(about, "Image1");
    QVERIFY(!photo->pixmap().isNull());
    QVERIFY(photo->hasScaledContents());

    auto* version = Control<QLabel>(about, "lblVersion");
    QCOMPARE(version->text(), QStringLiteral("Version 2.2.0"));
    QCOMPARE(version->font().pointSizeF(), 18.0);
    QCOMPARE(version->font().weight(), QFont::ExtraBold);
    QVERIFY(!version->autoFillBackground());

    // The rule is 2 pixels of the line colour across the window.
    QVERIFY(Control(about, "Line1") != nullptr);
    const QImage image = about->grab().toImage();
    const int ruleX = TwipsToPixels(1000);
    const int ruleY = TwipsToPixels(2400);
    const QColor lineColour = about->palette().color(QPalette::WindowText);
    QCOMPARE(image.pixelColor(ruleX, ruleY - 1), lineColour);
    QCOMPARE(image.pixelColor(ruleX, ruleY), lineColour);
    QVERIFY(image.pixelColor(ruleX, ruleY - 2) != lineColour);
    QVERIFY(image.pixelColor(ruleX, ruleY + 1) != lineColour);

    for (const char* name : {"lblDisclaimer", "lblDescription"}) {
        auto* label = Control<QLabel>(about, name);
        QVERIFY2(!label->text().isEmpty(), name);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    QCOMPARE(Control<QLabel>(about, "lblDisclaimer")->text().count(QLatin1Char('\n')), 1);

    auto* address = Control<QLabel>(about, "Label1");
    QCOMPARE(address->text(), frmAbout::ContactAddress());
    QVERIFY(frmAbout::ContactAddress().contains(QLatin1Char('@')));
    // The highlight colour, darkened until it reads on the window: the default highlight alone
    // does not.
    const QColor addressColour = address->palette().color(QPalette::WindowText);
    const QColor highlight = DesignColour(kSystemHighlight);
    QCOMPARE(addressColour.toHsl().hslHue(), highlight.toHsl().hslHue());
    QVERIFY(addressColour.toHsl().lightness() < highlight.toHsl().lightness());
    QVERIFY(ContrastRatio(addressColour, about->palette().color(QPalette::Window)) >= kReadableContrast);
    QVERIFY(ContrastRatio(addressColour.lighter(105), about->palette().color(QPalette::Window)) < kReadableContrast);
    // The whole address shows, on one line.
    QVERIFY(address->width() >= address->fontMetrics().horizontalAdvance(address->text()));
    QCOMPARE(address->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(address->cursor().pixmap().deviceIndependentSize(), QSizeF(16, 16));

    auto* ok = Control<QPushButton>(about, "cmdOK");
    auto* sysInfo = Control<QPushButton>(about, "cmdSysInfo");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(sysInfo->text(), QStringLiteral("&System Info..."));
    QVERIFY(ok->isDefault());
    QCOMPARE(QApplication::focusWidget(), ok);
    QCOMPARE(ok->nextInFocusChain(), sysInfo);
}

void AboutWindowTest::controlsLieWhereTheDesignPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Image2") << "Image2" << QRect(1800, 0, 5775, 1815);
    QTest::newRow("Image3") << "Image3" << QRect(240, 480, 1290, 975);
    QTest::newRow("lblVersion") << "lblVersion" << QRect(3360, 1800, 2925, 705);
    QTest::newRow("Image1") << "Image1" << QRect(120, 2760, 3720, 3315);
    QTest::newRow("lblDisclaimer") << "lblDisclaimer" << QRect(4920, 3120, 3015, 585);
    QTest::newRow("lblDescription") << "lblDescription" << QRect(4560, 3720, 4005, 1290);
    QTest::newRow("cmdOK") << "cmdOK" << QRect(5880, 5640, 1260, 345);
    QTest::newRow("cmdSysInfo") << "cmdSysInfo" << QRect(7320, 5640, 1245, 345);
}

void AboutWindowTest::controlsLieWhereTheDesignPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    frmAbout about(*messages_, NoStore());
    QWidget* control = about.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), TwipsToPixels(twips));
}

void AboutWindowTest::enterPressesOkAndEscapeDoesNothing() {
    QPointer<frmAbout> about = new frmAbout(*messages_, NoStore());
    about->show();
    QVERIFY(QTest::qWaitForWindowActive(about));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(about && about->isVisible());
    // Enter on the button that has the focus presses it: on System Info it shows the message.
    Control(about, "cmdSysInfo")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(messages_->Shown().size(), std::size_t{1});
    QVERIFY(about && about->isVisible());
    Control(about, "cmdOK")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QTRY_VERIFY(about.isNull());
}

void AboutWindowTest::okAndTheCloseBoxUnloadIt_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("OK") << false;
    QTest::newRow("close box") << true;
}

void AboutWindowTest::okAndTheCloseBoxUnloadIt() {
    QFETCH(bool, closeBox);
    QPointer<frmAbout> about = new frmAbout(*messages_, NoStore());
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    if (closeBox) {
        about->close();
    } else {
        QTest::mouseClick(Control(about, "cmdOK"), Qt::LeftButton);
    }
    QTRY_VERIFY(about.isNull());
}

void AboutWindowTest::openerShowsOneWindowAndAFreshOneAfterItCloses() {
    AboutOpener opener(*messages_, NoStore());

    opener.Open();
    QPointer<frmAbout> first = FindAboutWindow();
    QVERIFY(first && first->isVisible());
    first->move(first->pos() + QPoint(40, 0));  // state that showing again keeps
    const QPoint moved = first->pos();
    opener.Open();
    QCOMPARE(FindAboutWindow(), first.data());
    QCOMPARE(first->pos(), moved);

    QTest::mouseClick(Control(first, "cmdOK"), Qt::LeftButton);
    QTRY_VERIFY(first.isNull());
    opener.Open();
    frmAbout* second = FindAboutWindow();
    QVERIFY(second != nullptr && second->isVisible());
    QCOMPARE(second->geometry().topLeft(), TwipsToPixels(QPoint(2340, 1935)));
}

void AboutWindowTest::getKeyValueKeepsTheByteRules_data() {
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("keyVal");  // the text after the call; it held "before" going in

    const QByteArray kb1023 = QByteArray(1023, 'x');
    QTest::newRow("string") << QByteArray("\"V\"=\"/usr/bin/info\"\n") << true << "/usr/bin/info";
    QTest::newRow("string as UTF-8") << QByteArray("\"V\"=\"Caf\xC3\xA9\"\n") << true
                                     << QString::fromUtf8("Caf\xC3\xA9");
    QTest::newRow("string without its zero keeps every byte") << QByteArray("\"V\"=hex(1):41,42\n") << true << "AB";
    QTest::newRow("only the last zero goes")
        << QByteArray("\"V\"=hex(1):41,00,00\n") << true << QString::fromLatin1("A\0", 2);
    QTest::newRow("1024 bytes with the zero fit") << "\"V\"=\"" + kb1023 + "\"\n" << true << QString(kb1023);
    QTest::newRow("1025 bytes count as absent") << "\"V\"=\"" + kb1023 + "y\"\n" << false << "";
    QTest::newRow("dword as decimal") << QByteArray("\"V\"=dword:0001e240\n") << true << "123456";
    QTest::newRow("dword zero") << QByteArray("\"V\"=dword:0\n") << true << "0";
    QTest::newRow("dword largest") << QByteArray("\"V\"=dword:ffffffff\n") << true << "4294967295";
    QTest::newRow("other type leaves the text") << QByteArray("\"V\"=hex(2):2f,00\n") << true << "before";
    QTest::newRow("binary leaves the text") << QByteArray("\"V\"=hex:2f,62\n") << true << "before";
    QTest::newRow("no data reads as empty") << QByteArray("\"V\"=hex(1):\n") << true << "";
    QTest::newRow("no such value") << QByteArray("\"W\"=\"x\"\n") << false << "";
}

void AboutWindowTest::getKeyValueKeepsTheByteRules() {
    QFETCH(QByteArray, values);
    QFETCH(bool, read);
    QFETCH(QString, keyVal);
    Machine machine;
    machine.WriteStore("REGEDIT4\n" + Key("SOFTWARE\\Tabulox") + values);
    frmAbout about(*messages_, machine.Store());

    QString text = QStringLiteral("before");
    QCOMPARE(about.GetKeyValue(ConfigRoot::LocalMachine, "software\\tabulox", "v", text), read);
    QCOMPARE(text, keyVal);
}

void AboutWindowTest::getKeyValueFindsNothingOutsideTheStore() {
    Machine machine;
    machine.WriteStore("REGEDIT4\n" + Key("SOFTWARE\\Tabulox") + "\"V\"=\"x\"\n");
    // Another root, a missing key, or a store that cannot be read: absent, and the text emptied.
    for (auto [root, key, readable] : {std::tuple{ConfigRoot::CurrentUser, "SOFTWARE\\Tabulox", true},
                                       std::tuple{ConfigRoot::LocalMachine, "SOFTWARE\\Elsewhere", true},
                                       std::tuple{ConfigRoot::LocalMachine, "SOFTWARE\\Tabulox", false}}) {
        frmAbout about(*messages_, machine.Store(readable));
        QString text = QStringLiteral("before");
        QVERIFY(!about.GetKeyValue(root, QString::fromLatin1(key), "V", text));
        QCOMPARE(text, QString());
    }
    frmAbout about(*messages_, machine.Store());
    QString text;
    QVERIFY(about.GetKeyValue(ConfigRoot::LocalMachine, "SOFTWARE\\Tabulox", "V", text));
    QCOMPARE(text, QStringLiteral("x"));
}

void AboutWindowTest::startSysInfo_data() {
    QTest::addColumn<bool>("storeFile");
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("started");  // the program expected to run, or "" for the message

    const QByteArray header = "REGEDIT4\n";
    const QByteArray secondHasTheTool = kSecond + "\"MSINFO\"=\"$tools\"\n";
    QTest::newRow("no store") << false << QByteArray() << true << "";
    QTest::newRow("neither location") << true << header + Key("SOFTWARE\\Other") + "\"PATH\"=\"$first-tool\"\n"
                                      << true << "";
    QTest::newRow("first location") << true << header + kFirst + "\"PATH\"=\"$first-tool\"\n" << true << "first-tool";
    QTest::newRow("first names a missing file, second not consulted")
        << true << header + kFirst + "\"PATH\"=\"$missing\"\n" + secondHasTheTool << true << "";
    QTest::newRow("second location") << true << header + secondHasTheTool << true << "tools/MSINFO32.EXE";
    QTest::newRow("second names a folder without the program") << true << header + kSecond + "\"MSINFO\"=\"$empty\"\n"
                                                               << true << "";
    QTest::newRow("second's MSINFO32.EXE is a folder") << true << header + kSecond + "\"MSINFO\"=\"$foldered\"\n"
                                                       << true << "";
    QTest::newRow("first exactly fills the buffer") << true << header + kFirst + "\"PATH\"=\"$FIRST_FITS\"\n"
                                                    << true << "first-tool";
    QTest::newRow("first too long for the buffer counts as absent")
        << true << header + kFirst + "\"PATH\"=\"$FIRST_TOO_LONG\"\n" + secondHasTheTool << true
        << "tools/MSINFO32.EXE";
    QTest::newRow("first of another type: read, empty, second not consulted")
        << true << header + kFirst + "\"PATH\"=hex(2):2f,00\n" + secondHasTheTool << true << "";
    QTest::newRow("first with no data: read, empty, second not consulted")
        << true << header + kFirst + "\"PATH\"=hex(1):\n" + secondHasTheTool << true << "";
    QTest::newRow("store present but unreadable")
        << true << header + kFirst + "\"PATH\"=\"$first-tool\"\n" + secondHasTheTool << false << "";
    QTest::newRow("store not well formed") << true << header + kFirst + "\"PATH\"=\"$first-tool\"\n" + "PATH=oops\n"
                                           << true << "";
}

void AboutWindowTest::startSysInfo() {
    QFETCH(bool, storeFile);
    QFETCH(QByteArray, store);
    QFETCH(bool, readable);
    QFETCH(QString, started);
    Machine machine;
    if (storeFile) machine.WriteStore(store);
    auto* about = new frmAbout(*messages_, machine.Store(readable));
    about->show();

    QTest::mouseClick(Control(about, "cmdSysInfo"), Qt::LeftButton);

    if (started.isEmpty()) {
        QCOMPARE(messages_->Shown().size(), std::size_t{1});
        QCOMPARE(messages_->Shown()[0].Text, std::string("System Information Is Unavailable At This Time"));
        QCOMPARE(messages_->Shown()[0].Title, std::string("TabuloxLite"));
        QCOMPARE(messages_->Shown()[0].Buttons, MessageButtons::Ok);
        // Nothing was started behind the message.
        QCOMPARE(machine.Started(300), QString());
    } else {
        QCOMPARE(machine.Started(10'000), QFileInfo(machine.Path(started.toLatin1().constData())).canonicalFilePath());
        QCOMPARE(messages_->Shown().size(), std::size_t{0});
    }
    QVERIFY(FindAboutWindow() == about && about->isVisible());
}

void AboutWindowTest::theMessageIsAModalBoxUnderTheApplicationTitle() {
    QtMessageBox messages;
    auto* about = new frmAbout(messages, NoStore());
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));

    QString title;
    QString text;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(20);
    QTest::mouseClick(Control(about, "cmdSysInfo"), Qt::LeftButton);
    answer.stop();

    QCOMPARE(title, QStringLiteral("TabuloxLite"));
    QCOMPARE(text, QStringLiteral("System Information Is Unavailable At This Time"));
    QVERIFY(about->isVisible());
}

void AboutWindowTest::theAddressOpensANewMailMessage() {
    MailCatcher mail;
    auto* about = new frmAbout(*messages_, NoStore());
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));

    QWidget* address = Control(about, "Label1");
    // A press that leaves the address before the release is no click.
    QTest::mousePress(address, Qt::LeftButton);
    QTest::mouseRelease(about, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(mail.Urls.size(), 0);

    QTest::mouseClick(address, Qt::LeftButton);
    QCOMPARE(mail.Urls, QList<QUrl>{QUrl(QStringLiteral("mailto:") + frmAbout::ContactAddress())});
    QCOMPARE(mail.Urls[0].path(), frmAbout::ContactAddress());
    QVERIFY(about->isVisible());
    QVERIFY(about->StartURL(QStringLiteral("mailto:someone@example.org")) > 32);
    QCOMPARE(about->StartURL(QStringLiteral("http://[::1")), 0);
}

void AboutWindowTest::theAddressIsALinkReachedAndOpenedFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void AboutWindowTest::theAddressIsALinkReachedAndOpenedFromTheKeyboard() {
    QFETCH(int, key);
    MailCatcher mail;
    auto* about = new frmAbout(*messages_, NoStore());
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    about->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), Control(about, "cmdOK"));

    // OK, System Info, then the address; a click on it still does not take the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* address = Control(about, "Label1");
    QCOMPARE(QApplication::focusWidget(), address);
    QCOMPARE(address->focusPolicy(), Qt::TabFocus);
    QCOMPARE(QAccessible::queryAccessibleInterface(address)->role(), QAccessible::Link);
    QCOMPARE(QAccessible::queryAccessibleInterface(address)->text(QAccessible::Name), frmAbout::ContactAddress());

    QTest::keyClick(address, static_cast<Qt::Key>(key));
    QCOMPARE(mail.Urls, QList<QUrl>{QUrl(QStringLiteral("mailto:") + frmAbout::ContactAddress())});
    // The key opened the address, not the default button.
    QVERIFY(about->isVisible());
}

void AboutWindowTest::aScreenReaderSeesADialogWithNamedPictures() {
    frmAbout about(*messages_, NoStore());
    QCOMPARE(QAccessible::queryAccessibleInterface(&about)->role(), QAccessible::Dialog);
    QCOMPARE(QAccessible::queryAccessibleInterface(&about)->text(QAccessible::Name), QStringLiteral("About Tabulox"));
    for (const auto& [name, text] :
         {std::pair{"Image2", "Tabulox 2000"}, {"Image3", "Abacus"}, {"Image1", "Photograph"}}) {
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(Control(&about, name));
        QCOMPARE(picture->text(QAccessible::Name), QString::fromLatin1(text));
    }
}

void AboutWindowTest::aDrillGoesOnBehindTheWindowAndItsMessage() {
    DrillRig rig;
    AboutOpener opener(rig.messages, NoStore());
    rig.run.NewGame();
    rig.AnswerAndTick(rig.RightAnswer());

    opener.Open();
    frmAbout* about = FindAboutWindow();
    QVERIFY(about != nullptr && about->isVisible());
    rig.AnswerAndTick(rig.RightAnswer());
    rig.AnswerAndTick("0");
    QCOMPARE(rig.report.Rows().size(), std::size_t{3});

    // While the System Info message is open the problem timer goes on ticking.
    rig.messages.StayOpenFor(rig.clock, 3 * rig.problemTimer.Period());
    QTest::mouseClick(Control(about, "cmdSysInfo"), Qt::LeftButton);
    QCOMPARE(rig.messages.Shown().back().Text, std::string(frmAbout::kUnavailableText));
    QCOMPARE(rig.report.Rows().size(), std::size_t{6});
    QCOMPARE(rig.Fields().AskedCount, std::string("6"));
    QVERIFY(about->isVisible());
}

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
