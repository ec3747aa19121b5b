#include "PathElision.h"

namespace {

const QChar kEllipsis(0x2026);

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Whether cutting `text` before `at` would split a character in two.
bool splitsCharacter(const QString& text, int at)
{
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate();
}

// The code units of the first `characters` characters of `text` (all of it
// when it has fewer).
int codeUnitsOf(const QString& text, int characters)
{
    int at = 0;
    for (int i = 0; i < characters && at < text.size(); ++i)
        at += splitsCharacter(text, at + 1) ? 2 : 1;
    return at;
}

// `text` with its first `head` and last `tail` code units around an ellipsis;
// a character the cut would halve goes with the middle.
QString cutMiddle(const QString& text, int head, int tail)
{
    if (splitsCharacter(text, head))
        --head;
    if (splitsCharacter(text, text.size() - tail))
        --tail;
    return text.left(head) + kEllipsis + text.right(tail);
}

// The extension of a file's name (".KPro"), or nothing: a name that starts
// with its only dot has none, nor has one whose last dot is followed by words.
QString extensionOf(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return QString();
    const QString ext = name.mid(dot);
    for (const QChar c : ext)
        if (c.isSpace())
            return QString();
    return ext;
}

// Of the forms form(0), the shortest, to form(count - 1), the longest, one
// that `fits` accepts next to a longer one it rejects (a form beyond the
// longest counts as rejected). From the shortest the step doubles while the
// forms fit, then the stretch between the longest that fits and the
// shortest that does not is halved: about 2 log2 of the length that fits in
// measurements, none of a form much longer than that, and only a form
// measured to fit comes back. A null string when the shortest does not fit.
QString longestFitting(int count, const std::function<QString(int)>& form,
                       const std::function<bool(const QString&)>& fits)
{
    if (count <= 0)
        return QString();
    QString best = form(0);
    if (!fits(best))
        return QString();
    int fitting = 0;
    int over = count;
    for (int step = 1; fitting + 1 < over; step *= 2) {
        const int next = qMin(fitting + step, count - 1);
        QString shown = form(next);
        if (!fits(shown)) {
            over = next;
            break;
        }
        fitting = next;
        best = std::move(shown);
    }
    while (over - fitting > 1) {
        const int mid = fitting + (over - fitting) / 2;
        QString shown = form(mid);
        if (fits(shown)) {
            fitting = mid;
            best = std::move(shown);
        } else {
            over = mid;
        }
    }
    return best;
}

} // namespace

QString ElidePath(const QString& path, const std::function<bool(const QString&)>& fits, int nameFloor)
{
    int nameAt = path.size();
    while (nameAt > 0 && !isSeparator(path.at(nameAt - 1)))
        --nameAt;
    const QString folders = path.left(qMax(0, nameAt - 1)); // without the separator before the name
    const QString separator = nameAt > 0 ? path.mid(nameAt - 1, 1) : QString();
    const QString name = path.mid(nameAt);

    // The folders keep `keep` of their characters, from none ("…/show.KPro";
    // a file in the root keeps its root) up to all of them (the path as it
    // is), and before that the name alone, the folders' last trace. A long
    // path is never laid out whole unless nearly all of it fits.
    const int alone = nameAt > 0 && !name.isEmpty() ? 1 : 0;
    QString shown = longestFitting(
        alone + folders.size() + 1,
        [&](int i) {
            const int keep = i - alone;
            if (keep < 0)
                return name;
            if (keep == folders.size())
                return path;
            return cutMiddle(folders, (keep + 1) / 2, keep / 2) + separator + name;
        },
        fits);
    if (!shown.isNull())
        return shown;

    // Then the name's middle: its start and its extension tell the file. Its
    // start keeps the floor's characters, or its first one without a floor.
    const int ext = extensionOf(name).size();
    const int stem = name.size() - ext;
    const int first = splitsCharacter(name, 1) ? 2 : 1;
    const int leastHead = nameFloor > 0 ? codeUnitsOf(name, nameFloor) : first;
    shown = longestFitting(stem - leastHead, [&](int i) { return cutMiddle(name, leastHead + i, ext); }, fits);
    if (!shown.isNull() || nameFloor > 0)
        return shown;

    // Without a floor, the extension goes from its front.
    shown = longestFitting(ext, [&](int tail) { return cutMiddle(name, first, tail); }, fits);
    return shown.isNull() ? QString(kEllipsis) : shown;
}
