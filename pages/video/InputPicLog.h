#pragma once

#include <QLoggingCategory>

// Log categories of the input pages (tiles, crop, EDID, RGB range) and of the
// PICTURE page, so tests can capture what they write and an operator can
// filter it (QT_LOGGING_RULES). Debug lines are off unless asked for.
Q_DECLARE_LOGGING_CATEGORY(lcInputPages)
Q_DECLARE_LOGGING_CATEGORY(lcPicturePage)
