// Marks a text the learner will read, so the translation tools find it; they read this name as
// they read QT_TRANSLATE_NOOP (tools/update-translations.sh tells them). The engine knows no
// toolkit: it hands the English text on unchanged, and the window that shows the text looks up
// its translation in `context`.
#pragma once

namespace tabulox {

constexpr const char* LearnerText(const char* /*context*/, const char* text) { return text; }

}  // namespace tabulox
