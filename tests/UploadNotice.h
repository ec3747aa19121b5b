#pragma once

// The notice that an upload (" Send Data To Destination") did not finish, as
// the operator reads it in English: the box shows the longer wording where it
// fits, else the shorter one.

#include "MsgBoxDriver.h"

#include <QString>
#include <QStringList>

namespace boxes {

// Both wordings of the notice naming `parts` (their English names, in order).
inline QStringList unfinishedUploadWordings(const QStringList& parts)
{
    const QString list = parts.join(QLatin1String(", "));
    return {QStringLiteral("Send Data To Destination did not finish. Not confirmed by the device: %1.").arg(list),
            QStringLiteral("Upload unfinished. Unconfirmed: %1.").arg(list)};
}

// How many visible boxes tell that the upload did not finish, naming `parts`.
inline int countUnfinishedUpload(const QStringList& parts)
{
    int n = 0;
    for (const QString& wording : unfinishedUploadWordings(parts))
        n += countShowing(wording);
    return n;
}

} // namespace boxes
