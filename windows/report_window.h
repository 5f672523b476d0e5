// The drill report window: every graded problem of the current drill in four columns, the score
// of the last drill that ran to its end, and a toolbar button that prints the window; the File
// menu saves the same page as a PDF file, for a home without a printer.
//
// Report1 is the only holder of the report: its text boxes and its score label are the report,
// and closing the window discards it. The drill writes into it through ReportKeeper, which
// creates the window hidden at the first write and lets it go when the learner closes it.
#pragma once

#include "form.h"
#include "image_list.h"
#include "report_sink.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <string>

class QAction;
class QLabel;
class QPlainTextEdit;
class QToolBar;

namespace tabulox {

class MessageBox;
class WindowPrinter;

// A report column's text as the report keeps it: every line break a carriage return and line
// feed. The text box itself holds its lines as paragraphs, which have no line-end characters.
QString ColumnText(const QPlainTextEdit& column);

class Report1 final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Report1)

public:
    //: The report window's title.
    static constexpr const char* kCaption = QT_TR_NOOP("Report");
    // The key of the toolbar's one button, and of its picture in the image list.
    static constexpr const char* kPrintKey = "Print";
    static constexpr const char* kPrintPicture = ":/pictures/printer.png";
    // The picture's background, which the image list makes transparent (0x00C0C0C0).
    static constexpr std::uint32_t kPictureMaskColour = 0x00C0C0C0;
    static constexpr std::uint32_t kPrintBackground = 0x00FFFFFF;
    static constexpr const char* kPrintQuestion = QT_TRANSLATE_NOOP("tabulox::MessageBox", "Do you want to print?");
    //: The title of the question before the report is printed.
    static constexpr const char* kPrintTitle = QT_TRANSLATE_NOOP("tabulox::MessageBox", "Printing...");
    // The name Save as PDF suggests, with the day's date, in the Documents folder.
    static constexpr const char* kPdfNamePattern = "drill-report-%1.pdf";

    // Created hidden, at its design place and size, with empty columns and an empty score.
    Report1(MessageBox& messages, WindowPrinter& printer);
    ~Report1() override;

    void ClearColumns();
    void AppendRow(const ReportRow& row);
    void SetScore(const std::string& score);

    // The client area: everything below the menu bar, toolbar included. This is what prints.
    QWidget* ClientArea() const { return centralWidget(); }
    // Where Save as PDF suggests saving: the Documents folder (the home folder without one), and
    // the name with today's date.
    static QString SuggestedPdfPath();
    const ImageList& ToolbarIcons() const { return imlToolbarIcons_; }

signals:
    // The learner closed the window; it is deleted once control returns to the event loop.
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void BuildToolbar();
    void NameScore();
    void Toolbar1_ButtonClick(QAction* button);
    void savePdf_Click();
    void close_Click();
    // Asks where, then writes the printer's page into a PDF file there.
    void SaveAsPdf();

    MessageBox& messages_;
    WindowPrinter& printer_;
    // The design's zoom for this window: the program's, or less where the screen is too small.
    DesignScale scale_;
    ImageList imlToolbarIcons_;
    QToolBar* toolbar1_ = nullptr;
    QPointer<QWidget> printButton_;
    std::unique_ptr<Form> form_;
    QLabel* lblscore_ = nullptr;
    QPlainTextEdit* columns_[4] = {};
};

// Keeps the one drill report window: creates Report1 hidden at its first use by the drill, shows
// it on request, and lets it go when the learner closes it.
class ReportKeeper final : public ReportSink {
public:
    // Prints through `printer`, which must outlive the keeper.
    ReportKeeper(MessageBox& messages, WindowPrinter& printer);
    ~ReportKeeper() override;
    ReportKeeper(const ReportKeeper&) = delete;
    ReportKeeper& operator=(const ReportKeeper&) = delete;

    void ClearColumns() override;
    void AppendRow(const ReportRow& row) override;
    void SetScore(const std::string& score) override;

    // The main window's "&Drill Report" command.
    void Show();

    // The window, or nothing while there is no report.
    Report1* Window() const { return window_; }

private:
    Report1& Ensure();

    MessageBox& messages_;
    WindowPrinter& printer_;
    QPointer<Report1> window_;
};

}  // namespace tabulox
