#include "form.h"

#include "accessibility.h"
#include "design_colour.h"
#include "design_line.h"
#include "design_progress_bar.h"
#include "design_shape.h"
#include "label_text.h"
#include "readable_colour.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tabulox {

namespace {

QString Caption(const ControlDesign& d, const char* context) {
    if (!context || !*d.Caption) return QString::fromUtf8(d.Caption);
    return QCoreApplication::translate(context, d.Caption);
}

// A box's edge drawn over it in ink where the style's own edge would not show; while the box has
// the keyboard, in the theme's highlight, or the nearest shade of it that shows.
class DesignEdge final : public QWidget {
public:
    DesignEdge(QColor beneath, int width, QWidget* box)
        : QWidget(box),
          ink_(InkOn(beneath, QApplication::palette())),
          focus_(ReadableShade(QApplication::palette().color(QPalette::Highlight), beneath, kFocusContrast)),
          width_(width) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(box->rect());
        SetHiddenFromAssistiveTechnology(this, true);
        box->installEventFilter(this);
        raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setPen(
            QPen(parentWidget()->hasFocus() ? focus_ : ink_, width_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const qreal inset = width_ / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }

private:
    static constexpr double kFocusContrast = 3.0;
    QColor ink_;
    QColor focus_;
    int width_;
};

// Whether a box stands out from what lies beneath it as the style draws it: its inside does, or
// its outermost two pixels do along most of every side (corners left aside, for rounded ones).
bool EdgeShows(QWidget* box, const QColor& beneath) {
    const QImage image = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    if (width < 8 || height < 8) return true;
    // Away from the middle, where a button's caption lies.
    if (ContrastRatio(image.pixelColor(std::min(8, width / 4), height / 2), beneath) >= kEdgeContrast) return true;
    const auto sideShows = [&](int length, auto pixel) {
        int shown = 0;
        int counted = 0;
        for (int i = length / 5; i < length - length / 5; ++i, ++counted)
            if (std::max(ContrastRatio(pixel(i, 0), beneath), ContrastRatio(pixel(i, 1), beneath)) >= kEdgeContrast)
                ++shown;
        return shown * 4 >= counted * 3;
    };
    return sideShows(width, [&](int i, int depth) { return image.pixelColor(i, depth); }) &&
           sideShows(width, [&](int i, int depth) { return image.pixelColor(i, height - 1 - depth); }) &&
           sideShows(height, [&](int i, int depth) { return image.pixelColor(depth, i); }) &&
           sideShows(height, [&](int i, int depth) { return image.pixelColor(width - 1 - depth, i); });
}

bool IsBox(ControlKind kind) {
    return kind == ControlKind::TextBox || kind == ControlKind::MultiLineTextBox || kind == ControlKind::Button;
}

QWidget* MakeControl(const ControlDesign& d, const char* context, const DesignScale& scale, QWidget* parent) {
    switch (d.Kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(AsLabelShowsIt(Caption(d, context)), parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            label->setAutoFillBackground((d.Flags & Opaque) != 0);
            // No fixed accessible name: assistive technology reads the text the label shows now.
            return label;
        }
        case ControlKind::TextBox: return new QLineEdit(Caption(d, context), parent);
        case ControlKind::MultiLineTextBox: {
            auto* box = new QPlainTextEdit(Caption(d, context), parent);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->setLineWrapMode(QPlainTextEdit::NoWrap);
            return box;
        }
        case ControlKind::Button: return new QPushButton(Caption(d, context), parent);
        case ControlKind::RoundedShape:
        case ControlKind::Shape:
            return new DesignShape(d.Kind == ControlKind::RoundedShape, DesignColour(d.Colour), parent,
                                   scale.Scaled(1));
        case ControlKind::Line: {
            const QPoint from = scale.Pixels(QPoint(d.Left, d.Top));
            const QPoint to = scale.Pixels(QPoint(d.Width, d.Height));
            return new DesignLine(QLine(from, to), scale.Scaled(d.LineWidth), (d.Flags & MaskPen) != 0, parent);
        }
        case ControlKind::Picture:
        case ControlKind::StretchedPicture: {
            auto* picture = new QLabel(parent);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            picture->setScaledContents(d.Kind == ControlKind::StretchedPicture);
            if (d.Picture) picture->setPixmap(scale.Picture(QString::fromUtf8(d.Picture)));
            return picture;
        }
        case ControlKind::ProgressBar: {
            auto* bar = new DesignProgressBar(parent);
            bar->setTextVisible(false);
            return bar;
        }
        case ControlKind::Slider: return new QSlider(Qt::Horizontal, parent);
    }
    return new QWidget(parent);
}

// The design box of a control, in twips; a line's box spans its two ends.
QRect DesignBox(const ControlDesign& d) {
    if (d.Kind == ControlKind::Line) return QRect(QPoint(d.Left, d.Top), QPoint(d.Width, d.Height)).normalized();
    return {d.Left, d.Top, d.Width, d.Height};
}

// Holds the controls of a client laid out right to left at their mirrored places: at every change
// of the client's width, a control at x in the design stands at width - x - w.
class Mirror final : public QObject {
public:
    explicit Mirror(QWidget* client) : QObject(client), client_(client) { client->installEventFilter(this); }

    void Add(QWidget* control) {
        boxes_.push_back({control, control->geometry()});
        Place(boxes_.back());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == client_ && event->type() == QEvent::Resize)
            for (const Box& box : boxes_) Place(box);
        return QObject::eventFilter(watched, event);
    }

private:
    struct Box {
        QPointer<QWidget> Control;
        QRect Design;  // pixels, as the design places it from the left
    };

    void Place(const Box& box) const {
        if (!box.Control) return;
        // A control the window itself has moved since (a bar held to the bottom edge) keeps its
        // top and height; only its left edge is mirrored.
        const QRect now = box.Control->geometry();
        box.Control->move(MirroredLeft(box.Design.x(), now.width(), client_->width()), now.y());
    }

    QWidget* client_;
    std::vector<Box> boxes_;
};

// A text that hugs its box's left edge in the design hugs the right edge when mirrored, whatever
// its own direction: Qt would align a number, which has none, to the left.
void AlignMirrored(QWidget* control) {
    constexpr Qt::Alignment kMirrored = Qt::AlignRight | Qt::AlignAbsolute;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->pixmap().isNull()) label->setAlignment(kMirrored | (label->alignment() & Qt::AlignVertical_Mask));
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setAlignment(kMirrored | (box->alignment() & Qt::AlignVertical_Mask));
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(control)) {
        QTextOption option = lines->document()->defaultTextOption();
        option.setAlignment(kMirrored);
        lines->document()->setDefaultTextOption(option);
    }
}

bool IsShape(ControlKind kind) { return kind == ControlKind::RoundedShape || kind == ControlKind::Shape; }

// Controls that draw their text or lines straight onto whatever lies beneath them.
bool DrawsOnWhatIsBeneath(const ControlDesign& d) {
    return (d.Kind == ControlKind::Label && (d.Flags & Opaque) == 0) || d.Kind == ControlKind::Line ||
           d.Kind == ControlKind::Slider;
}

// Whether the label's text is all in the scripts the design fonts' stand-ins have glyphs for (Latin,
// Greek, Cyrillic): then no fallback font draws any of it, and the design's box was drawn for its
// font's lines. Asked of the characters alone: a window's fonts load as it is first drawn, not as
// it is made.
bool InDesignScripts(const QString& text) {
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.begin(), characters.end(), [](uint c) {
        switch (QChar::script(c)) {
            case QChar::Script_Common:
            case QChar::Script_Inherited:
            case QChar::Script_Latin:
            case QChar::Script_Greek:
            case QChar::Script_Cyrillic:
            // Square characters, set inside the font's em square: none hangs below the line.
            case QChar::Script_Han:
            case QChar::Script_Hiragana:
            case QChar::Script_Katakana:
            case QChar::Script_Hangul:
            case QChar::Script_Bopomofo: return true;
            default: return false;
        }
    });
}

// How far down from the top of a label's box the ink of its text reaches, in pixels, as the label
// draws it: in its font and the fonts the toolkit takes for the scripts that font lacks, hinted as
// on screen, wrapped at the box's width. Only the lines whose baseline lies inside the box count:
// what hangs below them is the descenders of a text that fits, while a line set lower is a text too
// long for its box, which no room beneath would mend.
int InkBottom(const QLabel& label) {
    QTextLayout layout(label.text(), label.font(), &label);
    QTextOption option;
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal top = 0;
    int lines = 0;
    qreal width = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.wordWrap() ? label.width() : 1e6);
        line.setPosition(QPointF(0, top));
        if (top + line.ascent() > label.height()) break;
        top += line.height();
        width = std::max(width, line.naturalTextWidth());
        ++lines;
    }
    layout.endLayout();
    if (lines == 0) return 0;
    // Drawn with room below the lines for whatever hangs lower still, then read back row by row.
    const qreal lineHeight = layout.lineAt(0).height();
    QImage ink(static_cast<int>(std::ceil(width)) + 2, static_cast<int>(std::ceil(top + lineHeight)),
               QImage::Format_ARGB32_Premultiplied);
    ink.setDotsPerMeterX(qRound(label.logicalDpiX() / 0.0254));
    ink.setDotsPerMeterY(qRound(label.logicalDpiY() / 0.0254));
    ink.fill(Qt::transparent);
    {
        QPainter painter(&ink);
        painter.setPen(Qt::black);
        for (int i = 0; i < lines; ++i) layout.lineAt(i).draw(&painter, QPointF(0, 0));
    }
    for (int y = ink.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        if (std::any_of(row, row + ink.width(), [](QRgb pixel) { return qAlpha(pixel) != 0; })) return y + 1;
    }
    return 0;
}

// The pixel rows directly beneath control `index` of `boxes`, up to `wanted` of them, that no
// other control's box reaches into; a control that holds the box and those rows too (a panel the
// label lies on) leaves them free.
int FreeRowsBeneath(std::span<const QRect> boxes, std::size_t index, int wanted) {
    const QRect box = boxes[index];
    const QRect wantedRoom = box.adjusted(0, 0, 0, wanted);
    int free = wanted;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const QRect& other = boxes[i];
        if (i == index || other.contains(wantedRoom)) continue;
        if (other.intersects(QRect(box.left(), box.bottom() + 1, box.width(), free)))
            free = std::max(0, other.top() - box.bottom() - 1);
    }
    return free;
}

// Whether a label's box is tight for a line of its font: less than 3 px more than 1.2 times the
// font's size, where a line's descenders may reach the bottom edge. Told from the font's size alone:
// asking the font for its line would load it, and with it the fallbacks its family may need.
bool TightForALine(const QLabel& label) {
    const QFont font = label.font();
    const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * label.logicalDpiY() / 72.0;
    return label.height() < 1.2 * pixels + 3;
}

// Gives the labels of a client whose descenders hang below their boxes the free room beneath them,
// once, as the client is first polished (shown, or drawn for the printer): a window's fonts load as
// it is first drawn, not as it is made.
class DescenderRoom final : public QObject {
public:
    DescenderRoom(QWidget* client, std::vector<QRect> boxes, std::vector<std::pair<QLabel*, std::size_t>> labels)
        : QObject(client), boxes_(std::move(boxes)) {
        for (const auto& [label, index] : labels) labels_.emplace_back(label, index);
        client->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && (event->type() == QEvent::Polish || event->type() == QEvent::Show)) {
            watched->removeEventFilter(this);
            Give();
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Give() const {
        for (const auto& [label, index] : labels_) {
            // Measuring the ink loads the fallback fonts and draws the text: only in a box tight for
            // its line, where the line's descenders reach the bottom edge, and where a fallback font
            // may draw some of the text.
            if (!label || InDesignScripts(label->text()) || !TightForALine(*label)) continue;
            const int wanted = InkBottom(*label) - label->height();
            if (wanted > 0) label->resize(label->width(), label->height() + FreeRowsBeneath(boxes_, index, wanted));
        }
    }

    std::vector<QRect> boxes_;
    std::vector<std::pair<QPointer<QLabel>, std::size_t>> labels_;
};

}  // namespace

int MirroredLeft(int left, int width, int clientWidth) { return clientWidth - left - width; }

Form::Form(QWidget* client, std::span<const ControlDesign> design, const char* context, DesignScale scale)
    : scale_(scale) {
    InstallAccessibility();
    struct Panel {
        QRect Box;
        QColor Fill;
    };
    std::vector<Panel> panels;
    Mirror* mirror = client->isRightToLeft() ? new Mirror(client) : nullptr;
    // Every control's box as the design places it from the left, and the labels with a caption.
    std::vector<QRect> boxes;
    std::vector<std::pair<QLabel*, std::size_t>> labels;
    for (const ControlDesign& d : design) {
        QWidget* control = MakeControl(d, context, scale_, client);
        control->setObjectName(QString::fromLatin1(d.Name));
        if (d.Kind != ControlKind::Line) control->setGeometry(scale_.Pixels(QRect(d.Left, d.Top, d.Width, d.Height)));
        boxes.push_back(control->geometry());
        if (d.Kind == ControlKind::Label && *d.Caption)
            labels.emplace_back(static_cast<QLabel*>(control), boxes.size() - 1);
        // Every control holds its design font, the default one too: the desktop's font, which the
        // application font may turn back into at any time, would not fit the design's boxes.
        control->setFont(scale_.Font(d.Font));
        if ((d.Flags & NoFocus) != 0) control->setFocusPolicy(Qt::NoFocus);
        control->setVisible((d.Flags & Hidden) == 0);
        control->raise();
        controls_.insert(control->objectName(), control);
        if (mirror) {
            mirror->Add(control);
            AlignMirrored(control);
        }

        // A box keeps its edge in every theme: where the style's would vanish into what lies
        // beneath (a high-contrast theme's black on black), the box gets one in ink.
        if (IsBox(d.Kind) && (d.Flags & Hidden) == 0) {
            QColor beneath = client->palette().color(QPalette::Window);
            for (auto panel = panels.rbegin(); panel != panels.rend(); ++panel) {
                if (!panel->Box.contains(DesignBox(d))) continue;
                beneath = panel->Fill;
                break;
            }
            if (!EdgeShows(control, beneath)) new DesignEdge(beneath, scale_.Scaled(1), control);
        }

        // A shape's fill is fixed by the design, not by the theme: text and lines laid on it take
        // a colour that reads on that fill.
        if (IsShape(d.Kind)) {
            panels.push_back({DesignBox(d), DesignColour(d.Colour)});
        } else if (DrawsOnWhatIsBeneath(d)) {
            for (auto panel = panels.rbegin(); panel != panels.rend(); ++panel) {
                if (!panel->Box.contains(DesignBox(d))) continue;
                QPalette palette = control->palette();
                palette.setColor(QPalette::WindowText, InkOn(panel->Fill, QApplication::palette()));
                control->setPalette(palette);
                break;
            }
        }
    }

    // A label's box is drawn for its text's line; the descenders of a script the design's font
    // lacks, drawn in a fallback font, may hang a pixel or two below it, where the label would cut
    // them. Such a label takes the rows its ink needs from free room directly beneath it. Its
    // height alone changes, so it stays in place mirrored too.
    if (!labels.empty()) new DescenderRoom(client, std::move(boxes), std::move(labels));
}

}  // namespace tabulox
