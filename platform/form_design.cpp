#include "form_design.h"

#include "accessibility.h"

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

#include <cmath>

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
            auto* bar = new QProgressBar(parent);
            bar->setTextVisible(false);
            return bar;
        }
        case ControlKind::Slider: return new QSlider(Qt::Horizontal, parent);
    }
    return new QWidget(parent);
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
    for (const ControlDesign& d : design) {
        QWidget* control = MakeControl(d, context, client);
        control->setObjectName(QString::fromLatin1(d.Name));
        if (d.Kind != ControlKind::Line) control->setGeometry(TwipsToPixels(QRect(d.Left, d.Top, d.Width, d.Height)));
        if (d.Font.Family) control->setFont(DesignFont(d.Font));
        if ((d.Flags & NoFocus) != 0) control->setFocusPolicy(Qt::NoFocus);
        control->setVisible((d.Flags & Hidden) == 0);
        control->raise();
        controls_.insert(control->objectName(), control);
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
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void ShowInFront(QWidget& window) {
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void SetBackground(QWidget* window, std::uint32_t colour) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, DesignColour(colour));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

DesignShape::DesignShape(bool rounded, QColor fill, QWidget* parent) : QWidget(parent), rounded_(rounded), fill_(fill) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DesignShape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, rounded_);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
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
    if (maskPen_) painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.setPen(QPen(palette().color(QPalette::WindowText), width_, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line_);
}

}  // namespace tabulox
