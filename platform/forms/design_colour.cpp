#include "design_colour.h"

#include "readable_colour.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace tabulox {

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

void SetBackground(QWidget* window, std::uint32_t colour) {
    QPalette palette = window->palette();
    const QColor background = DesignColour(colour);
    palette.setColor(QPalette::Window, background);
    // The labels on the window draw their text straight onto this colour.
    palette.setColor(QPalette::WindowText, InkOn(background, QApplication::palette()));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

}  // namespace tabulox
