// The windows in every language the program ships: each translation is complete and keeps the
// placeholders and access keys; the windows speak the language, Qt's own buttons too; under
// English every text is the design's own; and every translated text fits its control's design
// box at the design font, since nothing is laid out anew.
#include "translations.h"
#include "about_window.h"
#include "drill_rig.h"
#include "fonts.h"
#include "length_dialog.h"
#include "main_window.h"
#include "qt_message_box.h"
#include "report_window.h"
#include "splash_window.h"
#include "system_config_store.h"
#include "window_printer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

#ifndef TABULOX_TRANSLATIONS_DIR
#error "The build passes TABULOX_TRANSLATIONS_DIR, the folder of the .ts files"
#endif

using namespace tabulox;
using namespace tabulox::test;

namespace {

const QStringList kShipped = {QStringLiteral("de"), QStringLiteral("es"),    QStringLiteral("fr"),
                              QStringLiteral("it"), QStringLiteral("nl"),    QStringLiteral("pt_BR"),
                              QStringLiteral("ja"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW"),
                              QStringLiteral("ko")};

class NoPrinter final : public WindowPrinter {
public:
    QString Print(QWidget& /*clientArea*/, const QString& /*documentName*/) override { return {}; }
};

// Every window of the program, made while one language is installed.
struct Windows : DrillParts {
    Windows()
        : main(std::make_unique<Tabulox2K>(report, sound, messages)),
          report1(std::make_unique<Report1>(messages, printer)),
          length(std::make_unique<Length>(settings, messages)),
          about(std::make_unique<frmAbout>(messages, SystemConfigStore(QStringList{}))),
          splash(std::make_unique<frmSplash>(std::function<void()>())) {}

    QList<QWidget*> All() const { return {main.get(), report1.get(), length.get(), about.get(), splash.get()}; }

    NoPrinter printer;
    std::unique_ptr<Tabulox2K> main;
    std::unique_ptr<Report1> report1;
    std::unique_ptr<Length> length;
    std::unique_ptr<frmAbout> about;
    std::unique_ptr<frmSplash> splash;
};

template <typename T>
T* Control(QWidget* window, const char* name) {
    T* control = window->findChild<T*>(QString::fromLatin1(name));
    if (!control) qFatal("no control %s", name);
    return control;
}

QString MenuCaption(const QMenuBar* bar, const char* menu) {
    for (QAction* action : bar->actions())
        if (action->menu() && action->menu()->objectName() == QLatin1String(menu)) return action->text();
    return {};
}

QString ItemCaption(QWidget* window, const char* item) { return Control<QAction>(window, item)->text(); }

// The access key of a caption: the letter after a single "&", or none.
QChar AccessKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

QStringList Placeholders(const QString& text) {
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("%\\d")).globalMatch(text);
    while (it.hasNext()) found << it.next().captured();
    found.sort();
    return found;
}

// What a text needs of its control, and what the design box gives it, in pixels.
struct Fit {
    QString Control;
    QString Text;
    int NeededWidth = 0;
    int Width = 0;
    int NeededHeight = 0;
    int Height = 0;
    bool Fits() const { return NeededWidth <= Width && NeededHeight <= Height; }
};

QString WithoutAccessKey(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

// A label wraps its text where a line may break inside its box (at spaces, and between most
// characters of Chinese and Japanese, which have none): every piece between two such places must
// fit the width and the lines the height. A label that does not wrap needs the whole text on one line.
Fit LabelFit(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    const QString text = label->text();
    Fit fit{label->objectName(), text, 0, label->width(), 0, label->height()};
    if (!label->wordWrap()) {
        fit.NeededWidth = metrics.horizontalAdvance(text);
        fit.NeededHeight = metrics.height();
        return fit;
    }
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype start = 0, end = breaks.toNextBoundary(); end > 0; start = end, end = breaks.toNextBoundary())
        fit.NeededWidth = std::max(fit.NeededWidth, metrics.horizontalAdvance(text.mid(start, end - start).trimmed()));
    const QRect box = metrics.boundingRect(QRect(0, 0, label->width(), 100000), Qt::AlignLeft | Qt::TextWordWrap, text);
    fit.NeededHeight = box.height();
    return fit;
}

// A button's caption on one line inside the button's frame and margins, as the style lays it out.
Fit ButtonFit(const QPushButton* button) {
    const QFontMetrics metrics(button->font());
    const QStyle* style = button->style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int margins = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) + 2 * frame;
    const QString text = WithoutAccessKey(button->text());
    return {
        button->objectName(),        text, metrics.horizontalAdvance(text) + margins, button->width(), metrics.height(),
        button->height() - 2 * frame};
}

// A line of a report column inside the text box's frame and document margin.
Fit ColumnLineFit(const QPlainTextEdit* column, const QString& text) {
    const QFontMetrics metrics(column->font());
    const int margin = static_cast<int>(std::ceil(column->document()->documentMargin()));
    return {column->objectName(),
            text,
            metrics.horizontalAdvance(text) + 2 * margin,
            column->viewport()->width(),
            metrics.height(),
            column->viewport()->height()};
}

QList<Fit> Fits(const Windows& windows) {
    QList<Fit> fits;
    for (QWidget* window : windows.All()) {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            // The contact address is not translated; its label grows to the address's width.
            if (label->text().isEmpty() || (window == windows.about.get() && label->objectName() == "Label1")) continue;
            Fit fit = LabelFit(label);
            fit.Control = window->objectName() + QLatin1Char('.') + fit.Control;
            fits << fit;
        }
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            Fit fit = ButtonFit(button);
            fit.Control = window->objectName() + QLatin1Char('.') + fit.Control;
            fits << fit;
        }
    }
    // The verdicts the drill writes into the report's last column.
    const auto* verdicts = Control<QPlainTextEdit>(windows.report1.get(), "Text4");
    for (const char* verdict : {"Correct", "Incorrect"}) {
        Fit fit = ColumnLineFit(verdicts, Report1::tr(verdict));
        fit.Control = QStringLiteral("Report1.Text4");
        fits << fit;
    }
    return fits;
}

struct Messages {
    int Total = 0;
    int Translated = 0;
    QStringList Faults;
};

// Reads a .ts file: how many texts it holds, how many are translated, and what is wrong.
Messages ReadTs(const QString& path) {
    Messages result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Faults << QStringLiteral("cannot read %1").arg(path);
        return result;
    }
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
            continue;
        }
        if (xml.name() != QLatin1String("translation")) continue;
        ++result.Total;
        const bool unfinished = xml.attributes().hasAttribute(QStringLiteral("type"));
        const QString text = xml.readElementText();
        if (unfinished || text.isEmpty()) {
            result.Faults << QStringLiteral("untranslated: %1").arg(source);
            continue;
        }
        ++result.Translated;
        if (Placeholders(text) != Placeholders(source))
            result.Faults << QStringLiteral("placeholders differ: %1 -> %2").arg(source, text);
        if (AccessKey(source).isNull() != AccessKey(text).isNull())
            result.Faults << QStringLiteral("access key lost or added: %1 -> %2").arg(source, text);
        if (source.contains(QLatin1Char('\n')) != text.contains(QLatin1Char('\n')))
            result.Faults << QStringLiteral("line break lost or added: %1 -> %2").arg(source, text);
        // The program's name is never translated away; a translation may name it where the English
        // needs not ("À propos de Tabulox" for "About").
        if (text.count(QStringLiteral("Tabulox")) < source.count(QStringLiteral("Tabulox")))
            result.Faults << QStringLiteral("the program's name lost: %1 -> %2").arg(source, text);
    }
    if (xml.hasError()) result.Faults << QStringLiteral("%1: %2").arg(path, xml.errorString());
    return result;
}

// Answers the next message box with Cancel, after noting what it shows.
struct BoxReader {
    QString Text;
    QString Title;
    QStringList Buttons;
    void ArmCancel() {
        QTimer::singleShot(0, qApp, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            Text = box->text();
            Title = box->windowTitle();
            for (QAbstractButton* button : box->buttons()) Buttons << button->text();
            box->button(QMessageBox::Cancel)->click();
        });
    }
};

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    void theEnvironmentChoosesTheLanguage_data();
    void theEnvironmentChoosesTheLanguage();
    void everyLanguageIsShippedAndComplete_data();
    void everyLanguageIsShippedAndComplete();
    void underEnglishEveryTextIsTheDesignsOwn();
    void theWindowsSpeakTheLanguage_data();
    void theWindowsSpeakTheLanguage();
    void accessKeysStayUnique_data();
    void accessKeysStayUnique();
    void translatedTextsFitTheirBoxes_data();
    void translatedTextsFitTheirBoxes();
};

void TranslationsTest::theEnvironmentChoosesTheLanguage_data() {
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("systemLanguages");
    QTest::addColumn<QString>("chosen");
    const QStringList german{QStringLiteral("de-DE")};
    QTest::newRow("LANG=de_DE.UTF-8") << QStringList{"LANG=de_DE.UTF-8"} << german << "de";
    QTest::newRow("Brazilian Portuguese") << QStringList{"LANG=pt_BR.UTF-8"} << QStringList{"pt-BR"} << "pt_BR";
    QTest::newRow("a region falls back to its language")
        << QStringList{"LANG=fr_CA.UTF-8"} << QStringList{"fr-CA"} << "fr";
    QTest::newRow("Portugal's Portuguese has no translation")
        << QStringList{"LANG=pt_PT.UTF-8"} << QStringList{"pt-PT"} << "en";
    QTest::newRow("LANGUAGE lists a language without one first")
        << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=sv:nl"} << QStringList{"sv", "nl"} << "nl";
    QTest::newRow("English first wins over a translation")
        << QStringList{"LANG=en_GB.UTF-8", "LANGUAGE=en_GB:de"} << QStringList{"en-GB", "de"} << "en";
    QTest::newRow("LANG=C") << QStringList{"LANG=C"} << QStringList{"C"} << "en";
    QTest::newRow("LC_ALL=C overrides LANGUAGE")
        << QStringList{"LANG=de_DE.UTF-8", "LC_ALL=C", "LANGUAGE=de"} << german << "en";
    QTest::newRow("C.UTF-8 overrides LANGUAGE") << QStringList{"LANG=C.UTF-8", "LANGUAGE=de"} << german << "en";
    QTest::newRow("LC_MESSAGES before LANG")
        << QStringList{"LANG=C.UTF-8", "LC_MESSAGES=it_IT.UTF-8"} << QStringList{"it-IT"} << "it";
    QTest::newRow("nothing set") << QStringList{} << QStringList{} << "en";
}

void TranslationsTest::theEnvironmentChoosesTheLanguage() {
    QFETCH(QStringList, variables);
    QFETCH(QStringList, systemLanguages);
    QFETCH(QString, chosen);
    QProcessEnvironment environment;
    for (const QString& variable : variables) environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QCOMPARE(ChooseLanguage(LearnerLanguages(environment, systemLanguages), kShipped), chosen);
}

void TranslationsTest::everyLanguageIsShippedAndComplete_data() {
    QTest::addColumn<QString>("language");
    for (const QString& language : kShipped) QTest::newRow(qPrintable(language)) << language;
}

void TranslationsTest::everyLanguageIsShippedAndComplete() {
    QFETCH(QString, language);
    QVERIFY2(Translations::Available().contains(language), "built into the program");
    const Messages messages = ReadTs(QStringLiteral(TABULOX_TRANSLATIONS_DIR "/tabulox_%1.ts").arg(language));
    QVERIFY2(messages.Faults.isEmpty(), qPrintable(messages.Faults.join(QLatin1Char('\n'))));
    QVERIFY(messages.Total > 50);
    QCOMPARE(messages.Translated, messages.Total);
    qInfo("%s: %d of %d texts translated", qPrintable(language), messages.Translated, messages.Total);
    const Translations translations(language);
    QVERIFY(translations.Installed());
}

void TranslationsTest::underEnglishEveryTextIsTheDesignsOwn() {
    const Translations english(QStringLiteral("en"));
    QVERIFY(!english.Installed());
    const Windows windows;
    QWidget* main = windows.main.get();
    QCOMPARE(main->windowTitle(), QStringLiteral("Tabulox 2000 - Multiplication - Timed Drill"));
    QCOMPARE(Control<QLabel>(main, "Label12")->text(), QStringLiteral("Percentage Correct"));
    QCOMPARE(Control<QLabel>(main, "Label9")->text(), QStringLiteral("Number of Incorrect Problems"));
    QCOMPARE(Control<QLabel>(main, "Label7")->text(), QStringLiteral("Number of Correct Problems"));
    const QMenuBar* bar = windows.main->menuBar();
    QCOMPARE(MenuCaption(bar, "File"), QStringLiteral("&File"));
    QCOMPARE(MenuCaption(bar, "Options"), QStringLiteral("&Options"));
    QCOMPARE(MenuCaption(bar, "reporm"), QStringLiteral("&Report"));
    QCOMPARE(MenuCaption(bar, "Help"), QStringLiteral("&Help"));
    QCOMPARE(ItemCaption(main, "Start"), QStringLiteral("&New Game"));
    QCOMPARE(ItemCaption(main, "Stop"), QStringLiteral("&Stop"));
    QCOMPARE(ItemCaption(main, "Exit"), QStringLiteral("Close Program"));
    QCOMPARE(ItemCaption(main, "setLength"), QStringLiteral("&Set Speed"));
    QCOMPARE(ItemCaption(main, "Report"), QStringLiteral("&Drill Report"));
    QCOMPARE(ItemCaption(main, "About"), QStringLiteral("&About"));

    QWidget* report = windows.report1.get();
    QCOMPARE(report->windowTitle(), QStringLiteral("Report"));
    for (const auto& [name, text] : {std::pair{"Label4", "Score:"}, std::pair{"Label1", "Problem"},
                                     std::pair{"Label2", "Correct Answer"}, std::pair{"Label3", "Your Answer"}})
        QCOMPARE(Control<QLabel>(report, name)->text(), QString::fromLatin1(text));
    QCOMPARE(MenuCaption(windows.report1->menuBar(), "File"), QStringLiteral("File"));
    QCOMPARE(ItemCaption(report, "close"), QStringLiteral("Close Report"));
    QCOMPARE(Control<QAction>(report, "Print")->toolTip(), QStringLiteral("Print"));
    windows.report1->AppendRow({"6*7", "42", "41", "Incorrect"});
    QCOMPARE(ColumnText(*Control<QPlainTextEdit>(report, "Text4")), QStringLiteral("Incorrect\r\n"));

    QWidget* length = windows.length.get();
    QCOMPARE(length->windowTitle(), QStringLiteral("Length of Drill"));
    for (const auto& [name, text] :
         {std::pair{"Label1", "Length of Drill"}, std::pair{"Label2", "Seconds"},
          std::pair{"Label5", "Interval between Problems"}, std::pair{"Label15", "Fast"}, std::pair{"Label14", "Slow"}})
        QCOMPARE(Control<QLabel>(length, name)->text(), QString::fromLatin1(text));
    QCOMPARE(Control<QPushButton>(length, "Command4")->text(), QStringLiteral("OK"));

    QWidget* about = windows.about.get();
    QCOMPARE(about->windowTitle(), QStringLiteral("About Tabulox"));
    QCOMPARE(Control<QLabel>(about, "lblVersion")->text(), QStringLiteral("Version 2.2.0"));
    QCOMPARE(Control<QLabel>(about, "lblDisclaimer")->text(),
             QStringLiteral("Written by Edda Marrowby\nLarchmere Softworks, 2000"));
    QCOMPARE(Control<QPushButton>(about, "cmdOK")->text(), QStringLiteral("OK"));
    QCOMPARE(Control<QPushButton>(about, "cmdSysInfo")->text(), QStringLiteral("&System Info..."));

    QWidget* splash = windows.splash.get();
    QCOMPARE(Control<QLabel>(splash, "lblDescription")->text(),
             QStringLiteral("This  Program is designed to help teach recognition of numbers, addition, subtraction, "
                            "multiplication, and division.  If you have any questions about this program or would "
                            "like to know more about our offerings e-mail me.  "));
    QCOMPARE(Control<QLabel>(splash, "lblVersion")->text(), QStringLiteral("Version 2.2.0"));
    QCOMPARE(Control<QLabel>(splash, "Label2")->text(), QStringLiteral("Lite"));

    // The messages, through the real message box.
    QtMessageBox box;
    BoxReader reader;
    reader.ArmCancel();
    QCOMPARE(box.Show(Report1::kPrintQuestion, Report1::kPrintTitle, MessageButtons::OkCancel), MessageAnswer::Cancel);
    QCOMPARE(reader.Text, QStringLiteral("Do you want to print?"));
    QCOMPARE(reader.Title, QStringLiteral("Printing..."));
    QVERIFY2(reader.Buttons.contains(QStringLiteral("Cancel")), qPrintable(reader.Buttons.join(',')));
}

void TranslationsTest::theWindowsSpeakTheLanguage_data() { everyLanguageIsShippedAndComplete_data(); }

void TranslationsTest::theWindowsSpeakTheLanguage() {
    QFETCH(QString, language);
    const Translations translations(language);
    QVERIFY(translations.Installed());
    const Windows windows;

    // A few texts of every window, and the program's name kept in them.
    const QStringList english = {QStringLiteral("Tabulox 2000 - Multiplication - Timed Drill"),
                                 QStringLiteral("Number of Correct Problems"),
                                 QStringLiteral("&New Game"),
                                 QStringLiteral("Correct Answer"),
                                 QStringLiteral("Interval between Problems"),
                                 QStringLiteral("&System Info..."),
                                 QStringLiteral("Written by Edda Marrowby and published by Larchmere Softworks.")};
    const QStringList shown = {windows.main->windowTitle(),
                               Control<QLabel>(windows.main.get(), "Label7")->text(),
                               ItemCaption(windows.main.get(), "Start"),
                               Control<QLabel>(windows.report1.get(), "Label2")->text(),
                               Control<QLabel>(windows.length.get(), "Label5")->text(),
                               Control<QPushButton>(windows.about.get(), "cmdSysInfo")->text(),
                               Control<QLabel>(windows.splash.get(), "lblDisclaimer")->text()};
    for (qsizetype i = 0; i < english.size(); ++i) {
        QVERIFY2(!shown[i].isEmpty(), qPrintable(english[i]));
        QVERIFY2(shown[i] != english[i], qPrintable(QStringLiteral("still English: ") + shown[i]));
    }
    QVERIFY(windows.main->windowTitle().startsWith(QStringLiteral("Tabulox 2000")));
    QVERIFY(windows.about->windowTitle().contains(QStringLiteral("Tabulox")));
    QVERIFY(Control<QLabel>(windows.splash.get(), "lblDisclaimer")->text().contains(QStringLiteral("Edda Marrowby")));
    QCOMPARE(Control<QLabel>(windows.splash.get(), "Label2")->text(), QStringLiteral("Lite"));

    // The drill's verdicts land in the report in the language; the counts stay ASCII digits.
    windows.report1->AppendRow({"6*7", "42", "41", "Incorrect"});
    const QString verdict = ColumnText(*Control<QPlainTextEdit>(windows.report1.get(), "Text4"));
    QVERIFY2(verdict != QStringLiteral("Incorrect\r\n") && verdict.endsWith(QStringLiteral("\r\n")),
             qPrintable(verdict));
    QCOMPARE(ColumnText(*Control<QPlainTextEdit>(windows.report1.get(), "Text1")), QStringLiteral("6*7\r\n"));

    // What a screen reader speaks in a drill is in the language too: the problem, the verdict with
    // the next problem, that the drill stopped, and the progress bar's name.
    auto* announcer = Control<QLabel>(windows.main.get(), "announcer");
    Control<QAction>(windows.main.get(), "Start")->trigger();
    const QString problem = announcer->text();
    QVERIFY2(problem.contains(QRegularExpression(QStringLiteral("^[0-9]+ \\S+ [0-9]+$"))) &&
                 !problem.contains(QStringLiteral(" times ")),
             qPrintable(problem));
    windows.main->Run().ProblemTick();
    const QString graded = announcer->text();
    const QString next = Control<QLabel>(windows.main.get(), "Label1")->text();
    QVERIFY2(graded.contains(QRegularExpression(QStringLiteral("^\\S+ ") + next + QStringLiteral(" \\S+ [0-9]+$"))) &&
                 !graded.startsWith(QStringLiteral("Wrong ")),
             qPrintable(graded));
    Control<QAction>(windows.main.get(), "Stop")->trigger();
    QVERIFY2(!announcer->text().isEmpty() && announcer->text() != QStringLiteral("Drill stopped"),
             qPrintable(announcer->text()));
    const QString timeUsed = Control<QWidget>(windows.main.get(), "ProgressBar1")->accessibleName();
    QVERIFY2(!timeUsed.isEmpty() && timeUsed != QStringLiteral("Time used"), qPrintable(timeUsed));

    // The messages and Qt's own buttons in the language too.
    QtMessageBox box;
    BoxReader reader;
    reader.ArmCancel();
    QCOMPARE(box.Show(Report1::kPrintQuestion, Report1::kPrintTitle, MessageButtons::OkCancel), MessageAnswer::Cancel);
    QVERIFY2(reader.Text != QStringLiteral("Do you want to print?"), qPrintable(reader.Text));
    QVERIFY2(!reader.Text.isEmpty(), "the question is shown");
    QVERIFY2(!reader.Buttons.contains(QStringLiteral("Cancel")), qPrintable(reader.Buttons.join(',')));
    QCOMPARE(reader.Buttons.size(), 2);
    reader = {};
    QTimer::singleShot(0, qApp, [&reader] {
        if (auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            reader.Text = open->text();
            open->button(QMessageBox::Ok)->click();
        }
    });
    box.Show(DrillRun::kTimeUpText);
    QVERIFY2(reader.Text != QStringLiteral("Time is up") && !reader.Text.isEmpty(), qPrintable(reader.Text));
}

void TranslationsTest::accessKeysStayUnique_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << QStringLiteral("en");
    for (const QString& language : kShipped) QTest::newRow(qPrintable(language)) << language;
}

void TranslationsTest::accessKeysStayUnique() {
    QFETCH(QString, language);
    const Translations translations(language);
    const Windows windows;
    // Within the menu bar, and within each of its menus, an access key leads to one place only.
    QList<QList<QString>> groups;
    QList<QString> bar;
    for (QAction* menu : windows.main->menuBar()->actions()) {
        bar << menu->text();
        QList<QString> items;
        for (QAction* item : menu->menu()->actions()) items << item->text();
        groups << items;
    }
    groups << bar;
    for (const QList<QString>& group : groups) {
        QSet<QChar> keys;
        for (const QString& caption : group) {
            const QChar key = AccessKey(caption);
            if (key.isNull()) continue;
            QVERIFY2(!keys.contains(key), qPrintable(QStringLiteral("access key of %1 taken").arg(caption)));
            keys.insert(key);
        }
    }
    QVERIFY(!AccessKey(Control<QPushButton>(windows.about.get(), "cmdSysInfo")->text()).isNull());
}

void TranslationsTest::translatedTextsFitTheirBoxes_data() { accessKeysStayUnique_data(); }

void TranslationsTest::translatedTextsFitTheirBoxes() {
    QFETCH(QString, language);
    const Translations translations(language);
    const Windows windows;
    for (QWidget* window : windows.All()) window->show();
    QStringList faults;
    const QList<Fit> fits = Fits(windows);
    for (const Fit& fit : fits) {
        if (qEnvironmentVariableIsSet("TABULOX_SHOW_FITS"))
            qInfo("%s %s: %d/%d x %d/%d %s", qPrintable(language), qPrintable(fit.Control), fit.NeededWidth, fit.Width,
                  fit.NeededHeight, fit.Height, qPrintable(fit.Text));
        if (!fit.Fits())
            faults << QStringLiteral("%1 \"%2\" needs %3 x %4 pixels, its box is %5 x %6")
                          .arg(fit.Control, fit.Text)
                          .arg(fit.NeededWidth)
                          .arg(fit.NeededHeight)
                          .arg(fit.Width)
                          .arg(fit.Height);
    }
    QVERIFY(fits.size() > 20);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    // The length dialog's title is not held to the label's box: it is the whole phrase, of which
    // the label before the length box may be a short form ("Durée de l'exercice" over "Durée").
    const QString title = windows.length->windowTitle();
    const QString label = Control<QLabel>(windows.length.get(), "Label1")->text();
    QVERIFY2(title.contains(label), qPrintable(QStringLiteral("\"%1\" under \"%2\"").arg(label, title)));
    // It names both the length and the drill: the cut titles were one word ("Durée", "Duur").
    // Chinese writes its words without spaces between them ("练习时间"): there a title of one
    // word is one or two characters.
    const bool unspaced = !title.isEmpty() && title.at(0).script() == QChar::Script_Han;
    QVERIFY2(unspaced ? title.size() >= 3 : title.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 2,
             qPrintable(QStringLiteral("a cut title: ") + title));

    // A message box is wide enough for its title as a desktop's frame draws it: in bold, beside
    // the frame's buttons (the window's menu, minimise, maximise, close).
    for (const char* titleSource : {"", DrillRun::kPerfectTitle, Report1::kPrintTitle}) {
        QString shown;
        int width = 0;
        QTimer::singleShot(0, qApp, [&] {
            if (auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = open->windowTitle();
                width = open->width();
                open->button(QMessageBox::Ok)->click();
            }
        });
        QtMessageBox().Show(DrillRun::kTimeUpText, titleSource);
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int needed = metrics.horizontalAdvance(shown) + 4 * metrics.height();
        QVERIFY2(
            !shown.isEmpty() && width >= needed,
            qPrintable(
                QStringLiteral("the box for \"%1\" is %2 px, its title needs %3").arg(shown).arg(width).arg(needed)));
    }
}

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
