// What the accessibility factory and the status bar share within this folder.
#pragma once

class QWidget;

namespace tabulox {

// The property of a progress bar that names the status bar it was gathered into.
inline constexpr const char* kGatheredProperty = "tabulox_accessibleStatusBar";

// Drops the interface the toolkit may already have made for a control, so that the next question
// makes it anew, as marked. While assistive technology listens, a control's first text already
// makes one.
void RemakeAccessibleInterface(QWidget* widget);

}  // namespace tabulox
