// Which window system the program talks to, chosen before the application object exists.
//
// On a Wayland desktop a Wayland client cannot place its windows: the start-up window would not
// be centred, and no window would open at the place its design gives it. Most Wayland desktops
// also run an X server for older programs (XWayland), where the program's windows go where they
// should and the window manager hands them the keyboard as it does on an X desktop. So, unless
// the user has named a platform in QT_QPA_PLATFORM, the program asks for X11 where an X server
// is announced, with native Wayland as the fallback when that server cannot be reached, and
// native Wayland alone where there is none.
#pragma once

#include <QMargins>

class QWidget;

namespace tabulox {

// Call before QApplication is constructed. True when it made a choice for the toolkit.
bool PreferX11OnWayland();

// Call once QApplication exists: forgets the choice, so programs started later (the mail
// program, the system information tool) pick their own window system.
void ForgetWindowSystemChoice(bool chosen);

// The frame the window manager will draw around a window that is not shown yet, so that it can be
// placed frame and all. On X11 the window manager is asked (_NET_REQUEST_FRAME_EXTENTS) and
// answers within a round trip or two; where there is no window manager, or it does not answer,
// or the window system is not X11, no margins.
QMargins FrameBeforeShowing(QWidget& window);

// Call once QApplication exists: when a window of ours closes, the window that opened it (the one
// active when it was shown) is activated, so the learner's keys go on where they were. Some
// window managers hand the keyboard to none, or keep naming the closed window.
void ReturnToOpenerOnClose();

}  // namespace tabulox
