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

} // namespace

QString ElidePath(const QString& path, const std::function<bool(const QString&)>& fits)
{
    if (fits(path))
        return path;
    int nameAt = path.size();
    while (nameAt > 0 && !isSeparator(path.at(nameAt - 1)))
        --nameAt;
    const QString folders = path.left(qMax(0, nameAt - 1)); // without the separator before the name
    const QString separator = nameAt > 0 ? path.mid(nameAt - 1, 1) : QString();
    const QString name = path.mid(nameAt);

    // How lines break makes fitting no steady function of the length: every
    // length is tried, the longest that fits wins.
    for (int keep = folders.size() - 1; keep >= 0; --keep) {
        const QString shown = cutMiddle(folders, (keep + 1) / 2, keep / 2) + separator + name;
        if (fits(shown))
            return shown;
    }

    // The name itself after what is left of the folders (a file in the root
    // keeps its root). Its start and its extension tell the file: its middle
    // goes first; with one character of the start left, the folders' mark,
    // then the extension from its front.
    const QString mark = folders.isEmpty() ? separator : kEllipsis + separator;
    const int ext = extensionOf(name).size();
    const int first = splitsCharacter(name, 1) ? 2 : 1;
    for (int head = name.size() - ext - 1; head >= first; --head) {
        const QString shown = mark + cutMiddle(name, head, ext);
        if (fits(shown))
            return shown;
    }
    for (int tail = ext; tail >= 0; --tail) {
        // A name no longer than that shows whole.
        const QString shown = first + tail < name.size() ? cutMiddle(name, first, tail) : name;
        if (fits(shown))
            return shown;
    }
    return QString(kEllipsis);
}
