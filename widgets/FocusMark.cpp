#include "FocusMark.h"

#include "ProgramLook.h"

#include <QApplication>
#include <QFocusFrame>

FocusMark::FocusMark(QObject* parent)
    : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { _follow(now); });
    _follow(QApplication::focusWidget());
}

bool FocusMark::takesMark(const QWidget* widget)
{
    return widget && !widget->isWindow() && (widget->focusPolicy() & Qt::TabFocus) && widget->parentWidget();
}

QFocusFrame* FocusMark::frame() const
{
    return _frame;
}

QWidget* FocusMark::markedWidget() const
{
    return _frame ? _frame->widget() : nullptr;
}

void FocusMark::_follow(QWidget* now)
{
    if (!takesMark(now)) {
        if (_frame)
            _frame->setWidget(nullptr); // hides it
        return;
    }
    if (!_frame) {
        // Made with the control's parent, which it moves with from then on:
        // it lies over the control's neighbours, so it must stand beside it.
        _frame = new QFocusFrame(now->parentWidget());
        _frame->setObjectName(QStringLiteral("focusMark"));
        SetLook(_frame, Look::FocusMark);
    }
    _frame->setWidget(now);
}
