// The About window: its design, its keys and its life cycle, the system information launcher on a
// machine and session set up by each test, the mail link, and a drill that goes on behind it.
#include "about_window.h"

#include "design_colour.h"
#include "design_scale.h"
#include "drill_rig.h"
#include "fake_message_box.h"
#include "fonts.h"
#include "journal.h"
#include "qt_message_box.h"
#include "readable_colour.h"
#include "system_info_tool.h"
#include "system_settings.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace tabulox;
using namespace tabulox::test;

namespace {

// Receives the URLs the desktop would hand to the user's mail program, for as long as it lives.
class MailCatcher final : public QObject {
    Q_OBJECT

public:
    // Qt calls the handler by slot name through the meta-object, so the string must match a slot
    // of this class; renaming Open alone would still compile.
    MailCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "Open"); }
    // The registration belongs to the whole process, so it ends with the object and no later
    // mailto link is sent to a destroyed receiver.
    ~MailCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    Q_DISABLE_COPY_MOVE(MailCatcher)

    QList<QUrl> Urls;

public slots:
    // Keeps each URL in the order opened, so comparing the whole list also catches a link opened
    // twice.
    void Open(const QUrl& url) { Urls.append(url); }
};

// A machine of the test's own: a system configuration folder, a program folder with the tools a
// test installs, and a launcher that records what it was asked to start instead of starting it.
class Machine {
public:
    Machine() {
        QVERIFY(dir_.isValid());
        // QFile::open creates no folders, so those that WriteSettings and Install write into must
        // exist beforehand; mkpath makes the missing parents too.
        QDir().mkpath(Path("xdg/tabulox"));
        QDir().mkpath(Path("bin"));
    }

    // Joins the name to the temporary folder without looking at the disk, so it also gives the
    // path of a file that is not there, as the expected program paths need.
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Path(const char* name) const { return Path(QString::fromLatin1(name)); }

    // A tool in the program folder; a name ending in '!' is installed without the right to run it.
    void Install(QString name) {
        // The mark is cut off before the file is made: "plain!" installs a file called "plain"
        // that exists but has no execute right.
        const bool runnable = !name.endsWith(QLatin1Char('!'));
        if (!runnable) name.chop(1);
        QFile file(Path(QStringLiteral("bin/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        // setPermissions replaces the whole set, so the execute right depends on the name's mark
        // alone and not on the defaults of the account running the tests.
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (runnable) permissions |= QFile::ExeOwner;
        QVERIFY(file.setPermissions(permissions));
    }

    // The system settings file, with $bin standing for the program folder.
    void WriteSettings(QByteArray text) {
        // The temporary folder differs on each run, so the data rows cannot spell out its path.
        // "$bin/my-info, --all" becomes the full path of my-info followed by its argument.
        text.replace("$bin", QFile::encodeName(Path("bin")));
        QFile file(Path("xdg/") + QLatin1String(SystemSettings::kFileName));
        // Truncate makes a second call replace the earlier settings instead of leaving the tail of
        // a longer text behind.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // The launcher holds a pointer to this Machine, which must therefore be alive whenever a
    // window given these services starts a tool. The starts argument is what the launcher will
    // report back.
    SysInfoServices Services(const QString& desktop, bool starts = true) {
        return {SystemSettings({Path("xdg")}), DesktopSession{desktop, Path("bin"), {}},
                [this, starts](const QString& program, const QStringList& arguments) {
                    // The call is noted before the result is returned, so a launch that fails is
                    // in the list as well.
                    Started.push_back({program, arguments});
                    return starts;
                }};
    }

    std::vector<ProgramCall> Started;

private:
    // Deletes the folder and everything in it when the Machine goes, so no test sees another's
    // tools or settings.
    QTemporaryDir dir_;
};

// No settings, no program folders, and a launcher that starts nothing.
SysInfoServices NoTool() {
    // With these services the System Info button ends in the "unavailable" message, which makes it
    // the simple way for a test to raise a message box.
    return {SystemSettings(QStringList()), DesktopSession{}, [](const QString&, const QStringList&) { return false; }};
}

// Searches the window's children at any depth by object name. It returns null both when the name
// is missing and when the control is not a T, so the default QWidget suits checks of place, focus
// or clicks.
template <typename T = QWidget>
T* Control(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

// Finds the window when a test holds no pointer to it, as with one made by AboutOpener, and
// returns null when there is none. It stops at the first match, so it does not show that there is
// only one.
frmAbout* FindAboutWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* about = qobject_cast<frmAbout*>(widget)) return about;
    }
    return nullptr;
}

}  // namespace

// Qt Test runs the private slots in the order declared, with init before and cleanup after each
// function or data row. Windows that a test closes or leaves open are made with new: closing
// deletes them, and cleanup deletes one that is still there. Only windows that are never closed
// may live on the stack.
class AboutWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before any window is built, so that every test lays out its text with the same
    // substitutes.
    void initTestCase() { InstallFontSubstitutes(); }
    // Each test function, and each of its rows, has a message box of its own.
    void init() { messages_.emplace(journal_); }
    // Runs even when a failed check has left the test early. The window goes before the next init
    // replaces the message box it was given; if the window is already gone, deleting null does
    // nothing.
    void cleanup() { delete FindAboutWindow(); }

    void showsItsDesign();
    void controlsLieWhereTheDesignPutsThem_data();
    void controlsLieWhereTheDesignPutsThem();
    void enterPressesTheButtonWithTheFocus();
    void okTheCloseBoxAndEscapeUnloadIt_data();
    void okTheCloseBoxAndEscapeUnloadIt();
    void openerShowsOneWindowAndAFreshOneAfterItCloses();
    void getKeyValueReadsASystemSetting();
    void startSysInfo_data();
    void startSysInfo();
    void theMessageIsAModalBoxUnderTheApplicationTitle();
    void theAddressOpensANewMailMessage();
    void theAddressIsALinkReachedAndOpenedFromTheKeyboard_data();
    void theAddressIsALinkReachedAndOpenedFromTheKeyboard();
    void aScreenReaderSeesADialogWithNamedPictures();
    void aDrillGoesOnBehindTheWindowAndItsMessage();

private:
    // Declared before messages_, which is built from it, and shared by all the tests without being
    // cleared; they check messages_->Shown() instead.
    Journal journal_;
    // Being optional lets init destroy the old box and build a new one, so counts such as "one
    // message shown" start from zero in each row.
    std::optional<FakeMessageBox> messages_;
};

void AboutWindowTest::showsItsDesign() {
    auto* about = new frmAbout(*messages_, NoTool());
    about->show();
    // The focus check at the end needs an active window: QApplication::focusWidget() is null while
    // none of the application's windows is active.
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
    // This column is free of the controls at the rule's height: the version label starts further
    // right, at 3360 twips, and the photograph further down, at 2760.
    const int ruleX = TwipsToPixels(1000);
    const int ruleY = TwipsToPixels(2400);
    const QColor lineColour = about->palette().color(QPalette::WindowText);
    // The line is centred on 2400 twips, row 160 at 15 twips to a pixel, so it fills rows 159 and
    // 160; rows 158 and 161 must show something else.
    QCOMPARE(image.pixelColor(ruleX, ruleY - 1), lineColour);
    QCOMPARE(image.pixelColor(ruleX, ruleY), lineColour);
    QVERIFY(image.pixelColor(ruleX, ruleY - 2) != lineColour);
    QVERIFY(image.pixelColor(ruleX, ruleY + 1) != lineColour);

    for (const char* name : {"lblDisclaimer", "lblDescription"}) {
        auto* label = Control<QLabel>(about, name);
        // The control's name is the failure message, since the line number alone would not tell
        // which of the two labels failed.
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
    // Only the lightness may change: the same hue keeps the address recognisable as the highlight
    // colour.
    QCOMPARE(addressColour.toHsl().hslHue(), highlight.toHsl().hslHue());
    QVERIFY(addressColour.toHsl().lightness() < highlight.toHsl().lightness());
    QVERIFY(ContrastRatio(addressColour, about->palette().color(QPalette::Window)) >= kReadableContrast);
    // A colour just 5% brighter must already miss the contrast limit, which shows that the
    // darkening stopped as soon as the text was readable.
    QVERIFY(ContrastRatio(addressColour.lighter(105), about->palette().color(QPalette::Window)) < kReadableContrast);
    // The whole address shows, on one line.
    QVERIFY(address->width() >= address->fontMetrics().horizontalAdvance(address->text()));
    // BitmapCursor is the shape Qt reports for a cursor made from a picture, here 16 by 16, and
    // not one of the standard shapes.
    QCOMPARE(address->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(address->cursor().pixmap().deviceIndependentSize(), QSizeF(16, 16));

    auto* ok = Control<QPushButton>(about, "cmdOK");
    auto* sysInfo = Control<QPushButton>(about, "cmdSysInfo");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(sysInfo->text(), QStringLiteral("&System Info..."));
    QVERIFY(ok->isDefault());
    QCOMPARE(QApplication::focusWidget(), ok);
    // The focus chain also holds widgets that take no focus, so this demands that the two buttons
    // be direct neighbours in it.
    QCOMPARE(ok->nextInFocusChain(), sysInfo);
}

// The rectangles are x, y, width and height in twips, relative to the window's client area. Each
// row runs as a test of its own, so one misplaced control does not hide another.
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
    // May live on the stack because it is neither shown nor closed; closing would make it delete
    // itself.
    frmAbout about(*messages_, NoTool());
    QWidget* control = about.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), TwipsToPixels(twips));
}

void AboutWindowTest::enterPressesTheButtonWithTheFocus() {
    // QPointer turns null when the window is destroyed, which is how the end of the test tells a
    // deleted window from a hidden one.
    QPointer<frmAbout> about = new frmAbout(*messages_, NoTool());
    about->show();
    QVERIFY(QTest::qWaitForWindowActive(about));

    // Enter on the button that has the focus presses it: on System Info it shows the message.
    Control(about, "cmdSysInfo")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // NoTool makes the button end in the message, and the count of one shows that the key pressed
    // it exactly once.
    QCOMPARE(messages_->Shown().size(), std::size_t{1});
    QVERIFY(about && about->isVisible());
    Control(about, "cmdOK")->setFocus();
    // Key_Enter is the key on the numeric pad and Key_Return the one on the main keyboard; the
    // test uses each once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    // Keeps the event loop running until the pointer is null, so a deletion put off until after
    // the close event passes as well.
    QTRY_VERIFY(about.isNull());
}

void AboutWindowTest::okTheCloseBoxAndEscapeUnloadIt_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "OK";
    QTest::newRow("close box") << "close box";
    QTest::newRow("Escape") << "Escape";
}

// All three ways must destroy the window, not just hide it. The text in the column picks the way,
// and whatever is not named in a branch falls through to the OK button.
void AboutWindowTest::okTheCloseBoxAndEscapeUnloadIt() {
    QFETCH(QString, how);
    QPointer<frmAbout> about = new frmAbout(*messages_, NoTool());
    about->show();
    QVERIFY(QTest::qWaitForWindowActive(about));
    if (how == QLatin1String("close box")) {
        about->close();
    } else if (how == QLatin1String("Escape")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
        QTest::mouseClick(Control(about, "cmdOK"), Qt::LeftButton);
    }
    QTRY_VERIFY(about.isNull());
}

void AboutWindowTest::openerShowsOneWindowAndAFreshOneAfterItCloses() {
    AboutOpener opener(*messages_, NoTool());

    opener.Open();
    QPointer<frmAbout> first = FindAboutWindow();
    QVERIFY(first && first->isVisible());
    first->move(first->pos() + QPoint(40, 0));  // state that showing again keeps
    const QPoint moved = first->pos();
    // A second Open must bring back the same object; the moved position shows that it was not laid
    // out afresh either.
    opener.Open();
    QCOMPARE(FindAboutWindow(), first.data());
    QCOMPARE(first->pos(), moved);

    QTest::mouseClick(Control(first, "cmdOK"), Qt::LeftButton);
    // The old window must be gone before the next Open, or FindAboutWindow could still return it.
    QTRY_VERIFY(first.isNull());
    opener.Open();
    frmAbout* second = FindAboutWindow();
    QVERIFY(second != nullptr && second->isVisible());
    // Back at the design's place and not 40 pixels to the right, so nothing of the closed window's
    // state was carried over.
    QCOMPARE(second->geometry().topLeft(), TwipsToPixels(QPoint(2340, 1935)));
}

void AboutWindowTest::getKeyValueReadsASystemSetting() {
    Machine machine;
    // The comma separates list entries: the one setting is read as a program and its argument.
    machine.WriteSettings("[General]\nSystemInfoTool=/usr/bin/tool, --page\n");
    frmAbout about(*messages_, machine.Services(QString()));

    // Starts out filled so that the comparison shows the result replacing the old content and not
    // being added to it.
    QStringList keyVal{QStringLiteral("before")};
    QVERIFY(about.GetKeyValue(QStringLiteral("SystemInfoTool"), keyVal));
    QCOMPARE(keyVal, (QStringList{QStringLiteral("/usr/bin/tool"), QStringLiteral("--page")}));
    // An edit counts at the next read; a key that is not set empties the text.
    machine.WriteSettings("[General]\nSystemInfoTool=/usr/bin/other\n");
    // The same window reads the new file, so the settings may not be kept from the first call.
    QVERIFY(about.GetKeyValue(QStringLiteral("SystemInfoTool"), keyVal));
    QCOMPARE(keyVal, QStringList{QStringLiteral("/usr/bin/other")});
    QVERIFY(!about.GetKeyValue(QStringLiteral("Elsewhere"), keyVal));
    QCOMPARE(keyVal, QStringList());
}

// An empty started column means that no launch is attempted and the message appears. The last row
// has both a launch and the message, because its launcher reports failure.
void AboutWindowTest::startSysInfo_data() {
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QStringList>("started");  // the tool in the program folder and its arguments; none: the message

    const QStringList both{"kinfocenter", "hardinfo"};
    // The general tool, hardinfo, is installed as well, so the row also shows that the desktop's
    // own tool comes first.
    QTest::newRow("GNOME: its Settings' About page")
        << "GNOME" << QStringList{"gnome-control-center", "hardinfo"} << QByteArray() << true
        << QStringList{"gnome-control-center", "info-overview"};
    QTest::newRow("KDE: its Info Center") << "KDE" << both << QByteArray() << true << QStringList{"kinfocenter"};
    // Without a desktop name KDE's tool is passed over although it is installed.
    QTest::newRow("bare session: the general tool") << "" << both << QByteArray() << true << QStringList{"hardinfo"};
    QTest::newRow("nothing installed: the message")
        << "GNOME" << QStringList() << QByteArray() << true << QStringList();
    // The settings in these rows have no section header, while getKeyValueReadsASystemSetting
    // writes [General]; the key must be found either way.
    QTest::newRow("the setting before the desktop's tool")
        << "KDE" << QStringList{"kinfocenter", "my-info"} << QByteArray("SystemInfoTool=$bin/my-info, --all\n") << true
        << QStringList{"my-info", "--all"};
    // A name without a folder is looked up among the session's programs, so the expected call
    // still carries the full path in bin.
    QTest::newRow("a setting by name") << "" << QStringList{"my-info"} << QByteArray("SystemInfoTool=my-info\n") << true
                                       << QStringList{"my-info"};
    // Both other tools are installed, so a fall back to either would show up as a launch.
    QTest::newRow("a setting naming a missing program: the message, no other tool")
        << "KDE" << both << QByteArray("SystemInfoTool=$bin/gone\n") << true << QStringList();
    QTest::newRow("a setting naming a file that may not be run: the message")
        << "KDE" << QStringList{"kinfocenter", "plain!"} << QByteArray("SystemInfoTool=$bin/plain\n") << true
        << QStringList();
    QTest::newRow("an empty setting leaves the desktop's tool")
        << "KDE" << both << QByteArray("SystemInfoTool=\n") << true << QStringList{"kinfocenter"};
    QTest::newRow("the tool does not start: the message")
        << "KDE" << both << QByteArray() << false << QStringList{"kinfocenter"};
}

void AboutWindowTest::startSysInfo() {
    QFETCH(QString, desktop);
    QFETCH(QStringList, installed);
    QFETCH(QByteArray, settings);
    QFETCH(bool, starts);
    QFETCH(QStringList, started);
    Machine machine;
    for (const QString& tool : installed) machine.Install(tool);
    // A row without settings leaves the file out altogether, which is a different case from the
    // row whose file holds an empty value.
    if (!settings.isEmpty()) machine.WriteSettings(settings);
    auto* about = new frmAbout(*messages_, machine.Services(desktop, starts));
    about->show();

    QTest::mouseClick(Control(about, "cmdSysInfo"), Qt::LeftButton);

    std::vector<ProgramCall> expected;
    // The first entry becomes a full path and the rest stay arguments: {"my-info", "--all"} is
    // expected as bin/my-info with the single argument --all.
    if (!started.isEmpty()) expected.push_back({machine.Path(QStringLiteral("bin/") + started[0]), started.mid(1)});
    // Comparing the whole list also rules out a second tool being tried after the first.
    QVERIFY(machine.Started == expected);
    if (started.isEmpty() || !starts) {
        QCOMPARE(messages_->Shown().size(), std::size_t{1});
        QCOMPARE(messages_->Shown()[0].Text, std::string("System Information Is Unavailable At This Time"));
        QCOMPARE(messages_->Shown()[0].Title, std::string("TabuloxLite"));
        QCOMPARE(messages_->Shown()[0].Buttons, MessageButtons::Ok);
    } else {
        QCOMPARE(messages_->Shown().size(), std::size_t{0});
    }
    QVERIFY(FindAboutWindow() == about && about->isVisible());
}

void AboutWindowTest::theMessageIsAModalBoxUnderTheApplicationTitle() {
    QtMessageBox messages;
    auto* about = new frmAbout(messages, NoTool());
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));

    QString title;
    QString text;
    QTimer answer;
    // The real box runs its own event loop inside the click below, so only something already
    // scheduled can answer it. The timer repeats because the box may not be up at the first tick;
    // until then the cast gives null and the tick does nothing.
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Title and text are copied before the click, as the box may no longer exist once it
            // is answered.
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(20);
    // Returns only after the box has been answered, so the timer must already be running by now.
    QTest::mouseClick(Control(about, "cmdSysInfo"), Qt::LeftButton);
    answer.stop();

    QCOMPARE(title, QStringLiteral("TabuloxLite"));
    QCOMPARE(text, QStringLiteral("System Information Is Unavailable At This Time"));
    QVERIFY(about->isVisible());
}

void AboutWindowTest::theAddressOpensANewMailMessage() {
    // Made before the window is used, so that no click in this test reaches a real mail program.
    MailCatcher mail;
    auto* about = new frmAbout(*messages_, NoTool());
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));

    QWidget* address = Control(about, "Label1");
    // A press that leaves the address before the release is no click.
    QTest::mousePress(address, Qt::LeftButton);
    QTest::mouseRelease(about, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(mail.Urls.size(), 0);

    QTest::mouseClick(address, Qt::LeftButton);
    QCOMPARE(mail.Urls, QList<QUrl>{QUrl(QStringLiteral("mailto:") + frmAbout::ContactAddress())});
    // The address must survive as the URL's path unchanged, with nothing in it taken for another
    // part of the URL.
    QCOMPARE(mail.Urls[0].path(), frmAbout::ContactAddress());
    QVERIFY(about->isVisible());
    // Results above 32 mean success, the convention of the Windows ShellExecute call.
    QVERIFY(about->StartURL(QStringLiteral("mailto:someone@example.org")) > 32);
    // The bracket of the IPv6 host is never closed, so the URL is invalid and the result is 0.
    QCOMPARE(about->StartURL(QStringLiteral("http://[::1")), 0);
}

void AboutWindowTest::theAddressIsALinkReachedAndOpenedFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    // The key travels as an int, a type QFETCH handles without registration, and is cast back to
    // Qt::Key where it is pressed.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void AboutWindowTest::theAddressIsALinkReachedAndOpenedFromTheKeyboard() {
    QFETCH(int, key);
    MailCatcher mail;
    auto* about = new frmAbout(*messages_, NoTool());
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // An exposed window need not be active, and the Tab keys below are sent to the focus widget,
    // so the test waits until OK really has the focus.
    about->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), Control(about, "cmdOK"));

    // OK, System Info, then the address; a click on it still does not take the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The focus widget is asked for again because the first Tab has moved it from OK to System
    // Info.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* address = Control(about, "Label1");
    QCOMPARE(QApplication::focusWidget(), address);
    // TabFocus leaves out ClickFocus, so a mouse click opens the link while the focus stays where
    // it was.
    QCOMPARE(address->focusPolicy(), Qt::TabFocus);
    QCOMPARE(QAccessible::queryAccessibleInterface(address)->role(), QAccessible::Link);
    QCOMPARE(QAccessible::queryAccessibleInterface(address)->text(QAccessible::Name), frmAbout::ContactAddress());

    QTest::keyClick(address, static_cast<Qt::Key>(key));
    QCOMPARE(mail.Urls, QList<QUrl>{QUrl(QStringLiteral("mailto:") + frmAbout::ContactAddress())});
    // The key opened the address, not the default button.
    QVERIFY(about->isVisible());
}

void AboutWindowTest::aScreenReaderSeesADialogWithNamedPictures() {
    frmAbout about(*messages_, NoTool());
    QCOMPARE(QAccessible::queryAccessibleInterface(&about)->role(), QAccessible::Dialog);
    QCOMPARE(QAccessible::queryAccessibleInterface(&about)->text(QAccessible::Name), QStringLiteral("About Tabulox"));
    // Pictures have no text of their own to read out, so each needs a name set for it. The first
    // entry spells out std::pair so that the list's type can be deduced; the others convert to it.
    for (const auto& [name, text] :
         {std::pair{"Image2", "Tabulox 2000"}, {"Image3", "Abacus"}, {"Image1", "Photograph"}}) {
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(Control(&about, name));
        QCOMPARE(picture->text(QAccessible::Name), QString::fromLatin1(text));
    }
}

void AboutWindowTest::aDrillGoesOnBehindTheWindowAndItsMessage() {
    DrillRig rig;
    // Uses the rig's message box and not messages_, because this box must let the rig's virtual
    // clock run while it is open.
    AboutOpener opener(rig.messages, NoTool());
    rig.run.NewGame();
    rig.AnswerAndTick(rig.RightAnswer());

    opener.Open();
    frmAbout* about = FindAboutWindow();
    QVERIFY(about != nullptr && about->isVisible());
    rig.AnswerAndTick(rig.RightAnswer());
    rig.AnswerAndTick("0");
    // One row for each of the three answers so far, the last two given with the About window open.
    QCOMPARE(rig.report.Rows().size(), std::size_t{3});

    // While the System Info message is open the problem timer goes on ticking.
    rig.messages.StayOpenFor(rig.clock, 3 * rig.problemTimer.Period());
    QTest::mouseClick(Control(about, "cmdSysInfo"), Qt::LeftButton);
    QCOMPARE(rig.messages.Shown().back().Text, std::string(frmAbout::kUnavailableText));
    QCOMPARE(rig.report.Rows().size(), std::size_t{6});
    QCOMPARE(rig.Fields().AskedCount, std::string("6"));
    QVERIFY(about->isVisible());
}

// Supplies main with a QApplication, which the widgets need. The classes with Q_OBJECT are defined
// in this source file and not in a header, so their generated code has to be included below.
QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
