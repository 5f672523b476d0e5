// The windows in every language the program ships: each translation is complete and keeps the
// placeholders and access keys; the windows speak the language, Qt's own buttons too; under
// English every text is the design's own; and every translated text fits its control's room at
// the design font, since nothing is laid out anew: the design box, and for a label the free rows
// beneath it that the form gave its descenders.
#include "translations.h"
#include "about_window.h"
#include "drill_rig.h"
#include "fonts.h"
#include "label_text.h"
#include "length_dialog.h"
#include "main_window.h"
#include "number_text.h"
#include "qt_message_box.h"
#include "qt_timer.h"
#include "report_window.h"
#include "splash_window.h"
#include "window_printer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextLayout>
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

const QStringList kShipped = {
    QStringLiteral("de"),    QStringLiteral("es"),    QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("nl"),
    QStringLiteral("pt_BR"), QStringLiteral("ru"),    QStringLiteral("uk"), QStringLiteral("pl"), QStringLiteral("cs"),
    QStringLiteral("sk"),    QStringLiteral("bg"),    QStringLiteral("da"), QStringLiteral("fi"), QStringLiteral("hu"),
    QStringLiteral("tr"),    QStringLiteral("lv"),    QStringLiteral("nn"), QStringLiteral("ca"), QStringLiteral("hr"),
    QStringLiteral("gd"),    QStringLiteral("ar"),    QStringLiteral("he"), QStringLiteral("fa"), QStringLiteral("ja"),
    QStringLiteral("zh_CN"), QStringLiteral("zh_TW"), QStringLiteral("ko")};

class NoPrinter final : public WindowPrinter {
public:
    QString Print(QWidget& /*clientArea*/, const QString& /*documentName*/) override { return {}; }
    QString SavePdf(QWidget& /*clientArea*/, const QString& /*documentName*/, const QString& /*path*/) override {
        return {};
    }
};

// Every window of the program, made while one language is installed.
struct Windows : DrillParts {
    Windows()
        : main(std::make_unique<Tabulox2K>(report, sound, messages)),
          report1(std::make_unique<Report1>(messages, printer)),
          length(std::make_unique<Length>(settings, messages)),
          about(std::make_unique<frmAbout>(messages)),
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

// What a text needs of its control, and what the control's room gives it, in pixels: its box as
// it stands in the window, a label's with the rows beneath it the form gave its ink.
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

// The design font alone, without the fonts for the scripts it lacks: the lines the design's boxes
// were drawn for.
QFont DesignFontAlone(QFont font) {
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// How far down from the top of its box the ink of a text reaches, in the fonts it is drawn in,
// wrapped at `width` (0: on one line). A fallback font for a script the design font lacks may set
// the line lower or draw below it; its own line may be taller still, but what lies below the ink is
// space, which the box may cut.
int InkBottom(const QFont& font, const QString& text, int width = 0) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width > 0 ? width : 1e6);
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();
    // The outline of each glyph where it stands. Not a glyph run's box: that is its font's whole
    // line, ascent to descent, which lies well below the ink of Chinese and Korean characters
    // (WenQuanYi Micro Hei's line ends 2 px below them) and above an Arabic descender's.
    qreal ink = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QPainterPath outline = run.rawFont().pathForGlyph(glyphs[i]);
            if (!outline.isEmpty()) ink = std::max(ink, outline.boundingRect().translated(positions[i]).bottom());
        }
    }
    // To the nearest pixel: a glyph may reach a fraction into the next row, where its ink is too
    // faint to show.
    return qRound(ink);
}

// The height a one-line text needs of a box it is drawn in from the top: the design font's line,
// and room for the ink of every character.
int LineHeight(const QFont& font, const QString& text) {
    return std::max(QFontMetrics(DesignFontAlone(font)).height(), InkBottom(font, text));
}

// The width a label's text has on its line: its box, up to the next control beside it on the
// side the text runs to, and the window's edge. A control may stand over the end of the box (the
// report's "Problem" heading is 65 px wide and the next heading starts at 64 px), and a caption
// beside it needs a space between the two, or they read as one word ("UzdevumsPareizā atbilde").
// A control the label stands on, as wide as the label or wider, leaves it its box.
int RoomOnItsLine(const QLabel* label) {
    const QRect box = label->geometry();
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    const bool runsRight = !(align & Qt::AlignRight);
    const bool runsLeft = !(align & Qt::AlignLeft);
    const int space = QFontMetrics(label->font()).horizontalAdvance(QLatin1Char(' '));
    int left = box.left();
    int right = box.right() + 1;
    if (const QWidget* parent = label->parentWidget()) {
        if (runsLeft) left = std::max(left, 0);
        if (runsRight) right = std::min(right, parent->width());
    }
    for (const QObject* object : label->parent()->children()) {
        const auto* other = qobject_cast<const QWidget*>(object);
        if (!other || other == label || !other->isVisibleTo(label->window())) continue;
        const QRect beside = other->geometry();
        if (beside.bottom() < box.top() || beside.top() > box.bottom()) continue;
        const auto* caption = qobject_cast<const QLabel*>(other);
        const int gap = caption && !caption->text().isEmpty() ? space : 0;
        if (runsRight && beside.left() > box.left() && beside.right() > box.right())
            right = std::min(right, beside.left() - gap);
        if (runsLeft && beside.right() < box.right() && beside.left() < box.left())
            left = std::max(left, beside.right() + 1 + gap);
    }
    return std::max(right - left, 0);
}

// A label wraps its text where a line may break inside its box (at spaces, and between most
// characters of Chinese and Japanese, which have none): every piece between two such places must
// fit the width and the lines the height. A label that does not wrap needs the whole text on one line.
Fit LabelFit(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    const QString text = label->text();
    Fit fit{label->objectName(), text, 0, RoomOnItsLine(label), 0, label->height()};
    if (!label->wordWrap()) {
        fit.NeededWidth = metrics.horizontalAdvance(text);
        fit.NeededHeight = LineHeight(label->font(), text);
        return fit;
    }
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype start = 0, end = breaks.toNextBoundary(); end > 0; start = end, end = breaks.toNextBoundary())
        fit.NeededWidth = std::max(fit.NeededWidth, metrics.horizontalAdvance(text.mid(start, end - start).trimmed()));
    const QRect box = QFontMetrics(DesignFontAlone(label->font()))
                          .boundingRect(QRect(0, 0, label->width(), 100000), Qt::AlignLeft | Qt::TextWordWrap, text);
    fit.NeededHeight = std::max(box.height(), InkBottom(label->font(), text, label->width()));
    return fit;
}

// A button's caption on one line inside the button's frame and margins, as the style lays it out.
Fit ButtonFit(const QPushButton* button) {
    const QFontMetrics metrics(button->font());
    const QStyle* style = button->style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int margins = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) + 2 * frame;
    const QString text = WithoutAccessKey(button->text());
    return {button->objectName(),
            text,
            metrics.horizontalAdvance(text) + margins,
            button->width(),
            LineHeight(button->font(), text),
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

// The texts of a translation: its one text, or each plural form of a text with a count.
QStringList TranslationForms(QXmlStreamReader& xml) {
    QStringList forms;
    QString text;
    bool numerus = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            text += xml.text();
        } else if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("numerusform")) {
            numerus = true;
            forms << xml.readElementText();
        } else if (token == QXmlStreamReader::EndElement) {
            break;
        }
    }
    if (!numerus) forms << text;
    return forms;
}

// What every text of a translation keeps of its source.
void CheckTranslation(const QString& source, const QString& text, QStringList& faults) {
    if (Placeholders(text) != Placeholders(source))
        faults << QStringLiteral("placeholders differ: %1 -> %2").arg(source, text);
    if (AccessKey(source).isNull() != AccessKey(text).isNull())
        faults << QStringLiteral("access key lost or added: %1 -> %2").arg(source, text);
    if (source.contains(QLatin1Char('\n')) != text.contains(QLatin1Char('\n')))
        faults << QStringLiteral("line break lost or added: %1 -> %2").arg(source, text);
    // The program's name is never translated away; a translation may name it where the English
    // needs not ("À propos de Tabulox" for "About").
    if (text.count(QStringLiteral("Tabulox")) < source.count(QStringLiteral("Tabulox")))
        faults << QStringLiteral("the program's name lost: %1 -> %2").arg(source, text);
}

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
        const QStringList forms = TranslationForms(xml);
        if (unfinished || forms.isEmpty() || forms.contains(QString())) {
            result.Faults << QStringLiteral("untranslated: %1").arg(source);
            continue;
        }
        ++result.Translated;
        for (const QString& text : forms) CheckTranslation(source, text, result.Faults);
    }
    if (xml.hasError()) result.Faults << QStringLiteral("%1: %2").arg(path, xml.errorString());
    return result;
}

// The font substitutes for the language now installed, as the program installs them once at start.
// Qt keeps every font it has made with the fallbacks of its time; a change to the font database
// makes it forget them, so the next language's texts are laid out with its own fallbacks.
void UseFontsOfTheLanguage() {
    InstallFontSubstitutes();
    const int added =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    if (added < 0 || !QFontDatabase::removeApplicationFont(added)) qFatal("the font database did not change");
}

// Every translated text of a .ts file.
QStringList TranslatedTexts(const QString& path) {
    QStringList texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("translation"))
            texts << TranslationForms(xml);
    return texts;
}

// The families of the fonts a text is drawn in, and whether any character of it has no glyph.
struct Drawn {
    QStringList Families;
    bool Missing = false;
};

Drawn DrawnIn(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    Drawn drawn;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        drawn.Families << run.rawFont().familyName();
        // Glyph 0 is the font's box for a character it lacks.
        if (run.glyphIndexes().contains(0)) drawn.Missing = true;
    }
    return drawn;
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
    void cleanup() { UseFontsOfTheLanguage(); }

    void theEnvironmentChoosesTheLanguage_data();
    void theEnvironmentChoosesTheLanguage();
    void everyLanguageIsShippedAndComplete_data();
    void everyLanguageIsShippedAndComplete();
    void theBuiltListIsWhatIsBuiltIn();
    void underEnglishEveryTextIsTheDesignsOwn();
    void theWindowsSpeakTheLanguage_data();
    void theWindowsSpeakTheLanguage();
    void accessKeysStayUnique_data();
    void accessKeysStayUnique();
    void translatedTextsFitTheirBoxes_data();
    void translatedTextsFitTheirBoxes();
    void everyTextHasItsGlyphs_data();
    void everyTextHasItsGlyphs();
    void eachLanguageIsWrittenInItsDirectionAndDigits_data();
    void eachLanguageIsWrittenInItsDirectionAndDigits();
    void captionsBreakOnlyWhereTheLanguageBreaks_data();
    void captionsBreakOnlyWhereTheLanguageBreaks();
    void countsTakeTheLanguagesPluralForms_data();
    void countsTakeTheLanguagesPluralForms();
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

// The program takes its languages from the list the build makes; it must name exactly the files
// built in, and those are the languages shipped.
void TranslationsTest::theBuiltListIsWhatIsBuiltIn() {
    QStringList inResources;
    for (const QString& file : QDir(QStringLiteral(":/i18n")).entryList(QDir::Files))
        inResources << file.section(QLatin1Char('.'), 0, 0).mid(qsizetype(qstrlen("tabulox_")));
    QStringList built = Translations::Available();
    QStringList shipped = kShipped;
    inResources.sort();
    built.sort();
    shipped.sort();
    QCOMPARE(built, inResources);
    QCOMPARE(built, shipped);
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
    // The names are kept on one line.
    QCOMPARE(Control<QLabel>(about, "lblDisclaimer")->text(),
             QStringLiteral("Written by Edda\u00A0Marrowby\nLarchmere\u00A0Softworks, 2000"));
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
    // A language written right to left has every window, menu and message box mirrored.
    const bool rightToLeft = QLocale(language).textDirection() == Qt::RightToLeft;
    for (QWidget* window : windows.All()) QCOMPARE(window->isRightToLeft(), rightToLeft);
    QCOMPARE(QMessageBox().isRightToLeft(), rightToLeft);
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
    QVERIFY(
        Control<QLabel>(windows.splash.get(), "lblDisclaimer")->text().contains(QStringLiteral("Edda\u00A0Marrowby")));
    QCOMPARE(Control<QLabel>(windows.splash.get(), "Label2")->text(), QStringLiteral("Lite"));

    // The drill's verdicts land in the report in the language; the problem in the learner's digits.
    windows.report1->AppendRow({"6*7", "42", "41", "Incorrect"});
    const QString verdict = ColumnText(*Control<QPlainTextEdit>(windows.report1.get(), "Text4"));
    QVERIFY2(verdict != QStringLiteral("Incorrect\r\n") && verdict.endsWith(QStringLiteral("\r\n")),
             qPrintable(verdict));
    QCOMPARE(ColumnText(*Control<QPlainTextEdit>(windows.report1.get(), "Text1")),
             LearnerDigits(QStringLiteral("6*7")) + QStringLiteral("\r\n"));

    // What a screen reader speaks in a drill is in the language too: the problem, the verdict with
    // the next problem, that the drill stopped, and the progress bar's name.
    auto* announcer = Control<QLabel>(windows.main.get(), "announcer");
    Control<QAction>(windows.main.get(), "Start")->trigger();
    const QString problem = announcer->text();
    // The word for "times" between the factors, or its suffix on the first ("6-szor 7").
    QVERIFY2(problem.contains(QRegularExpression(QStringLiteral("^[0-9]+(-\\S+| \\S+) [0-9]+$"))) &&
                 !problem.contains(QStringLiteral(" times ")),
             qPrintable(problem));
    if (language == QLatin1String("hu"))
        QVERIFY2(problem.contains(QRegularExpression(QStringLiteral("^[0-9]+-sz[oeö]r [0-9]+$"))), qPrintable(problem));
    windows.main->Run().ProblemTick();
    const QString graded = announcer->text();
    // The card shows the learner's digits; what is spoken keeps ASCII digits, which every voice reads.
    const QString next =
        QString::fromStdString(AsciiDigits(Control<QLabel>(windows.main.get(), "Label1")->text().toStdString()));
    QVERIFY2(graded.contains(
                 QRegularExpression(QStringLiteral("^\\S+ ") + next + QStringLiteral("(-\\S+| \\S+) [0-9]+$"))) &&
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
    // A message's numbers in the learner's digits, as the length box above it shows them.
    reader = {};
    QTimer::singleShot(0, qApp, [&reader] {
        if (auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            reader.Text = open->text();
            open->button(QMessageBox::Ok)->click();
        }
    });
    box.Show(Length::kTooLongText);
    QVERIFY2(reader.Text.contains(LearnerDigits(QStringLiteral("60"))), qPrintable(reader.Text));
    // The start-up window's and About's version too.
    QCOMPARE(Control<QLabel>(windows.splash.get(), "lblVersion")->text(),
             AsLabelShowsIt(LearnerDigits(frmSplash::tr(frmSplash::kVersion))));
    QCOMPARE(Control<QLabel>(windows.about.get(), "lblVersion")->text(),
             AsLabelShowsIt(LearnerDigits(frmAbout::tr(frmAbout::kVersion))));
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
    // Measured in the fonts the program draws the language in.
    UseFontsOfTheLanguage();
    const Windows windows;
    for (QWidget* window : windows.All()) window->show();
    QStringList faults;
    const QList<Fit> fits = Fits(windows);
    for (const Fit& fit : fits) {
        if (qEnvironmentVariableIsSet("TABULOX_SHOW_FITS"))
            qInfo("%s %s: %d/%d x %d/%d %s", qPrintable(language), qPrintable(fit.Control), fit.NeededWidth, fit.Width,
                  fit.NeededHeight, fit.Height, qPrintable(fit.Text));
        if (!fit.Fits())
            faults << QStringLiteral("%1 \"%2\" needs %3 x %4 pixels, its room is %5 x %6")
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
    // Without the word joiners that keep a Japanese word on one line.
    const QString label = Control<QLabel>(windows.length.get(), "Label1")->text().remove(QChar(0x2060));
    // Where the short form leads the label, it may start with a capital ("Ilgums" of "Vingrinājuma ilgums").
    QVERIFY2(title.contains(label, Qt::CaseInsensitive),
             qPrintable(QStringLiteral("\"%1\" under \"%2\"").arg(label, title)));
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

void TranslationsTest::everyTextHasItsGlyphs_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("hanFamily");  // the font of Chinese characters, where it matters
    const QDir folder(QStringLiteral(TABULOX_TRANSLATIONS_DIR));
    for (const QString& file : folder.entryList({QStringLiteral("tabulox_*.ts")}, QDir::Files)) {
        const QString language = file.mid(8).section(QLatin1Char('.'), 0, 0);
        QTest::newRow(qPrintable(file)) << language << TranslatedTexts(folder.filePath(file)) << QString();
    }
    // The scripts the fallback fonts are for, whether or not a translation into them is there.
    QTest::newRow("Arabic") << "ar"
                            << QStringList{"\u0639\u062F\u062F \u0627\u0644\u0645\u0633\u0627\u0626\u0644 \u0664\u0662"}
                            << QString();
    QTest::newRow("Persian") << "fa" << QStringList{"\u067E\u0686\u0698\u06AF\u06CC \u06F4\u06F2"} << QString();
    QTest::newRow("Hebrew") << "he" << QStringList{"\u05EA\u05E8\u05D2\u05D9\u05DC \u05D7\u05D3\u05E9"} << QString();
    QTest::newRow("Japanese") << "ja" << QStringList{"\u65B0\u3057\u3044\u30B2\u30FC\u30E0 \u6B63\u89E3"}
                              << "IPAGothic";
    QTest::newRow("Chinese") << "zh_CN" << QStringList{"\u65B0\u6E38\u620F \u6B63\u786E\u7684\u9898"}
                             << "WenQuanYi Micro Hei";
    QTest::newRow("Chinese, traditional")
        << "zh_TW" << QStringList{"\u65B0\u904A\u6232 \u6B63\u78BA"} << "WenQuanYi Micro Hei";
    QTest::newRow("Korean") << "ko" << QStringList{"\uC0C8 \uAC8C\uC784 \uC815\uB2F5"} << "WenQuanYi Micro Hei";
}

// Every text shows in every design font without a missing character's box, on screen and on
// paper alike (the printed page embeds the same fonts), and the characters Chinese and Japanese
// share take the forms of the program's language.
void TranslationsTest::everyTextHasItsGlyphs() {
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QFETCH(QString, hanFamily);
    QVERIFY(!texts.isEmpty());
    const WritingConventions conventions(language, QLocale(language));
    UseFontsOfTheLanguage();
    QStringList faults;
    for (const char* family : {"MS Sans Serif", "Times New Roman", "Courier", "Rockwell Extra Bold"}) {
        const QFont font(QString::fromLatin1(family), 12);
        for (const QString& text : texts) {
            const Drawn drawn = DrawnIn(text, font);
            if (drawn.Missing) faults << QStringLiteral("%1 in %2 (%3)").arg(text, family, drawn.Families.join(u','));
            if (!hanFamily.isEmpty() && !drawn.Families.contains(hanFamily))
                faults << QStringLiteral("%1 in %2 not in %3 (%4)")
                              .arg(text, family, hanFamily, drawn.Families.join(u','));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TranslationsTest::eachLanguageIsWrittenInItsDirectionAndDigits_data() {
    QTest::addColumn<QStringList>("environment");  // the languages the environment asks for
    QTest::addColumn<QString>("language");         // the translation chosen
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QString>("digits");  // 0123456789 as the windows show it
    const QString western = QStringLiteral("0123456789");
    const QString arabicIndic = QStringLiteral("\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669");
    const QString persian = QStringLiteral("\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9");
    QTest::newRow("Arabic, Egypt") << QStringList{"ar-EG", "ar"} << "ar" << true << arabicIndic;
    QTest::newRow("Arabic, Saudi Arabia") << QStringList{"ar-SA", "ar"} << "ar" << true << arabicIndic;
    QTest::newRow("Arabic, Morocco") << QStringList{"ar-MA", "ar"} << "ar" << true << western;
    QTest::newRow("Arabic, Algeria") << QStringList{"ar-DZ", "ar"} << "ar" << true << western;
    QTest::newRow("Arabic, Tunisia") << QStringList{"ar-TN", "ar"} << "ar" << true << western;
    QTest::newRow("Persian") << QStringList{"fa-IR", "fa"} << "fa" << true << persian;
    QTest::newRow("Hebrew") << QStringList{"he-IL", "he"} << "he" << true << western;
    QTest::newRow("Japanese") << QStringList{"ja-JP", "ja"} << "ja" << false << western;
    // Another of the learner's languages before the chosen one gives it no digits.
    QTest::newRow("German before Persian") << QStringList{"de-DE", "fa-IR"} << "fa" << true << persian;
}

// The conventions a translation brings, set as the program sets them; with them the windows are
// mirrored, the numbers shown in the learner's digits, and the answers typed in them graded.
void TranslationsTest::eachLanguageIsWrittenInItsDirectionAndDigits() {
    QFETCH(QStringList, environment);
    QFETCH(QString, language);
    QFETCH(bool, rightToLeft);
    QFETCH(QString, digits);
    {
        const WritingConventions conventions(language, LearnerLocale(environment, language));
        QCOMPARE(QGuiApplication::isRightToLeft(), rightToLeft);
        QCOMPARE(LearnerDigits(QStringLiteral("0123456789")), digits);
        QCOMPARE(LearnerDigits(QStringLiteral("6*7 = 42%")),
                 QStringLiteral("%1*%2 = %3%4%").arg(digits[6], digits[7], digits[4], digits[2]));

        const Windows windows;
        for (QWidget* window : windows.All()) QCOMPARE(window->isRightToLeft(), rightToLeft);
        QCOMPARE(QMessageBox().isRightToLeft(), rightToLeft);

        // The main window shows its numbers in the learner's digits and grades an answer typed in
        // them; the report keeps the answer as typed.
        const auto number = [&](const QString& shown) {
            int value = 0;
            for (const QChar c : shown) {
                if (!digits.contains(c)) return -1;
                value = value * 10 + int(digits.indexOf(c));
            }
            return value;
        };
        windows.main->findChild<QtTimer*>(QStringLiteral("Timer1"))->SetPeriod(300);
        windows.main->show();
        windows.main->findChild<QAction*>(QStringLiteral("Start"))->trigger();
        const QString first = Control<QLabel>(windows.main.get(), "Label1")->text();
        const QString second = Control<QLabel>(windows.main.get(), "Label2")->text();
        QVERIFY2(number(first) >= 0 && number(second) >= 0, qPrintable(first + QLatin1Char(' ') + second));
        const QString product = LearnerDigits(QString::number(number(first) * number(second)));
        Control<QLineEdit>(windows.main.get(), "Text1")->setText(product);
        QTRY_COMPARE(Control<QLabel>(windows.main.get(), "Label6")->text(), QString(digits[1]));
        QCOMPARE(Control<QLabel>(windows.main.get(), "Label11")->text(), LearnerDigits(QStringLiteral("100")));
        QCOMPARE(QString::fromStdString(windows.report.Rows().at(0).YourAnswer), product);
        windows.main->findChild<QAction*>(QStringLiteral("Stop"))->trigger();

        windows.report1->AppendRow({"6*7", "42", "\u0664\u06F2", "Correct"});
        const auto column = [&](const char* name) {
            return Control<QPlainTextEdit>(windows.report1.get(), name)->toPlainText();
        };
        QCOMPARE(column("Text1"), LearnerDigits(QStringLiteral("6*7\n")));
        QCOMPARE(column("Text2"), LearnerDigits(QStringLiteral("42\n")));
        QCOMPARE(column("Text3"), QStringLiteral("\u0664\u06F2\n"));
        // An answer typed in ASCII digits, and the 999 of one left unanswered, in the learner's.
        windows.report1->AppendRow({"6*8", "48", "999", "Incorrect"});
        QCOMPARE(column("Text3"), QStringLiteral("\u0664\u06F2\n") + LearnerDigits(QStringLiteral("999\n")));
    }
    QVERIFY(!QGuiApplication::isRightToLeft());
    QCOMPARE(LearnerDigits(QStringLiteral("42")), QStringLiteral("42"));
}

void TranslationsTest::captionsBreakOnlyWhereTheLanguageBreaks_data() { accessKeysStayUnique_data(); }

// Where the labels may break their lines: never inside the publisher's or the author's name, and
// in Japanese only at the spaces between its words and after its commas and stops.
void TranslationsTest::captionsBreakOnlyWhereTheLanguageBreaks() {
    QFETCH(QString, language);
    const Translations translations(language);
    const Windows windows;
    const QString names[] = {QStringLiteral("Larchmere\u00A0Softworks"), QStringLiteral("Edda\u00A0Marrowby")};
    int namesSeen = 0;
    int japaneseBreaks = 0;
    for (QWidget* window : windows.All()) {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            const QString text = label->text();
            QList<qsizetype> breaks;
            QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
            for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary())
                breaks << at;
            for (const QString& name : names) {
                for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
                    ++namesSeen;
                    for (const qsizetype b : breaks)
                        QVERIFY2(b <= at || b >= at + name.size(), qPrintable(label->objectName() + ": " + text));
                }
            }
            if (language != QLatin1String("ja")) continue;
            for (const qsizetype b : breaks) {
                const QChar before = text[b - 1];
                QVERIFY2(before.isSpace() || QStringLiteral("、。").contains(before),
                         qPrintable(QStringLiteral("%1 breaks after \"%2\"").arg(label->objectName(), text.left(b))));
                ++japaneseBreaks;
            }
        }
    }
    // The start-up window and About name them both.
    QVERIFY(namesSeen >= 3);
    if (language == QLatin1String("ja")) QVERIFY(japaneseBreaks > 10);
}

void TranslationsTest::countsTakeTheLanguagesPluralForms_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("said");
    // What a screen reader says after "Time is up": a language whose words after a number
    // change with it, each form where the number asks for it (Slavic 1, 2-4 and 5 with 21, 22
    // and 11, Arabic's six, Gaelic's 11 and 12 like 1 and 2, French's 0 like 1).
    QTest::newRow("en 1") << "en" << 1 << 1 << "1 right, 1 wrong";
    QTest::newRow("en 0, 5") << "en" << 0 << 5 << "0 right, 5 wrong";
    QTest::newRow("it 1, 3") << "it" << 1 << 3 << "1 risposta giusta, 3 risposte sbagliate";
    QTest::newRow("pt_BR 1, 2") << "pt_BR" << 1 << 2 << "1 acerto, 2 erros";
    QTest::newRow("da 1, 2") << "da" << 1 << 2 << "1 rigtig, 2 forkerte";
    QTest::newRow("nn 1, 2") << "nn" << 1 << 2 << "1 rett, 2 feil";
    QTest::newRow("fr 0, 0") << "fr" << 0 << 0 << "0 bonne réponse, 0 erreur";
    QTest::newRow("uk 1, 1") << "uk" << 1 << 1 << "1 правильно, 1 помилка";
    QTest::newRow("uk 22, 3") << "uk" << 22 << 3 << "22 правильно, 3 помилки";
    QTest::newRow("uk 11, 5") << "uk" << 11 << 5 << "11 правильно, 5 помилок";
    QTest::newRow("uk 0, 21") << "uk" << 0 << 21 << "0 правильно, 21 помилка";
    QTest::newRow("he 1, 2") << "he" << 1 << 2 << "תשובה נכונה אחת, 2 תשובות שגויות";
    QTest::newRow("ar 2, 3") << "ar" << 2 << 3 << "إجابتان صحيحتان، 3 إجابات خاطئة";
    QTest::newRow("ar 11, 100") << "ar" << 11 << 100 << "11 إجابة صحيحة، 100 إجابة خاطئة";
    QTest::newRow("ko 2, 1") << "ko" << 2 << 1 << "2문제 맞히고 1문제 틀렸어요";
}

void TranslationsTest::countsTakeTheLanguagesPluralForms() {
    QFETCH(QString, language);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(QString, said);
    const Translations translations(language);
    const QString rightWords = QCoreApplication::translate("tabulox::Tabulox2K", "%n right", "answers", right);
    const QString wrongWords = QCoreApplication::translate("tabulox::Tabulox2K", "%n wrong", "answers", wrong);
    QCOMPARE(QCoreApplication::translate("tabulox::Tabulox2K", "%1, %2", "right and wrong answers")
                 .arg(rightWords, wrongWords),
             said);
}

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
