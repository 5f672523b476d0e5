// Builds a window's controls from its design table.
//
// Every window of the program keeps its design as a table in its own file, in the terms of its
// layout (control_design.h). Form turns such a table into Qt widgets once, converting twips to
// device-independent pixels through the window's DesignScale (design_scale.h). Each widget's
// object name is its design name, so handlers and tests find controls by name.
#pragma once

#include "control_design.h"
#include "design_scale.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <span>

namespace tabulox {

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

}  // namespace tabulox
