#pragma once

#include <QColor>

#include <cstdint>

class QWidget;

namespace tabulox {

// A design colour: 0x00BBGGRR, or a system colour code with the high bit set.
QColor DesignColour(std::uint32_t colour);
inline constexpr std::uint32_t kSystemActiveBorder = 0x8000000A;
inline constexpr std::uint32_t kSystemHighlight = 0x8000000D;
inline constexpr std::uint32_t kSystemButtonFace = 0x8000000F;
inline constexpr std::uint32_t kSystemWindowText = 0x80000008;

// Sets a window's background to a design colour.
void SetBackground(QWidget* window, std::uint32_t colour);

}  // namespace tabulox
