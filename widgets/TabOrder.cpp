#include "TabOrder.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

// A widget that may take the focus itself (one with a focus proxy passes it
// on: the proxy is the stop). Buttons of an exclusive set take turns at
// being a Tab stop, so any focus policy counts.
bool takesFocus(const QWidget* w)
{
    return w->focusPolicy() != Qt::NoFocus && !w->focusProxy();
}

bool onOneLine(const QRect& a, const QRect& b)
{
    const int half = std::min(a.height(), b.height()) / 2;
    return std::abs(a.top() - b.top()) <= half || std::abs(a.center().y() - b.center().y()) <= half;
}

// The shown child widgets of `w` (not windows of their own) in reading order:
// lines from the top, each line left to right.
QList<QWidget*> childrenInReadingOrder(const QWidget* w)
{
    QList<QWidget*> children;
    for (QObject* o : w->children())
        if (auto* child = qobject_cast<QWidget*>(o); child && !child->isWindow() && child->isVisible())
            children << child;
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
        return std::make_tuple(a->y(), a->x()) < std::make_tuple(b->y(), b->x());
    });

    QList<QWidget*> ordered;
    for (int first = 0; first < children.size();) {
        const QRect lineStart = children[first]->geometry();
        int end = first + 1;
        while (end < children.size() && onOneLine(lineStart, children[end]->geometry()))
            ++end;
        QList<QWidget*> line = children.mid(first, end - first);
        std::stable_sort(line.begin(), line.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        ordered << line;
        first = end;
    }
    return ordered;
}

void addStops(const QWidget* w, QList<QWidget*>& stops)
{
    for (QWidget* child : childrenInReadingOrder(w)) {
        if (takesFocus(child))
            stops << child;
        addStops(child, stops);
    }
}

} // namespace

void SetReadingTabOrder(QWidget* root)
{
    QList<QWidget*> stops;
    addStops(root, stops);
    for (int i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}
