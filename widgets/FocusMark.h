#pragma once

// A visible mark on the control that has the keyboard focus: Space or Enter
// acts on it, so the operator must see where it is. One mark follows the
// focus through every window of the program; it is a frame drawn around the
// control, in the program's look (Look::FocusMark), over what lies beside it.

#include <QObject>
#include <QPointer>

class QFocusFrame;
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

private:
    void _follow(QWidget* now);

    QPointer<QFocusFrame> _frame;
};
