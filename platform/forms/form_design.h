// The toolkit binding: builds a window's controls from its design table.
//
// Every window of the program keeps its design as a table in its own file, in the terms of its
// layout: control name, kind, left, top, width and height in twips, font, caption. This
// file turns such a table into Qt widgets once, converting twips to device-independent pixels
// (1440 twips per inch, so 15 twips per pixel at 96 dpi, scaled with the screen's logical dpi).
// Each widget's object name is its design name, so handlers and tests find controls by name.
//
// Twips are a physical unit: a design grows as a whole with the screen's dpi, and with the
// program's zoom, which follows the learner's text size (see fonts.h). A window's DesignScale
// holds its zoom: every box, font, line and picture of the window is converted through it, so
// that no control mixes the desktop's font with a design box.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QMargins>
#include <QPixmap>
#include <QPoint>
#include <QProgressBar>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <initializer_list>
#include <span>

class QScreen;

namespace tabulox {

enum class ControlKind {
    Label,             // QLabel, left and top aligned, words wrapped; transparent unless Opaque
    TextBox,           // QLineEdit
    MultiLineTextBox,  // QPlainTextEdit without scroll bars
    Button,            // QPushButton
    RoundedShape,      // DesignShape, a rounded rectangle
    Shape,             // DesignShape, a plain rectangle
    Line,              // DesignLine: left, top give one end, width, height the other (see below)
    Picture,           // QLabel showing a picture at its own size
    StretchedPicture,  // QLabel showing a picture stretched to the control's box
    ProgressBar,       // DesignProgressBar
    Slider,            // QSlider, horizontal
};

struct FontDesign {
    const char* Family = nullptr;  // nullptr: the toolkit's default window font
    double PointSize = 0.0;
    int Weight = 400;  // 400 normal, 700 bold, 800 extra bold
};

inline constexpr FontDesign kDefaultFont{"MS Sans Serif", 8.25, 400};

// Control options beyond the design table's columns.
enum ControlFlag : unsigned {
    NoFlags = 0,
    Hidden = 1U << 0,  // not visible
    Opaque = 1U << 1,  // a label that paints its box in the window's colour
    NoFocus = 1U << 2,
    MaskPen = 1U << 3,  // a line drawn in mask-pen mode
};

struct ControlDesign {
    const char* Name;
    ControlKind Kind;
    // Twips. For a Line: Left, Top is the start (x1, y1) and Width, Height the end (x2, y2).
    int Left, Top, Width, Height;
    FontDesign Font = {};
    const char* Caption = "";
    unsigned Flags = NoFlags;
    // Shapes: fill colour, lines: thickness in pixels; picture controls: the resource path.
    std::uint32_t Colour = 0;
    int LineWidth = 1;
    const char* Picture = nullptr;
};

// The program's zoom: how much larger than drawn every design shows, from 1 to 2.
inline constexpr double kMinZoom = 1.0;
inline constexpr double kMaxZoom = 2.0;
double DesignZoom();
// Sets the program's zoom, held to 1...2. Windows made afterwards show at it.
void SetDesignZoom(double zoom);

// A design at one zoom: twips to device-independent pixels, design fonts and pictures.
class DesignScale {
public:
    explicit DesignScale(double zoom = DesignZoom());

    double Zoom() const { return zoom_; }
    // Twips to pixels at this zoom, rounded to the nearest pixel.
    int Pixels(int twips) const;
    QRect Pixels(const QRect& twips) const;
    QSize Pixels(QSize twips) const;
    QPoint Pixels(QPoint twips) const;
    // A length the design gives in pixels (a line's width, a border, an icon), at this zoom; one
    // that has any length keeps at least a pixel.
    int Scaled(int pixels) const;
    QSize Scaled(QSize pixels) const;
    // A design font at this zoom; a font without a family is the design's default window font.
    QFont Font(const FontDesign& font) const;
    // A PNG picture at this zoom, drawn sharp: from its double-size form ("name@2x.png", beside
    // it) wherever the screen needs more pixels than the picture has.
    QPixmap Picture(const QString& path) const;

private:
    double zoom_;
};

// A PNG picture as it is, or a null pixmap. Read by Qt's own PNG reader alone: a pixmap or an icon
// made from the file's name would first ask every image plugin whether it reads the file, which
// loads them all and the codec libraries they link, and would keep the picture in the pixmap cache.
QPixmap PngPicture(const QString& path);

// Puts the desktop's style behind one that reads the pictures of the extension buttons every menu
// bar and toolbar makes (Qt's own, for Qt's own styles) with PngPicture: read by their file names,
// they would load every image plugin at the first menu bar. Called once, before the first window.
void UseStyleWithPngPictures();
// The name of the desktop's style, behind the program's.
QString DesktopStyleName();

// Twips to device-independent pixels at the program's zoom, rounded to the nearest pixel.
int TwipsToPixels(int twips);
QRect TwipsToPixels(const QRect& twips);
QSize TwipsToPixels(QSize twips);
QPoint TwipsToPixels(QPoint twips);

// A design colour: 0x00BBGGRR, or a system colour code with the high bit set.
QColor DesignColour(std::uint32_t colour);
inline constexpr std::uint32_t kSystemActiveBorder = 0x8000000A;
inline constexpr std::uint32_t kSystemHighlight = 0x8000000D;
inline constexpr std::uint32_t kSystemButtonFace = 0x8000000F;
inline constexpr std::uint32_t kSystemWindowText = 0x80000008;

// A design font at the program's zoom.
QFont DesignFont(const FontDesign& font);

// The room a window manager's frame takes around a window's client area, as far as it can be known
// before the window is shown: a title bar above and thin borders.
inline constexpr QMargins kFrameAllowance{4, 32, 4, 8};

// The scale for a window that is `pixels` large (client area and menu bar) at the program's zoom:
// that zoom, or a smaller one at which the window, framed unless `frameless`, fits the available
// area of `screen` (the primary screen when null): a window too large for the screen shows
// smaller as a whole, never cut off.
DesignScale ScaleToFit(QSize pixels, bool frameless = false, const QScreen* screen = nullptr);
// The height of a menu bar in a font.
int MenuBarHeight(const QFont& font);
// Moves a top-level window, as placed, so that it and its frame lie inside the available area of
// its screen.
void KeepOnScreen(QWidget* window);

// The contrast at which the edge of a box shows against what lies beneath it.
inline constexpr double kEdgeContrast = 1.5;

// The place of a box `width` wide at `left` in a client area `clientWidth` wide, as a window
// laid out right to left shows it: mirrored, the right edge as far from the client's right edge
// as the design's left edge is from its left one.
int MirroredLeft(int left, int width, int clientWidth);

// The controls of one window, by design name. A box (a text box, a button) whose edge the style
// would draw too faint to show on what lies beneath it gets an edge of its own, in ink.
class Form {
public:
    // Creates the controls of `design` as children of `client`, in table order: a later control
    // lies over the earlier ones. With a translation context, every caption shows in the
    // learner's language (the table marks its captions with QT_TRANSLATE_NOOP in that context).
    // Boxes, fonts, lines and pictures are converted at `scale`. In a client laid out right to
    // left (a language written so, see translations.h) the design shows mirrored: every control
    // at its mirrored place, held there whenever the client's width changes, and every line
    // drawn mirrored; texts take their own direction, and pictures and digits are never mirrored.
    // A label whose caption's ink hangs below its box (the descenders of a fallback font) is made
    // as much taller as its ink, drawn, needs, from the free room directly beneath it: the rows no
    // other control's box reaches into, unless that control holds the label and the rows alike.
    // It is asked as the client is first polished, of a box tight for a line whose caption is in a
    // script other than Latin, Greek, Cyrillic and the square Han, kana and Hangul characters.
    Form(QWidget* client, std::span<const ControlDesign> design, const char* context = nullptr,
         DesignScale scale = DesignScale());

    const DesignScale& Scale() const { return scale_; }

    template <typename T>
    T* Control(const char* name) const {
        return qobject_cast<T*>(controls_.value(QString::fromLatin1(name)));
    }
    QWidget* Widget(const char* name) const { return controls_.value(QString::fromLatin1(name)); }

private:
    DesignScale scale_;
    QHash<QString, QWidget*> controls_;
};

// Sizes a top-level window so that its client area is `twips` large at `scale`.
void SetClientSize(QWidget* window, QSize twips, const DesignScale& scale = DesignScale());
// Puts the top-left corner of a window's client area at a place on the screen, in twips.
void PlaceClientArea(QWidget* window, QPoint twips, const DesignScale& scale = DesignScale());
// Centres a window on its screen.
void CentreOnScreen(QWidget* window);
// Shows a window modeless, restored if it was minimised, in front and active.
void ShowInFront(QWidget& window);
// Sets a window's background to a design colour.
void SetBackground(QWidget* window, std::uint32_t colour);

// A shape control: a filled rectangle, optionally rounded, with a thin border (`border` pixels).
class DesignShape final : public QWidget {
    Q_OBJECT

public:
    DesignShape(bool rounded, QColor fill, QWidget* parent, int border = 1);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool rounded_;
    QColor fill_;
    int border_;
};

// A line control, mirrored in a window laid out right to left. Drawn in mask-pen mode when asked:
// each pixel becomes the line colour AND the colour beneath, as a rule drawn over pictures should
// (OR where the theme's line colour is lighter than its windows, so that the rule shows on a dark
// theme too).
class DesignLine final : public QWidget {
    Q_OBJECT

public:
    DesignLine(QLine pixels, int width, bool maskPen, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine line_;
    int width_;
    bool maskPen_;
};

// A progress bar. With a maximum no greater than its minimum it is empty and still: Qt's own bar
// shows that range as a busy animation that never ends, and the drill's progress maximum can be 0.
class DesignProgressBar final : public QProgressBar {
    Q_OBJECT

public:
    explicit DesignProgressBar(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tabulox
