#pragma once

// A visible mark on the control that has the keyboard focus: Space or Enter
// acts on it, so the operator must see where it is. One mark follows the
// focus through every window of the program; it is a ring (FocusRing.h)
// around the control, drawn over whatever lies beside it, and inside the
// control on a side where the window (or the scroll area the control lies in)
// leaves no room for it.

#include <QList>
#include <QObject>
#include <QPointer>

class FocusRing;
class QFocusFrame;
class QRect;
class QWidget;

class FocusMark : public QObject
{
    Q_OBJECT

public:
    explicit FocusMark(QObject* parent = nullptr);

    // The control the mark is on; null while no control has the focus.
    QWidget* markedWidget() const;
    // The frame that draws the mark (made again when the window it was drawn
    // in is closed and deleted); null before any control had the focus.
    QFocusFrame* frame() const;

    // Whether a widget with the focus gets the mark: a control the Tab key
    // can reach, not a window.
    static bool takesMark(const QWidget* widget);

    // The part of `widget` that its ancestors leave seen, in its own coordinates.
    static QRect seenPart(const QWidget* widget);
    // The widget the ring around `control` is drawn in, above all else there:
    // its window (or the native window it lies in), or the viewport of the
    // scroll area it lies in, whose content it scrolls and is cut with.
    static QWidget* ringHolder(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _follow(QWidget* now);
    void _watch(bool on);
    void _watchChild(QWidget* child);
    void _place();

    QPointer<FocusRing> _frame;
    QPointer<QWidget> _control;
    QPointer<QWidget> _holder;
    // The control and its ancestors up to the holder, whose moves, sizes and
    // visibility move or hide the ring, and the holder's children, which may
    // be raised over it.
    QList<QPointer<QWidget>> _watched;
    bool _placing = false;
};
