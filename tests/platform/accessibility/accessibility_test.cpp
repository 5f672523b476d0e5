// A one-line text box as any client on the accessibility bus sees it: the pieces of text around
// every offset, for every kind of boundary, answered at once; offsets at the ends of int held
// within the text for reading, selecting and editing.
#include "accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace tabulox;

namespace {

// Ends the test program when a question to the interface has not returned in time: a question
// that never returns holds the thread that would report the failure.
class Deadline {
public:
    explicit Deadline(const char* what, std::chrono::seconds limit = std::chrono::seconds(10))
        : watcher_([this, what, limit] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fprintf(stderr, "FAIL: %s did not return within %lld s\n", what,
                               static_cast<long long>(limit.count()));
                  std::fflush(stderr);
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    ~Deadline() {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        watcher_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watcher_;
};

struct Piece {
    QString Text;
    int Start;
    int End;
};

bool operator==(const Piece& a, const Piece& b) { return a.Text == b.Text && a.Start == b.Start && a.End == b.End; }

char* toString(const Piece& piece) {
    return QTest::toString(QStringLiteral("'%1' [%2, %3)").arg(piece.Text).arg(piece.Start).arg(piece.End));
}

enum class Side { Before, At, After };

Piece Ask(QAccessibleTextInterface* text, Side side, int offset, QAccessible::TextBoundaryType kind) {
    Piece piece{{}, -2, -2};
    switch (side) {
        case Side::Before: piece.Text = text->textBeforeOffset(offset, kind, &piece.Start, &piece.End); break;
        case Side::At: piece.Text = text->textAtOffset(offset, kind, &piece.Start, &piece.End); break;
        case Side::After: piece.Text = text->textAfterOffset(offset, kind, &piece.Start, &piece.End); break;
    }
    return piece;
}

constexpr QAccessible::TextBoundaryType kKinds[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary,
};

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    QLineEdit* edit_ = nullptr;

    QAccessibleInterface* Interface() { return QAccessible::queryAccessibleInterface(edit_); }
    QAccessibleTextInterface* Text() { return Interface()->textInterface(); }
    QAccessibleEditableTextInterface* Editable() { return Interface()->editableTextInterface(); }

private slots:
    void initTestCase() { InstallAccessibility(); }
    void init() {
        edit_ = new QLineEdit;
        edit_->show();
    }
    void cleanup() {
        delete edit_;
        edit_ = nullptr;
    }

    // Every kind of boundary at every offset from -1 to one past the end: an answer at once; the
    // piece at an offset holds it (the end of the text belongs to the last piece), its text is
    // the text between its ends, and the pieces before and after it are its neighbours. Outside
    // the text there is no piece at all.
    void everyOffsetAndBoundaryIsAnsweredAtOnce_data() {
        QTest::addColumn<QString>("text");
        for (const char* text : {"", "12", "1 2", "999", " 7. 8!  9"}) QTest::newRow(text) << QString::fromLatin1(text);
    }
    void everyOffsetAndBoundaryIsAnsweredAtOnce() {
        QFETCH(QString, text);
        edit_->setText(text);
        QAccessibleTextInterface* box = Text();
        QVERIFY(box);
        const int length = static_cast<int>(text.size());
        const Deadline deadline("a question for the text around an offset");
        for (const QAccessible::TextBoundaryType kind : kKinds) {
            for (int offset = -1; offset <= length + 1; ++offset) {
                const QByteArray where = QByteArray::number(kind) + " at " + QByteArray::number(offset);
                const Piece at = Ask(box, Side::At, offset, kind);
                const Piece before = Ask(box, Side::Before, offset, kind);
                const Piece after = Ask(box, Side::After, offset, kind);
                if (offset < 0 || offset > length) {
                    for (const Piece& none : {at, before, after}) QCOMPARE(none, (Piece{{}, -1, -1}));
                    continue;
                }
                for (const Piece& piece : {at, before, after}) {
                    QVERIFY2(0 <= piece.Start && piece.Start <= piece.End && piece.End <= length, where);
                    QVERIFY2(piece.Text == text.mid(piece.Start, piece.End - piece.Start), where);
                }
                const bool charAtEnd = kind == QAccessible::CharBoundary && offset == length;
                if (length == 0 || charAtEnd) {
                    QCOMPARE(at, (Piece{{}, length, length}));
                } else {
                    QVERIFY2(at.Start <= offset && (offset < at.End || offset == length), where);
                    QVERIFY2(!at.Text.isEmpty(), where);
                }
                if (!at.Text.isEmpty() || charAtEnd) {
                    QVERIFY2(before.End == at.Start || (before.Text.isEmpty() && at.Start == 0), where);
                    QVERIFY2(after.Start == at.End || (after.Text.isEmpty() && at.End == length), where);
                }
            }
        }
    }

    // The pieces themselves: words keep the spaces after them, a sentence ends after its stop
    // and the spaces that follow, a line is the whole text.
    void piecesAreWordsSentencesAndLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("piece");
        QTest::addColumn<int>("start");
        const auto row = [](const char* name, const char* text, QAccessible::TextBoundaryType kind, Side side,
                            int offset, const char* piece, int start) {
            QTest::newRow(name) << QString::fromLatin1(text) << static_cast<int>(kind) << static_cast<int>(side)
                                << offset << QString::fromLatin1(piece) << start;
        };
        row("word at the end of 12", "12", QAccessible::WordBoundary, Side::At, 2, "12", 0);
        row("word at 12's start", "12", QAccessible::WordBoundary, Side::At, 0, "12", 0);
        row("first word of 1 2", "1 2", QAccessible::WordBoundary, Side::At, 1, "1 ", 0);
        row("second word of 1 2", "1 2", QAccessible::WordBoundary, Side::At, 3, "2", 2);
        row("word before the second", "1 2", QAccessible::WordBoundary, Side::Before, 2, "1 ", 0);
        row("word after the first", "1 2", QAccessible::WordBoundary, Side::After, 0, "2", 2);
        row("leading spaces", "  3", QAccessible::WordBoundary, Side::At, 1, "  ", 0);
        row("character", "999", QAccessible::CharBoundary, Side::At, 1, "9", 1);
        row("character before the end", "12", QAccessible::CharBoundary, Side::Before, 2, "2", 1);
        row("first sentence", "7. 8!  9", QAccessible::SentenceBoundary, Side::At, 1, "7. ", 0);
        row("second sentence", "7. 8!  9", QAccessible::SentenceBoundary, Side::After, 0, "8!  ", 3);
        row("last sentence at the end", "7. 8!  9", QAccessible::SentenceBoundary, Side::At, 8, "9", 7);
        row("line", "1 2", QAccessible::LineBoundary, Side::At, 3, "1 2", 0);
        row("nothing after the line", "1 2", QAccessible::LineBoundary, Side::After, 0, "", 3);
        row("nothing before the line", "1 2", QAccessible::LineBoundary, Side::Before, 3, "", 0);
    }
    void piecesAreWordsSentencesAndLines() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(int, side);
        QFETCH(int, offset);
        QFETCH(QString, piece);
        QFETCH(int, start);
        edit_->setText(text);
        const Deadline deadline("a question for the text around an offset");
        const Piece expected{piece, start, start + static_cast<int>(piece.size())};
        QCOMPARE(Ask(Text(), static_cast<Side>(side), offset, static_cast<QAccessible::TextBoundaryType>(kind)),
                 expected);
    }

    // Offsets at the ends of int are held within the text: a read, a selection, the caret and an
    // edit take the nearest end of the text; -1 as an end means the text's end.
    void extremeOffsetsAreHeldWithinTheText() {
        edit_->setText(QStringLiteral("123"));
        QAccessibleTextInterface* text = Text();
        QCOMPARE(text->text(INT_MIN, INT_MAX), QStringLiteral("123"));
        QCOMPARE(text->text(1, -1), QStringLiteral("23"));
        QCOMPARE(text->text(INT_MAX, INT_MIN), QString());
        QCOMPARE(text->text(2, INT_MIN), QString());
        QCOMPARE(text->characterRect(INT_MIN), QRect());
        QCOMPARE(text->characterRect(INT_MAX), QRect());

        text->setSelection(0, INT_MIN, INT_MAX);
        QCOMPARE(edit_->selectedText(), QStringLiteral("123"));
        text->setSelection(0, INT_MAX, INT_MIN);
        QCOMPARE(edit_->selectedText(), QStringLiteral("123"));
        QCOMPARE(edit_->cursorPosition(), 0);
        text->addSelection(INT_MAX, 1);
        QCOMPARE(edit_->selectedText(), QStringLiteral("23"));
        text->setCursorPosition(INT_MAX);
        QCOMPARE(edit_->cursorPosition(), 3);
        text->setCursorPosition(INT_MIN);
        QCOMPARE(edit_->cursorPosition(), 0);
        text->scrollToSubstring(INT_MAX, INT_MIN);
        QCOMPARE(edit_->cursorPosition(), 3);

        QAccessibleEditableTextInterface* editable = Editable();
        QVERIFY(editable);
        editable->deleteText(INT_MIN, 1);
        QCOMPARE(edit_->text(), QStringLiteral("23"));
        editable->insertText(INT_MAX, QStringLiteral("4"));
        QCOMPARE(edit_->text(), QStringLiteral("234"));
        editable->replaceText(INT_MAX, INT_MIN, QStringLiteral("5"));
        QCOMPARE(edit_->text(), QStringLiteral("2345"));
        editable->deleteText(1, INT_MAX);
        QCOMPARE(edit_->text(), QStringLiteral("2"));
        editable->deleteText(INT_MIN, INT_MAX);
        QCOMPARE(edit_->text(), QString());
        editable->insertText(INT_MIN, QStringLiteral("6"));
        QCOMPARE(edit_->text(), QStringLiteral("6"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
