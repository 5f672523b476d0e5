// The toolkit binding: builds a window's controls from its design table.
//
// Every window of the program keeps its design as a table in its own file, in the terms of its
// layout: control name, kind, left, top, width and height in twips, font, caption. This
// file turns such a table into Qt widgets once, converting twips to device-independent pixels
// (1440 twips per inch, so 15 twips per pixel at 96 dpi, scaled with the screen's logical dpi).
// Each widget's object name is its design name, so handlers and tests find controls by name.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <initializer_list>
#include <span>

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
    ProgressBar,       // QProgressBar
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

// Twips to device-independent pixels, rounded to the nearest pixel.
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

QFont DesignFont(const FontDesign& font);

// Loads a picture for the screen: on a high-resolution screen its double-size form
// ("name@2x.ext", beside it) when there is one, marked so that it shows at the picture's own size.
QPixmap LoadPicture(const QString& path);

// The controls of one window, by design name.
class Form {
public:
    // Creates the controls of `design` as children of `client`, in table order: a later control
    // lies over the earlier ones. With a translation context, every caption shows in the
    // learner's language (the table marks its captions with QT_TRANSLATE_NOOP in that context).
    Form(QWidget* client, std::span<const ControlDesign> design, const char* context = nullptr);

    template <typename T>
    T* Control(const char* name) const {
        return qobject_cast<T*>(controls_.value(QString::fromLatin1(name)));
    }
    QWidget* Widget(const char* name) const { return controls_.value(QString::fromLatin1(name)); }

private:
    QHash<QString, QWidget*> controls_;
};

// Sizes a top-level window so that its client area is `twips` large.
void SetClientSize(QWidget* window, QSize twips);
// Puts the top-left corner of a window's client area at a place on the screen, in twips.
void PlaceClientArea(QWidget* window, QPoint twips);
// Centres a window on its screen.
void CentreOnScreen(QWidget* window);
// Shows a window modeless, restored if it was minimised, in front and active.
void ShowInFront(QWidget& window);
// Sets a window's background to a design colour.
void SetBackground(QWidget* window, std::uint32_t colour);

// A shape control: a filled rectangle, optionally rounded, with a thin border.
class DesignShape final : public QWidget {
    Q_OBJECT

public:
    DesignShape(bool rounded, QColor fill, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool rounded_;
    QColor fill_;
};

// A line control. Drawn in mask-pen mode when asked: each pixel becomes the line colour AND the
// colour beneath, as a rule drawn over pictures should.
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

}  // namespace tabulox
