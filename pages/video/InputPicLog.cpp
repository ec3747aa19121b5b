/*
 * Defines both log categories, with info and above enabled by default.
 */
#include "InputPicLog.h"

Q_LOGGING_CATEGORY(lcInputPages, "kov.pages.input", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPicturePage, "kov.pages.picture", QtInfoMsg)
