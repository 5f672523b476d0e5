// Work the toolkit leaves to the first use of a thing, done ahead of that use, in a moment when
// the program waits for the learner anyway.
#pragma once

class QFont;
class QString;

namespace tabulox {

// The input method reads its tables at the first key press into a text box: the compose table
// of the keyboard's dead keys, some tens of thousands of lines, a few milliseconds. Has it read
// them now, while a text box has the keyboard focus; no key reaches anything. Only Qt's own
// compose input method is prepared this way (another talks to an input method server, which must
// not see keys that were never pressed). Tells whether it read them.
bool PrepareKeyboardInput();

// Draws the text in the font once, off screen, so that its first drawing on screen finds the font
// matched and its glyphs rendered.
void PrepareGlyphs(const QFont& font, const QString& text);

}  // namespace tabulox
