// The rows of a window's design table: control name, kind, left, top, width and height in twips,
// font, caption and the options beyond those columns. Form (form.h) turns a table into widgets.
#pragma once

#include <cstdint>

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

}  // namespace tabulox
