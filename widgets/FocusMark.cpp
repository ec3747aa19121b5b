#include "FocusMark.h"

#include "FocusRing.h"
#include "ProgramLook.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QScopedValueRollback>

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

QRect FocusMark::seenPart(const QWidget* widget)
{
    QRect seen = widget->rect();
    QPoint origin; // the widget's origin in the coordinates of the ancestor reached
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        origin += w->pos();
        seen &= QRect(-origin, w->parentWidget()->size());
    }
    return seen;
}

QWidget* FocusMark::ringHolder(QWidget* control)
{
    QWidget* below = control;
    for (QWidget* p = control->parentWidget(); p; below = p, p = p->parentWidget()) {
        // A native child window covers whatever its siblings draw.
        if (p->isWindow() || p->testAttribute(Qt::WA_NativeWindow))
            return p;
        if (qobject_cast<QAbstractScrollArea*>(p))
            return below == control ? p : below; // the viewport, or the area itself
    }
    return control->window();
}

QFocusFrame* FocusMark::frame() const
{
    return _frame;
}

QWidget* FocusMark::markedWidget() const
{
    return _control;
}

void FocusMark::_follow(QWidget* now)
{
    if (!takesMark(now))
        now = nullptr;
    if (now != _control) {
        _watch(false);
        _control = now;
        _watch(true);
    }
    _place();
}

void FocusMark::_watch(bool on)
{
    for (const QPointer<QWidget>& w : qAsConst(_watched))
        if (w)
            w->removeEventFilter(this);
    _watched.clear();
    _holder = nullptr;
    if (!on || !_control)
        return;
    _holder = ringHolder(_control);
    for (QWidget* w = _control; w; w = w == _holder ? nullptr : w->parentWidget()) {
        w->installEventFilter(this);
        _watched << w;
    }
    // The holder's other children, which may be raised over the ring.
    for (QWidget* child : _holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        _watchChild(child);
}

void FocusMark::_watchChild(QWidget* child)
{
    if (child == _frame || child->isWindow() || _watched.contains(child))
        return;
    child->installEventFilter(this);
    _watched << child;
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event)
{
    // What placing the ring sends (its own making, moving and raising) needs nothing more.
    if (_placing)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange: // a child of the holder raised over the ring
        _place();
        break;
    case QEvent::ChildAdded:
        // A widget made in the holder lies over what was there before.
        if (watched == _holder) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                _watchChild(child);
            _place();
        }
        break;
    case QEvent::ParentChange:
        _watch(true);
        _place();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FocusMark::_place()
{
    if (_placing)
        return;
    const QScopedValueRollback<bool> placing(_placing, true);
    if (!_control || !_holder || !_control->isVisible()) {
        if (_frame)
            _frame->hide();
        return;
    }
    if (!_frame) {
        _frame = new FocusRing(_holder);
        _frame->setObjectName(QStringLiteral("focusMark"));
        SetLook(_frame, Look::FocusMark);
    } else if (_frame->parentWidget() != _holder) {
        _frame->setParent(_holder);
    }
    // Around the part of the control that is seen, inside what the holder
    // shows: where that leaves no room around the control, inside it.
    const QRect control = seenPart(_control).translated(_control->mapTo(_holder, QPoint()));
    const QRect ring = FocusRing::placeAround(control, seenPart(_holder), _frame->ringWidth());
    if (ring.isEmpty()) {
        _frame->hide();
        return;
    }
    _frame->setGeometry(ring);
    _frame->raise();
    _frame->show();
}
