#include "accessibility.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFocusFrame>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QVariant>

#include <algorithm>

namespace tabulox {

namespace {

constexpr const char* kRoleProperty = "tabulox_accessibleRole";
constexpr const char* kHiddenProperty = "tabulox_accessibleHidden";
constexpr const char* kScaleProperty = "tabulox_accessibleValueScale";

bool Marked(const QObject* object, const char* property) { return object->property(property).isValid(); }

// Drops the interface the toolkit may already have made for a control, so that the next question
// makes it anew, as marked. While assistive technology listens, a control's first text already
// makes one.
void Remake(QWidget* widget) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// The children that assistive technology sees, in the toolkit's own order: the widgets that are
// not windows of their own, less the ones kept away from it.
QList<QWidget*> VisibleChildren(const QWidget* widget) {
    QList<QWidget*> children;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || qobject_cast<QFocusFrame*>(child) || qobject_cast<QMenu*>(child)) continue;
        if (IsHiddenFromAssistiveTechnology(child)) continue;
        children.append(child);
    }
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

private:
    QProgressBar* Bar() const { return static_cast<QProgressBar*>(widget()); }
    QVariant Scaled(int value) const {
        const int scale = std::max(1, Bar()->property(kScaleProperty).toInt());
        return static_cast<double>(value) / scale;
    }
};

// A one-line text box. The toolkit's own interface gives every character a text-attribute run of
// its own, empty at that; a screen reader that splits a line by its runs then speaks only the
// first character ("6" for "60"). Here the whole text is one run, as it has no attributes.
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
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        Edit()->setSelection(start, end - start);
    }

    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }

    QString text(int start, int end) const override { return Shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }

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
    void scrollToSubstring(int start, int /*end*/) override { Edit()->setCursorPosition(start); }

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
        edited.replace(start, end - start, text);
        Edit()->setText(edited);
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    // A hidden password stays hidden.
    QString Shown() const { return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : QString(); }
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
    if (auto* bar = qobject_cast<QProgressBar*>(widget); bar && Marked(bar, kScaleProperty))
        return new ScaledProgressBar(bar);
    if (Marked(widget, kRoleProperty))
        return new PlainWidget(widget, static_cast<QAccessible::Role>(widget->property(kRoleProperty).toInt()));
    // A plain widget holds controls; some of them may be kept away from assistive technology.
    if (widget->metaObject() == &QWidget::staticMetaObject && !widget->objectName().startsWith(QLatin1String("qt_")))
        return new PlainWidget(widget, QAccessible::Client);
    return nullptr;
}

}  // namespace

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
    Remake(widget);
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
    Remake(bar);
}

Announcer::Announcer(QWidget* parent) : QLabel(parent) {
    InstallAccessibility();
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    // Out of view until the first announcement: a screen reader would speak an empty one.
    hide();
}

Announcer::~Announcer() = default;

void Announcer::Announce(const QString& text) {
    // A screen reader speaks a notification when it comes into view; a change of its text alone
    // goes unspoken.
    hide();
    setText(text);
    show();
}

void Announcer::paintEvent(QPaintEvent* /*event*/) {}

}  // namespace tabulox
