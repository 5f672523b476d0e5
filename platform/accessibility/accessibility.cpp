#include "accessibility.h"

#include "accessibility_marks.h"
#include "accessible_status_bar.h"
#include "announcer.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFocusFrame>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tabulox {

namespace {

constexpr const char* kRoleProperty = "tabulox_accessibleRole";
constexpr const char* kHiddenProperty = "tabulox_accessibleHidden";
constexpr const char* kScaleProperty = "tabulox_accessibleValueScale";
constexpr const char* kPerPositionProperty = "tabulox_accessibleValuePerPosition";

bool Marked(const QObject* object, const char* property) { return object->property(property).isValid(); }

// The status bar a control was gathered into, if any.
QWidget* GatheringStatusBar(const QWidget* control) {
    return qobject_cast<QWidget*>(qvariant_cast<QObject*>(control->property(kGatheredProperty)));
}

// The children that assistive technology sees, in the toolkit's own order: the widgets that are
// not windows of their own, less the ones kept away from it and those gathered into a status bar,
// which are that status bar's children instead.
QList<QWidget*> VisibleChildren(const QWidget* widget) {
    QList<QWidget*> children;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || qobject_cast<QFocusFrame*>(child) || qobject_cast<QMenu*>(child)) continue;
        if (IsHiddenFromAssistiveTechnology(child) || GatheringStatusBar(child)) continue;
        children.append(child);
    }
    if (const auto* status = qobject_cast<const AccessibleStatusBar*>(widget))
        for (QProgressBar* bar : status->Gathered())
            if (bar && !IsHiddenFromAssistiveTechnology(bar)) children.append(bar);
    return children;
}

// A plain widget, or a window, with the role it was given and without the children kept away.
class PlainWidget final : public QAccessibleWidget {
public:
    PlainWidget(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    int childCount() const override { return static_cast<int>(VisibleChildren(widget()).size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = VisibleChildren(widget());
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
        return static_cast<int>(VisibleChildren(widget()).indexOf(static_cast<QWidget*>(child->object())));
    }

    // A label given another role, such as a link, is still named by the text it shows.
    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            if (const auto* label = qobject_cast<const QLabel*>(widget())) text = label->text();
        return text;
    }

    // A link is followed as the keyboard follows it: with Enter.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (role() == QAccessible::Link) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override {
        if (role() == QAccessible::Link && action == pressAction()) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(widget(), &press);
            QCoreApplication::sendEvent(widget(), &release);
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

class ScaledProgressBar final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ScaledProgressBar(QProgressBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    QVariant currentValue() const override { return Scaled(Bar()->value()); }
    void setCurrentValue(const QVariant& /*value*/) override {}
    QVariant maximumValue() const override { return Scaled(Bar()->maximum()); }
    QVariant minimumValue() const override { return Scaled(Bar()->minimum()); }
    QVariant minimumStepSize() const override { return 0.0; }

    QAccessibleInterface* parent() const override {
        if (QWidget* status = GatheringStatusBar(widget())) return QAccessible::queryAccessibleInterface(status);
        return QAccessibleWidget::parent();
    }

private:
    QProgressBar* Bar() const { return static_cast<QProgressBar*>(widget()); }
    QVariant Scaled(int value) const {
        const int scale = std::max(1, Bar()->property(kScaleProperty).toInt());
        return static_cast<double>(value) / scale;
    }
};

// A slider told in the quantity its positions stand for. A screen reader speaks the value with as
// many decimals as the smallest step has: a tenth.
class SliderInUnits final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderInUnits(QSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return InUnits(Slider()->value()); }
    void setCurrentValue(const QVariant& value) override {
        const double position = value.toDouble() / PerPosition();
        if (std::isfinite(position))
            Slider()->setValue(static_cast<int>(std::lround(std::clamp(
                position, static_cast<double>(Slider()->minimum()), static_cast<double>(Slider()->maximum())))));
    }
    QVariant maximumValue() const override { return InUnits(Slider()->maximum()); }
    QVariant minimumValue() const override { return InUnits(Slider()->minimum()); }
    QVariant minimumStepSize() const override { return 0.1; }

    // One step either way, as the arrow keys move it, and the press that Space is on it: the
    // keyboard's click, which its window takes as a click.
    QStringList actionNames() const override {
        return QStringList{pressAction(), increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(widget(), &press);
            QCoreApplication::sendEvent(widget(), &release);
        } else if (action == increaseAction()) {
            Slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else if (action == decreaseAction()) {
            Slider()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QSlider* Slider() const { return static_cast<QSlider*>(widget()); }
    double PerPosition() const { return Slider()->property(kPerPositionProperty).toDouble(); }
    QVariant InUnits(int position) const { return std::round(position * PerPosition() * 10.0) / 10.0; }
};

// Where an offset or a range from assistive technology lands in a text of `length` characters.
// Any client on the accessibility bus may send any offset, INT_MIN and INT_MAX among them: each is
// held within the text before it is used, and no sum or difference of two of them is taken before.
int HeldOffset(int offset, int length) { return std::clamp(offset, 0, length); }

struct Span {
    int Start = 0;
    int End = 0;
};

// A range from assistive technology: both ends held within the text, the end not before the
// start. An end of -1 means the end of the text, as the accessibility bus has it.
Span HeldRange(int start, int end, int length) {
    const int from = HeldOffset(start, length);
    const int to = end == -1 ? length : HeldOffset(end, length);
    return {from, std::max(from, to)};
}

bool IsSpace(QChar c) { return c.isSpace(); }
bool EndsSentence(QChar c) { return c == u'.' || c == u'!' || c == u'?'; }

// The pieces a one-line text falls into, end to end, for one kind of boundary: its characters (a
// pair of surrogates is one), its words each with the spaces after it, its sentences each with the
// spaces after its full stop, or the whole line. Spaces before the first word are a piece of their
// own. Worked out here, in one pass: the toolkit's own search for boundaries never returns for
// some offsets at the end of a text.
QList<Span> Pieces(const QString& text, QAccessible::TextBoundaryType kind) {
    QList<Span> pieces;
    const int length = static_cast<int>(text.size());
    if (length == 0) return pieces;
    switch (kind) {
        case QAccessible::CharBoundary:
            for (int i = 0; i < length;) {
                const int size =
                    text.at(i).isHighSurrogate() && i + 1 < length && text.at(i + 1).isLowSurrogate() ? 2 : 1;
                pieces.append({i, i + size});
                i += size;
            }
            return pieces;
        case QAccessible::WordBoundary: {
            int i = 0;
            while (i < length && IsSpace(text.at(i))) ++i;
            if (i > 0) pieces.append({0, i});
            while (i < length) {
                const int start = i;
                while (i < length && !IsSpace(text.at(i))) ++i;
                while (i < length && IsSpace(text.at(i))) ++i;
                pieces.append({start, i});
            }
            return pieces;
        }
        case QAccessible::SentenceBoundary: {
            int i = 0;
            while (i < length) {
                const int start = i;
                while (i < length && !EndsSentence(text.at(i))) ++i;
                while (i < length && EndsSentence(text.at(i))) ++i;
                while (i < length && IsSpace(text.at(i))) ++i;
                pieces.append({start, i});
            }
            return pieces;
        }
        case QAccessible::ParagraphBoundary:
        case QAccessible::LineBoundary:
        case QAccessible::NoBoundary: break;
    }
    pieces.append({0, length});
    return pieces;
}

// The piece that holds `offset`, as an index into `pieces`. The end of the text counts as within
// the last piece, except among characters: there is no character at the end.
qsizetype PieceAt(const QList<Span>& pieces, int offset, QAccessible::TextBoundaryType kind) {
    if (pieces.isEmpty()) return 0;
    if (offset >= pieces.last().End) return kind == QAccessible::CharBoundary ? pieces.size() : pieces.size() - 1;
    const auto found =
        std::find_if(pieces.cbegin(), pieces.cend(), [offset](const Span& piece) { return offset < piece.End; });
    return std::distance(pieces.cbegin(), found);
}

// The text of piece `index`, with its ends; none before the first or after the last, at the text's
// start or end.
QString PieceText(const QString& text, const QList<Span>& pieces, qsizetype index, int* start, int* end) {
    if (index < 0 || index >= pieces.size()) {
        *start = *end = index < 0 ? 0 : static_cast<int>(text.size());
        return {};
    }
    *start = pieces.at(index).Start;
    *end = pieces.at(index).End;
    return text.mid(*start, *end - *start);
}

// A one-line text box. The toolkit's own interface gives every character a text-attribute run of
// its own, empty at that; a screen reader that splits a line by its runs then speaks only the
// first character ("6" for "60"). Here the whole text is one run, as it has no attributes. Every
// offset a client sends is held within the text, and the pieces of text around an offset are
// found here too.
// Works around Qt 6.4's QAccessibleLineEdit::attributes(), which answers start = end = offset.
class LineEdit final : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit LineEdit(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface && !Edit()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : QString();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) {
            if (!Edit()->isReadOnly()) Edit()->setText(text);
            return;
        }
        QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        state.selectableText = true;
        state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        return state;
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Edit()->hasSelectedText()) return;
        *start = Edit()->selectionStart();
        *end = *start + static_cast<int>(Edit()->selectedText().size());
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) Edit()->deselect();
    }
    // A selection from its start to its end, the caret at the end: backwards when the end comes first.
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        const int from = HeldOffset(start, characterCount());
        const int to = end == -1 ? characterCount() : HeldOffset(end, characterCount());
        Edit()->setSelection(from, to - from);
    }

    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(HeldOffset(position, characterCount())); }

    QString text(int start, int end) const override {
        const QString shown = Shown();
        const Span range = HeldRange(start, end, static_cast<int>(shown.size()));
        return shown.mid(range.Start, range.End - range.Start);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
        return Around(offset, kind, -1, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
        return Around(offset, kind, 1, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
        return Around(offset, kind, 0, start, end);
    }

    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size()) return {};
        const QFontMetrics metrics = Edit()->fontMetrics();
        const QRect box = Edit()->contentsRect().marginsRemoved(Edit()->textMargins());
        const int left = metrics.horizontalAdvance(shown.left(offset));
        const QRect character(box.left() + left, box.center().y() - metrics.height() / 2,
                              metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return QRect(Edit()->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = Edit()->mapFromGlobal(point);
        return Edit()->rect().contains(local) ? Edit()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int start, int /*end*/) override {
        Edit()->setCursorPosition(HeldOffset(start, characterCount()));
    }

    QString attributes(int offset, int* start, int* end) const override {
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *start = *end = -1;
            return {};
        }
        *start = 0;
        *end = count;
        return {};
    }

    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (Edit()->isReadOnly()) return;
        QString edited = Edit()->text();
        const Span range = HeldRange(start, end, static_cast<int>(edited.size()));
        edited.replace(range.Start, range.End - range.Start, text);
        Edit()->setText(edited);
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    // A hidden password stays hidden.
    QString Shown() const { return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : QString(); }

    // The piece of text at `offset` (step 0), or the one before (-1) or after (+1) it. An offset
    // outside the text, from -1 down or past its end, finds nothing: empty, both ends -1.
    QString Around(int offset, QAccessible::TextBoundaryType kind, int step, int* start, int* end) const {
        const QString shown = Shown();
        if (offset < 0 || offset > shown.size()) {
            *start = *end = -1;
            return {};
        }
        const QList<Span> pieces = Pieces(shown, kind);
        return PieceText(shown, pieces, PieceAt(pieces, offset, kind) + step, start, end);
    }
};

// Its name is the text announced last; each showing makes a screen reader speak it.
// Stands in for QAccessibleAnnouncementEvent, which Qt has from 6.8: with that floor, send one.
class Notification final : public QAccessibleWidget {
public:
    explicit Notification(Announcer* line) : QAccessibleWidget(line, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* line = qobject_cast<Announcer*>(widget)) return new Notification(line);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return new LineEdit(edit);
    if (auto* bar = qobject_cast<QProgressBar*>(widget);
        bar && (Marked(bar, kScaleProperty) || GatheringStatusBar(bar)))
        return new ScaledProgressBar(bar);
    if (qobject_cast<AccessibleStatusBar*>(widget)) return new PlainWidget(widget, QAccessible::StatusBar);
    if (auto* slider = qobject_cast<QSlider*>(widget); slider && Marked(slider, kPerPositionProperty))
        return new SliderInUnits(slider);
    if (Marked(widget, kRoleProperty))
        return new PlainWidget(widget, static_cast<QAccessible::Role>(widget->property(kRoleProperty).toInt()));
    // A plain widget holds controls; some of them may be kept away from assistive technology.
    if (widget->metaObject() == &QWidget::staticMetaObject && !widget->objectName().startsWith(QLatin1String("qt_")))
        return new PlainWidget(widget, QAccessible::Client);
    return nullptr;
}

// The note for the next message box: it becomes the description of the box's default button,
// which a screen reader speaks after the button when the box opens with the focus on it.
class MessageNote final : public QObject {
public:
    explicit MessageNote(QObject* parent) : QObject(parent) {}

    void Set(const QString& note) {
        note_ = note;
        qApp->installEventFilter(this);
        // A box opens within the operation that asked for the note: by the next pass of the event
        // loop, the note has found its box or is no longer news.
        QTimer::singleShot(0, this, [this] { Forget(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                QPushButton* button = box->defaultButton();
                if (button) button->setAccessibleDescription(note_);
                Forget();
            }
        return false;
    }

private:
    void Forget() {
        note_.clear();
        qApp->removeEventFilter(this);
    }

    QString note_;
};

}  // namespace

void SetAccessibleValuePerPosition(QSlider* slider, double perPosition) {
    InstallAccessibility();
    slider->setProperty(kPerPositionProperty, perPosition);
    RemakeAccessibleInterface(slider);
}

void TellWithNextMessage(const QString& note) {
    // One for the application, gone with it.
    static QPointer<MessageNote> pending;
    if (!pending) pending = new MessageNote(QCoreApplication::instance());
    pending->Set(note);
}

void RemakeAccessibleInterface(QWidget* widget) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    static_cast<void>(installed);
}

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
    InstallAccessibility();
    widget->setProperty(kRoleProperty, static_cast<int>(role));
    RemakeAccessibleInterface(widget);
}

void SetHiddenFromAssistiveTechnology(QWidget* control, bool hidden) {
    InstallAccessibility();
    if (hidden == IsHiddenFromAssistiveTechnology(control)) return;
    control->setProperty(kHiddenProperty, hidden ? QVariant(true) : QVariant());
    // A label with a name of its own raises no name change when its text changes, so state
    // written into it many times a second stays off the accessibility bus. The name tells nothing
    // of what the label holds.
    if (qobject_cast<QLabel*>(control)) control->setAccessibleName(hidden ? control->objectName() : QString());
}

bool IsHiddenFromAssistiveTechnology(const QWidget* control) { return Marked(control, kHiddenProperty); }

void SetAccessibleValueScale(QProgressBar* bar, int scale) {
    InstallAccessibility();
    bar->setProperty(kScaleProperty, scale);
    RemakeAccessibleInterface(bar);
}

}  // namespace tabulox
