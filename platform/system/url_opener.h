#pragma once

#include <QString>

namespace tabulox {

// What OpenUrl returns, kept in the range the program has always used: above 32 means success.
inline constexpr int kUrlOpened = 33;
inline constexpr int kUrlNotOpened = 0;

// Hands a URL ("mailto:someone@example.org", a web address, a document) to the user's own
// handler for it through the desktop, and does not wait for that program.
int OpenUrl(const QString& url);

}  // namespace tabulox
