#include "report_window.h"

#include "design_colour.h"
#include "message_box.h"
#include "translations.h"
#include "window_placement.h"
#include "window_printer.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <span>
#include <vector>

namespace tabulox {

namespace {

constexpr FontDesign kTimes{"Times New Roman", 11.25, 400};
constexpr FontDesign kCourier{"Courier", 9.75, 400};

constexpr QSize kClientTwips{5490, 7920};
// Not centred: the client area's top-left corner goes here on the screen.
constexpr QPoint kClientPlaceTwips{450, 765};
constexpr QRect kToolbarTwips{0, 0, 5490, 420};

// Below the toolbar, which is built apart.
constexpr ControlDesign kDesign[] = {
    //: Before the percentage of right answers of the last finished drill.
    {"Label4", ControlKind::Label, 0, 480, 975, 255, kTimes, QT_TRANSLATE_NOOP("tabulox::Report1", "Score:")},
    {"lblscore", ControlKind::Label, 1080, 480, 1335, 375, kTimes, ""},
    //: A column heading: the problem asked, as 6*7.
    {"Label1", ControlKind::Label, 0, 840, 975, 255, kTimes, QT_TRANSLATE_NOOP("tabulox::Report1", "Problem")},
    //: A column heading: the right product of the problem.
    {"Label2", ControlKind::Label, 960, 840, 1575, 255, kTimes,
     QT_TRANSLATE_NOOP("tabulox::Report1", "Correct Answer")},
    //: A column heading over the learner's answer; it reaches over the verdict column beside it.
    {"Label3", ControlKind::Label, 2640, 840, 1695, 255, kTimes, QT_TRANSLATE_NOOP("tabulox::Report1", "Your Answer")},
    {"Text1", ControlKind::MultiLineTextBox, 0, 1200, 735, 6615, kCourier},
    {"Text2", ControlKind::MultiLineTextBox, 960, 1200, 735, 6615},
    {"Text3", ControlKind::MultiLineTextBox, 2640, 1200, 735, 6615},
    {"Text4", ControlKind::MultiLineTextBox, 3960, 1200, 975, 6615},
};

constexpr const char* kColumnNames[] = {"Text1", "Text2", "Text3", "Text4"};
// The drill's two verdicts as it logs them, in English (the drill marks them for translation).
constexpr const char* kVerdicts[] = {"Correct", "Incorrect"};
constexpr double kFontStepPoints = 0.25;

// The distance from one line of a column to the next, in pixels, for a font and what the column
// holds: a character the font lacks comes from a fallback font, whose line may be taller.
qreal LinePitch(const QFont& font, const QString& sample) {
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    document.setDefaultFont(font);
    document.setPlainText(sample);
    return document.documentLayout()->blockBoundingRect(document.firstBlock()).height();
}

// The largest size of a font, from its own down, whose line holding `sample` is no taller than `pitch`.
QFont WithLinePitch(QFont font, qreal pitch, const QString& sample) {
    for (qreal size = font.pointSizeF(); size > kFontStepPoints && LinePitch(font, sample) > pitch;
         size -= kFontStepPoints)
        font.setPointSizeF(size - kFontStepPoints);
    return font;
}

// The design's fonts gave every column the same line. The problem column's stand-in font is taller
// for its size than the others, and so are the fonts for the scripts the stand-ins lack (a verdict
// in Arabic or Chinese, Arabic-Indic digits): each such column goes down to the largest size whose
// line, holding what the column holds, is the design's, the numbers' in their own font. Row k of every column then lies
// on the same line, and a whole drill fits the column's height. At some sizes a column's line grows two pixels at a
// step and none of its sizes has the others' line: the others then go down a step too.
void ShareLinePitch(std::span<QPlainTextEdit* const> columns, std::span<const QString> samples) {
    constexpr int kMostSteps = 8;
    QFont other = columns[1]->font();
    std::vector<QFont> fonts(columns.size());
    for (int step = 0; step < kMostSteps; ++step) {
        // The design's line: its font's, holding the digits it was drawn with.
        const qreal pitch = LinePitch(other, QStringLiteral("0123456789"));
        bool shared = true;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            fonts[i] = WithLinePitch(i == 0 ? columns[0]->font() : other, pitch, samples[i]);
            shared = shared && LinePitch(fonts[i], samples[i]) == pitch;
        }
        if (shared) break;
        other.setPointSizeF(other.pointSizeF() - kFontStepPoints);
    }
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (fonts[i] != columns[i]->font()) columns[i]->setFont(fonts[i]);
}

// Adds one line to the end of a column, directly after whatever the column ends with.
void AppendLine(QPlainTextEdit& column, const QString& text) {
    QTextCursor end(column.document());
    end.movePosition(QTextCursor::End);
    // The text box turns the carriage return and line feed into one paragraph break.
    end.insertText(text + QStringLiteral("\r\n"));
}

}  // namespace

QString ColumnText(const QPlainTextEdit& column) {
    QString text = column.toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

Report1::Report1(MessageBox& messages, WindowPrinter& printer)
    : messages_(messages),
      printer_(printer),
      scale_(ScaleToFit(TwipsToPixels(kClientTwips) + QSize(0, MenuBarHeight(DesignFont(kDefaultFont))))),
      imlToolbarIcons_(DesignColour(kPictureMaskColour), scale_.Zoom()) {
    setObjectName(QStringLiteral("Report1"));
    setAttribute(Qt::WA_DeleteOnClose);
    // No taskbar button: the main window's "&Drill Report" is the way back to it.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(tr(kCaption));
    // The menu bar takes the design's default font, grown with the window.
    setFont(scale_.Font(kDefaultFont));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    BuildMenu();
    BuildToolbar();
    form_ = std::make_unique<Form>(client, kDesign, "tabulox::Report1", scale_);
    lblscore_ = form_->Control<QLabel>("lblscore");
    const QString columnNames[] = {tr("Problem"), tr("Correct Answer"), tr("Your Answer"),
                                   //: The report's fourth column, which has no heading on the screen.
                                   tr("Verdict")};
    for (int i = 0; i < 4; ++i) {
        columns_[i] = form_->Control<QPlainTextEdit>(kColumnNames[i]);
        // The rows come from the drill: an undo must not take one back.
        columns_[i]->setUndoRedoEnabled(false);
        // A column has no use for a tab character: Tab goes on to the next control.
        columns_[i]->setTabChangesFocus(true);
        columns_[i]->setAccessibleName(columnNames[i]);
    }
    // What each column holds: the problems and the numbers in the learner's digits, the verdicts
    // in the learner's words.
    const QString numbers = LearnerDigits(QStringLiteral("0123456789"));
    const QString samples[] = {numbers + QLatin1Char('*'), numbers, numbers,
                               tr(kVerdicts[0]) + QLatin1Char(' ') + tr(kVerdicts[1])};
    ShareLinePitch(columns_, samples);
    // The score is read from the keyboard too: Tab reaches it after the columns, and it is told
    // with its heading.
    NameScore();
    lblscore_->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    lblscore_->setFocusPolicy(Qt::TabFocus);
    setTabOrder(columns_[3], lblscore_);
    if (printButton_) setTabOrder(lblscore_, printButton_);
    // The first column has the focus when the window first shows, as it is first in the tab order.
    columns_[0]->setFocus(Qt::OtherFocusReason);
    client->installEventFilter(this);

    const QSize clientPixels = scale_.Pixels(kClientTwips);
    const int menuHeight = menuBar()->sizeHint().height();
    setGeometry(QRect(scale_.Pixels(kClientPlaceTwips) - QPoint(0, menuHeight), clientPixels + QSize(0, menuHeight)));
    KeepOnScreen(this);
}

Report1::~Report1() = default;

void Report1::BuildMenu() {
    //: The report window's only menu. It has no access key.
    QMenu* file = menuBar()->addMenu(tr("File"));
    file->setObjectName(QStringLiteral("File"));
    // A menu opens as a window of its own, which would take the desktop's font.
    file->setFont(font());
    //: Saves the report as a PDF file, after asking where; for a home without a printer.
    QAction* savePdf = file->addAction(tr("Save as PDF..."));
    savePdf->setObjectName(QStringLiteral("savePdf"));
    connect(savePdf, &QAction::triggered, this, &Report1::savePdf_Click);
    file->addSeparator();
    //: Closes the report window; the report is thrown away. It has no access key.
    QAction* close = file->addAction(tr("Close Report"));
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QAction::triggered, this, &Report1::close_Click);
}

void Report1::BuildToolbar() {
    const QString key = QString::fromLatin1(kPrintKey);
    imlToolbarIcons_.AddFile(key, QString::fromLatin1(kPrintPicture));

    // Part of the client area, as the design has it: hiding it leaves a blank strip and moves
    // nothing.
    toolbar1_ = new QToolBar(centralWidget());
    toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar1_->setMovable(false);
    toolbar1_->setFloatable(false);
    toolbar1_->setIconSize(scale_.Scaled(QSize(16, 16)));
    toolbar1_->setGeometry(scale_.Pixels(kToolbarTwips));
    // The toolbar keeps its own colour when the window's background changes.
    QPalette palette = toolbar1_->palette();
    palette.setColor(QPalette::Window, DesignColour(kSystemButtonFace));
    toolbar1_->setPalette(palette);
    toolbar1_->setAutoFillBackground(true);

    // The key identifies the button; the text is for the learner (a screen reader reads it).
    //: The toolbar button that prints the report.
    QAction* print = toolbar1_->addAction(imlToolbarIcons_.Icon(key), tr("Print"));
    print->setObjectName(key);
    print->setData(key);
    //: The tooltip of the toolbar button that prints the report.
    print->setToolTip(tr("Print"));
    printButton_ = toolbar1_->widgetForAction(print);
    if (printButton_) {
        printButton_->setObjectName(key);
        // Reached with Tab, pressed with Space or Enter; a click does not take the focus.
        printButton_->setFocusPolicy(Qt::TabFocus);
        printButton_->installEventFilter(this);
    }
    connect(toolbar1_, &QToolBar::actionTriggered, this, &Report1::Toolbar1_ButtonClick);
}

void Report1::ClearColumns() {
    for (QPlainTextEdit* column : columns_) column->clear();
}

void Report1::AppendRow(const ReportRow& row) {
    // Every number in the learner's digits, the answer too: one typed in ASCII digits (and 999,
    // an unanswered problem) shows in the digits of the columns beside it; one typed in the
    // learner's own digits stays as it is.
    AppendLine(*columns_[0], LearnerDigits(row.Problem));
    AppendLine(*columns_[1], LearnerDigits(row.CorrectAnswer));
    AppendLine(*columns_[2], LearnerDigits(row.YourAnswer));
    // The drill logs the verdict in English; the column shows it in the learner's language.
    AppendLine(*columns_[3], tr(row.Verdict.c_str()));
}

void Report1::SetScore(const std::string& score) {
    lblscore_->setText(LearnerDigits(score));
    NameScore();
}

void Report1::NameScore() {
    //: The report's score line as a screen reader tells it: "Score: 80".
    lblscore_->setAccessibleName(tr("Score: %1").arg(lblscore_->text()).trimmed());
}

void Report1::Toolbar1_ButtonClick(QAction* button) {
    if (button->data().toString() != QLatin1String(kPrintKey)) return;
    if (messages_.Show(kPrintQuestion, kPrintTitle, MessageButtons::OkCancel) != MessageAnswer::Ok) return;

    toolbar1_->hide();
    SetBackground(centralWidget(), kPrintBackground);
    const QString failure = printer_.Print(*centralWidget(), windowTitle());
    // A failed print leaves the window as a successful one does; nothing of the report is lost.
    toolbar1_->show();
    SetBackground(centralWidget(), kSystemActiveBorder);
    // No page came out: the same page can go into a file instead.
    if (!failure.isEmpty() &&
        messages_.Show(failure.toStdString(), {}, MessageButtons::OkSavePdf) == MessageAnswer::SavePdf)
        SaveAsPdf();
}

void Report1::savePdf_Click() { SaveAsPdf(); }

QString Report1::SuggestedPdfPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const QString name = QString::fromLatin1(kPdfNamePattern).arg(QDate::currentDate().toString(Qt::ISODate));
    return QDir(folder).filePath(name);
}

void Report1::SaveAsPdf() {
    // The desktop's own file dialog where it offers one (through its portal), Qt's own elsewhere.
    QFileDialog dialog(this, tr("Save Report as PDF"));
    dialog.setObjectName(QStringLiteral("savePdfDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    //: The kind of file in the Save as PDF dialog; the pattern in brackets stays as it is.
    dialog.setNameFilter(tr("PDF documents (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    const QString suggested = SuggestedPdfPath();
    dialog.setDirectory(QFileInfo(suggested).absolutePath());
    dialog.selectFile(suggested);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // The learner goes on in the report: the window manager may hand the keyboard to another of
    // the program's windows when the dialog goes.
    activateWindow();
    if (!chosen) return;
    const QString path = dialog.selectedFiles().constFirst();

    // The printer's page: without the toolbar, on white. The window then looks as it did.
    QWidget& client = *centralWidget();
    const bool ownPalette = client.testAttribute(Qt::WA_SetPalette);
    const QPalette palette = client.palette();
    const bool filled = client.autoFillBackground();
    toolbar1_->hide();
    SetBackground(&client, kPrintBackground);
    const QString failure = printer_.SavePdf(client, windowTitle(), path);
    toolbar1_->show();
    client.setPalette(ownPalette ? palette : QPalette());
    client.setAutoFillBackground(filled);
    if (failure.isEmpty()) return;
    // The box opens before the window manager has given the report the keyboard again, so it
    // cannot know to hand it back there.
    messages_.Show(failure.toStdString());
    activateWindow();
}

void Report1::close_Click() { close(); }

void Report1::closeEvent(QCloseEvent* event) {
    event->accept();
    emit Unloaded();
}

void Report1::keyPressEvent(QKeyEvent* event) {
    // As the close box.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool Report1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == printButton_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<QAbstractButton*>(printButton_.data())->click();
            return true;
        }
    }
    // The toolbar is aligned to the top edge: it spans the client area's width.
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        toolbar1_->resize(centralWidget()->width(), toolbar1_->height());
    return QMainWindow::eventFilter(watched, event);
}

ReportKeeper::ReportKeeper(MessageBox& messages, WindowPrinter& printer) : messages_(messages), printer_(printer) {}

ReportKeeper::~ReportKeeper() { delete window_.data(); }

Report1& ReportKeeper::Ensure() {
    if (!window_) {
        window_ = new Report1(messages_, printer_);
        // A closed window is gone at once for the drill, even before Qt deletes it: the next
        // row starts a new report.
        QObject::connect(window_, &Report1::Unloaded, window_, [this] { window_.clear(); });
    }
    return *window_;
}

void ReportKeeper::ClearColumns() { Ensure().ClearColumns(); }
void ReportKeeper::AppendRow(const ReportRow& row) { Ensure().AppendRow(row); }
void ReportKeeper::SetScore(const std::string& score) { Ensure().SetScore(score); }
void ReportKeeper::Show() { ShowInFront(Ensure()); }

}  // namespace tabulox
