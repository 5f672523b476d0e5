/*
 * Defines the lcPlatform category, letting warnings and worse through by default.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcPlatform, "tabulox.platform", QtWarningMsg)
