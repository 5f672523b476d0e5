#include "form_design.h"

#include "accessibility.h"
#include "readable_colour.h"
#include "window_system.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <cmath>
#include <vector>

namespace tabulox {

namespace {

constexpr double kTwipsPerInch = 1440.0;

double LogicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

QString Caption(const ControlDesign& d, const char* context) {
    if (!context || !*d.Caption) return QString::fromUtf8(d.Caption);
    return QCoreApplication::translate(context, d.Caption);
}

QWidget* MakeControl(const ControlDesign& d, const char* context, QWidget* parent) {
    switch (d.Kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(Caption(d, context), parent);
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
            return new DesignShape(d.Kind == ControlKind::RoundedShape, DesignColour(d.Colour), parent);
        case ControlKind::Line: {
            const QPoint from = TwipsToPixels(QPoint(d.Left, d.Top));
            const QPoint to = TwipsToPixels(QPoint(d.Width, d.Height));
            return new DesignLine(QLine(from, to), d.LineWidth, (d.Flags & MaskPen) != 0, parent);
        }
        case ControlKind::Picture:
        case ControlKind::StretchedPicture: {
            auto* picture = new QLabel(parent);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            picture->setScaledContents(d.Kind == ControlKind::StretchedPicture);
            if (d.Picture) picture->setPixmap(LoadPicture(QString::fromUtf8(d.Picture)));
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

bool IsShape(ControlKind kind) { return kind == ControlKind::RoundedShape || kind == ControlKind::Shape; }

// Controls that draw their text or lines straight onto whatever lies beneath them.
bool DrawsOnWhatIsBeneath(const ControlDesign& d) {
    return (d.Kind == ControlKind::Label && (d.Flags & Opaque) == 0) || d.Kind == ControlKind::Line ||
           d.Kind == ControlKind::Slider;
}

}  // namespace

int TwipsToPixels(int twips) { return static_cast<int>(std::lround(twips * LogicalDpi() / kTwipsPerInch)); }

QRect TwipsToPixels(const QRect& twips) {
    return {TwipsToPixels(twips.x()), TwipsToPixels(twips.y()), TwipsToPixels(twips.width()),
            TwipsToPixels(twips.height())};
}

QSize TwipsToPixels(QSize twips) { return {TwipsToPixels(twips.width()), TwipsToPixels(twips.height())}; }

QPoint TwipsToPixels(QPoint twips) { return {TwipsToPixels(twips.x()), TwipsToPixels(twips.y())}; }

QColor DesignColour(std::uint32_t colour) {
    if ((colour & 0x80000000U) != 0) {
        const QPalette palette = QApplication::palette();
        switch (colour) {
            case kSystemHighlight: return palette.color(QPalette::Highlight);
            case kSystemButtonFace: return palette.color(QPalette::Window);
            case kSystemWindowText: return palette.color(QPalette::WindowText);
            // The desktop has no colour of its own for window borders; a light grey stands in.
            case kSystemActiveBorder: return QColor(0xB4, 0xB4, 0xB4);
            default: return palette.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(colour & 0xFFU), static_cast<int>((colour >> 8) & 0xFFU),
                  static_cast<int>((colour >> 16) & 0xFFU));
}

QFont DesignFont(const FontDesign& font) {
    if (!font.Family) return QApplication::font();
    QFont result(QString::fromUtf8(font.Family));
    result.setPointSizeF(font.PointSize);
    result.setWeight(static_cast<QFont::Weight>(font.Weight));
    return result;
}

QPixmap LoadPicture(const QString& path) {
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        const QString twice =
            dot < 0 ? path + QStringLiteral("@2x") : path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
        QPixmap large(twice);
        if (!large.isNull()) {
            large.setDevicePixelRatio(2.0);
            return large;
        }
    }
    return QPixmap(path);
}

Form::Form(QWidget* client, std::span<const ControlDesign> design, const char* context) {
    InstallAccessibility();
    struct Panel {
        QRect Box;
        QColor Fill;
    };
    std::vector<Panel> panels;
    for (const ControlDesign& d : design) {
        QWidget* control = MakeControl(d, context, client);
        control->setObjectName(QString::fromLatin1(d.Name));
        if (d.Kind != ControlKind::Line) control->setGeometry(TwipsToPixels(QRect(d.Left, d.Top, d.Width, d.Height)));
        if (d.Font.Family) control->setFont(DesignFont(d.Font));
        if ((d.Flags & NoFocus) != 0) control->setFocusPolicy(Qt::NoFocus);
        control->setVisible((d.Flags & Hidden) == 0);
        control->raise();
        controls_.insert(control->objectName(), control);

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
}

void SetClientSize(QWidget* window, QSize twips) { window->resize(TwipsToPixels(twips)); }

void PlaceClientArea(QWidget* window, QPoint twips) {
    // move() places the frame, which the window manager adds only once the window is shown;
    // setGeometry() places the client area itself.
    window->setGeometry(QRect(TwipsToPixels(twips), window->size()));
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    if (window->isVisible()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
        return;
    }
    // A window not shown yet has no frame for the toolkit: the window manager says which it will
    // get, and the client area goes where that frame, centred, leaves it.
    const QMargins margins = FrameBeforeShowing(*window);
    QRect frame = window->geometry().marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    window->setGeometry(frame.marginsRemoved(margins));
}

void ShowInFront(QWidget& window) {
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void SetBackground(QWidget* window, std::uint32_t colour) {
    QPalette palette = window->palette();
    const QColor background = DesignColour(colour);
    palette.setColor(QPalette::Window, background);
    // The labels on the window draw their text straight onto this colour.
    palette.setColor(QPalette::WindowText, InkOn(background, QApplication::palette()));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

DesignShape::DesignShape(bool rounded, QColor fill, QWidget* parent) : QWidget(parent), rounded_(rounded), fill_(fill) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DesignShape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, rounded_);
    // The border is drawn on the fill, so it takes the fill's ink rather than the theme's text.
    painter.setPen(QPen(InkOn(fill_, palette()), 1));
    painter.setBrush(fill_);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (rounded_) {
        const qreal radius = std::min(box.width(), box.height()) / 10.0;
        painter.drawRoundedRect(box, radius, radius);
    } else {
        painter.drawRect(box);
    }
}

DesignLine::DesignLine(QLine pixels, int width, bool maskPen, QWidget* parent)
    : QWidget(parent), width_(width), maskPen_(maskPen) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int pad = (width + 1) / 2;
    const QRect box = QRect(pixels.p1(), pixels.p2()).normalized().adjusted(-pad, -pad, pad, pad);
    setGeometry(box);
    line_ = pixels.translated(-box.topLeft());
}

void DesignLine::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::WindowText);
    if (maskPen_) {
        // ANDing can only darken: a dark pen shows on a light window. On a dark theme's window a
        // light pen ORed with what is beneath does the same work the other way round.
        const bool lightPen = RelativeLuminance(ink) > RelativeLuminance(palette().color(QPalette::Window));
        painter.setCompositionMode(lightPen ? QPainter::RasterOp_SourceOrDestination
                                            : QPainter::RasterOp_SourceAndDestination);
    }
    painter.setPen(QPen(ink, width_, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line_);
}

DesignProgressBar::DesignProgressBar(QWidget* parent) : QProgressBar(parent) {}

void DesignProgressBar::paintEvent(QPaintEvent* event) {
    if (maximum() > minimum()) {
        QProgressBar::paintEvent(event);
        return;
    }
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    // An empty range of one step: the style draws an empty bar instead of starting its animation.
    option.maximum = option.minimum + 1;
    option.progress = option.minimum;
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_ProgressBar, option);
}

}  // namespace tabulox
