// Work the toolkit leaves to the first use of a thing, done ahead of that use, in a moment when
// the program waits for the learner anyway.
#pragma once

class QFont;
class QString;
class QWindow;

namespace tabulox {

// The input method reads its tables at the first key press into a text box: the compose table
// of the keyboard's dead keys, some tens of thousands of lines, a few milliseconds. Has it read
// them now: a press and release of the left Shift key, sent by the X server to the window alone
// (no other program sees it), which the compose table ignores and a text box too. Only Qt's own
// compose input method, on X11, is prepared this way (another talks to an input method server,
// where Shift may switch the input mode), and not while a screen reader listens to the keys
// (it would announce the Shift). `window` is active, with a text box focused. Tells
// whether the key was sent.
bool PrepareKeyboardInput(const QWindow& window);

// Draws the text in the font once, off screen, so that its first drawing on screen finds the font
// matched and its glyphs rendered.
void PrepareGlyphs(const QFont& font, const QString& text);

}  // namespace tabulox
