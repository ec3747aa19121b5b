#pragma once

// How a file path in a message gives way when the message lacks room.

#include <QString>

#include <functional>

// The longest form of `path` (native separators, '/' or '\') that `fits`
// accepts, shortened with an ellipsis: the folders go first, cut in their
// middle ("/home/op…/deep/show.KPro", at the least "…/show.KPro"); only when
// even the file's name alone cannot fit is the name cut, keeping its start and
// its extension as far as it can ("…/very long na….KPro", then "v….KPro",
// "v…Pro"). The path as it is when it fits; the ellipsis alone when nothing
// else does.
QString ElidePath(const QString& path, const std::function<bool(const QString&)>& fits);
