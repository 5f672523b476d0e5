#pragma once

#include <QLoggingCategory>
#include <QString>

// The sound layer's logging category, "tabulox.sound". Quiet unless QT_LOGGING_RULES asks for it:
// a drill without sound is a normal drill, nothing to tell the terminal about.
Q_DECLARE_LOGGING_CATEGORY(lcSound)

namespace tabulox::sound {

// Why there is no sound. The first report of a run is a warning, every later one only a debug
// message, so a machine without audio gets one line at most even with warnings enabled.
void ReportSilence(const QString& why);

}  // namespace tabulox::sound
