#pragma once

// A path as the program's boxes show it: with break chances (U+200B) put
// into it, and shortened with ellipses (U+2026) where it does not fit.

#include <QChar>
#include <QString>
#include <QStringList>

namespace boxes {

// A box's text without the break chances it puts into paths.
inline QString plain(const QString& text)
{
    return QString(text).remove(QChar(0x200B));
}

// Whether `shown` is `path` as a box may show it: whole, or shortened with
// ellipses where every part left is the path's own, in its order.
inline bool showsPath(const QString& shown, const QString& path)
{
    const QStringList parts = shown.split(QChar(0x2026));
    if (parts.size() == 1)
        return shown == path;
    if (!path.startsWith(parts.first()) || !path.endsWith(parts.last()))
        return false;
    int from = parts.first().size();
    for (int i = 1; i + 1 < parts.size(); ++i) {
        from = path.indexOf(parts[i], from);
        if (from < 0)
            return false;
        from += parts[i].size();
    }
    return from <= path.size() - parts.last().size();
}

} // namespace boxes
