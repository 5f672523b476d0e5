// Work the toolkit leaves to the first use of a thing, done ahead of that use, in a moment when
// the program waits for the learner anyway.
#pragma once

class QFont;
class QString;

namespace tabulox {

// Draws the text in the font once, off screen, so that its first drawing on screen finds the font
// matched and its glyphs rendered.
void PrepareGlyphs(const QFont& font, const QString& text);

}  // namespace tabulox
