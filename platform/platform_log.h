#pragma once

#include <QLoggingCategory>

// The platform layer's logging category, "tabulox.platform". Quiet unless QT_LOGGING_RULES asks
// for it (say "tabulox.*.debug=true"): what goes wrong here the learner is told, or it does not
// matter to the drill.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
