#include "QuestionFront.h"

#include "WidgetsLog.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace {

// Space between a question and what opens beside it.
constexpr int kGap = 8;

// The questions asking, the innermost last: what shows itself goes beside the
// innermost one.
QVector<QuestionFront*>& fronts()
{
    static QVector<QuestionFront*> asking;
    return asking;
}

// The window Qt makes a widget's window a window of: its parent's.
QWindow* ownParentWindow(const QWidget* window)
{
    const QWidget* parent = window->parentWidget();
    return parent ? parent->window()->windowHandle() : nullptr;
}

int overlap(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : both.width() * both.height();
}

} // namespace

QuestionFront::QuestionFront(QWidget* question)
    : _question(question)
{
    if (!fronts().isEmpty()) {
        // A question asked while another asks goes beside that one.
        fronts().last()->_place(question);
        _putAt = question->geometry();
    }
    fronts().append(this);
    qApp->installEventFilter(this);
}

QuestionFront::~QuestionFront()
{
    qApp->removeEventFilter(this);
    fronts().removeAll(this);
    if (!fronts().isEmpty())
        _handTo(fronts().last());
    else
        _giveBack();
}

QPoint QuestionFront::PlaceBeside(const QSize& size, const QVector<QRect>& taken, const QRect& screen)
{
    if (taken.isEmpty())
        return screen.topLeft();
    const QRect question = taken.first();
    const int w = size.width();
    const int h = size.height();
    const auto clampX = [&](int x) { return qBound(screen.left(), x, qMax(screen.left(), screen.right() + 1 - w)); };
    const auto clampY = [&](int y) { return qBound(screen.top(), y, qMax(screen.top(), screen.bottom() + 1 - h)); };
    const int centredX = clampX(question.center().x() + 1 - w / 2);
    const int centredY = clampY(question.center().y() + 1 - h / 2);

    // From the question outwards in one direction, past each window in the
    // way, until the place is free or off the screen.
    enum Way { Below, Above, Right, Left };
    const auto search = [&](Way way, QRect* last) {
        QRect r(QPoint(centredX, centredY), size);
        switch (way) {
        case Below: r.moveTop(question.bottom() + 1 + kGap); break;
        case Above: r.moveBottom(question.top() - 1 - kGap); break;
        case Right: r.moveLeft(question.right() + 1 + kGap); break;
        case Left: r.moveRight(question.left() - 1 - kGap); break;
        }
        for (;;) {
            *last = r;
            if (!screen.contains(r))
                return false;
            const auto inWay =
                std::find_if(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(r); });
            if (inWay == taken.end())
                return true;
            switch (way) {
            case Below: r.moveTop(inWay->bottom() + 1 + kGap); break;
            case Above: r.moveBottom(inWay->top() - 1 - kGap); break;
            case Right: r.moveLeft(inWay->right() + 1 + kGap); break;
            case Left: r.moveRight(inWay->left() - 1 - kGap); break;
            }
        }
    };

    QPoint best;
    int leastOver = std::numeric_limits<int>::max();
    for (const Way way : {Below, Above, Right, Left}) {
        QRect r;
        if (search(way, &r))
            return r.topLeft();
        // No room that way: kept on the screen, it covers part of the question.
        r.moveTopLeft(QPoint(clampX(r.left()), clampY(r.top())));
        const int over = overlap(r, question);
        if (over < leastOver) {
            leastOver = over;
            best = r.topLeft();
        }
    }
    return best;
}

bool QuestionFront::_isTop() const
{
    return !fronts().isEmpty() && fronts().last() == this;
}

bool QuestionFront::eventFilter(QObject* watched, QEvent* event)
{
    if (!_question || !_isTop())
        return false;
    if (!watched->isWidgetType()) {
        // The window that is to have the keyboard is on the screen now.
        if (event->type() == QEvent::Expose && _keyboardFor && watched == _keyboardFor->windowHandle())
            _giveKeyboardLater();
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        // Where the program puts them (a drag of the box is the program's
        // too), not where the window system says they went.
        if (!event->spontaneous() && widget->isWindow()) {
            if (widget == _question)
                _putAt = widget->geometry();
            for (Beside& b : _beside)
                if (b.window == widget)
                    b.at = widget->geometry();
        }
        break;
    case QEvent::Show:
        // What the program shows, not what the window system shows again.
        if (!event->spontaneous() && widget->isWindow() && widget != _question
            && widget->windowType() == Qt::Dialog)
            _adopt(widget);
        break;
    case QEvent::WindowActivate:
        // A click on a window the question holds makes the toolkit activate
        // the question: the keyboard stays with what is beside it, on top.
        if (widget == _question && _newestBeside())
            _giveKeyboardLater();
        break;
    case QEvent::Hide:
        if (widget->isWindow() && std::any_of(_beside.begin(), _beside.end(),
                                              [widget](const Beside& b) { return b.window == widget; }))
            _giveKeyboardLater();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (widget->window() == _question && _covered()) {
            // Not for a question the operator cannot see: the key goes to
            // the window over it.
            qCDebug(lcWidgets, "A key for a question another window covers: not taken");
            if (event->type() == QEvent::KeyPress)
                _giveKeyboardLater();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void QuestionFront::_adopt(QWidget* window)
{
    const auto known =
        std::find_if(_beside.begin(), _beside.end(), [window](const Beside& b) { return b.window == window; });
    if (known == _beside.end()) {
        _beside.append({window, window->windowModality(), QRect()});
        // It holds nothing while the question asks: the question holds the
        // program already, and would be held in turn. Set as it shows, before
        // the window system has it.
        if (window->windowModality() != Qt::NonModal)
            window->setWindowModality(Qt::NonModal);
    }
    // A window of the question: the question does not hold it, and a window
    // manager keeps it above the question.
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(_question->windowHandle());
    _place(window);
    qCDebug(lcWidgets, "%s shown beside the question \"%s\"", window->metaObject()->className(),
            qPrintable(_question->windowTitle()));
    // It takes the keyboard once it is on the screen.
    _giveKeyboardLater();
}

QRect QuestionFront::_questionAt() const
{
    return _putAt.isValid() ? _putAt : _question->geometry();
}

void QuestionFront::_place(QWidget* window)
{
    if (!_question)
        return;
    QVector<QRect> taken{_questionAt()};
    for (const QuestionFront* front : fronts())
        if (front->_question && front != this && front->_question != window)
            taken << front->_questionAt();
    for (const Beside& b : qAsConst(_beside))
        if (b.window && b.window != window && b.window->isVisible())
            taken << b.at;
    const QScreen* screen = _question->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    if (room.isEmpty())
        return;
    const QSize size = window->geometry().size();
    const QPoint at = PlaceBeside(size, taken, room);
    // Moved by the program: a dialog is no longer centred over its parent.
    window->move(at);
    for (Beside& b : _beside)
        if (b.window == window)
            b.at = QRect(at, size);
}

bool QuestionFront::_covered() const
{
    const QRect question = _questionAt();
    return std::any_of(_beside.begin(), _beside.end(), [&](const Beside& b) {
        return b.window && b.window->isVisible() && b.at.intersects(question);
    });
}

QWidget* QuestionFront::_newestBeside() const
{
    for (auto it = _beside.rbegin(); it != _beside.rend(); ++it)
        if (it->window && it->window->isVisible())
            return it->window;
    return nullptr;
}

void QuestionFront::_giveKeyboardLater()
{
    // Once the event at hand is done: a window that went is gone from the
    // window system too.
    QMetaObject::invokeMethod(this, [this] { _giveKeyboard(); }, Qt::QueuedConnection);
}

void QuestionFront::_giveKeyboard()
{
    QWidget* next = _newestBeside();
    if (!next)
        next = _question;
    _keyboardFor = next;
    // Only to a window on the screen: asked for before, the focus would be
    // given when the window system maps it, which may be after it has gone
    // again (an error of the X connection). Its Expose brings it here again.
    QWindow* handle = next && next->isVisible() ? next->windowHandle() : nullptr;
    if (handle && handle->isExposed()) {
        next->activateWindow();
        _keyboardFor = nullptr;
    }
}

void QuestionFront::_handTo(QuestionFront* outer)
{
    for (const Beside& b : qAsConst(_beside)) {
        if (!b.window)
            continue;
        const bool known = std::any_of(outer->_beside.begin(), outer->_beside.end(),
                                       [&b](const Beside& o) { return o.window == b.window; });
        if (!known)
            outer->_beside.append(b);
        if (QWindow* handle = b.window->windowHandle())
            handle->setTransientParent(outer->_question ? outer->_question->windowHandle() : nullptr);
    }
    outer->_giveKeyboardLater();
}

void QuestionFront::_giveBack()
{
    QWidget* last = nullptr;
    for (const Beside& b : qAsConst(_beside)) {
        QWidget* window = b.window;
        if (!window)
            continue;
        // Left on the screen as it stands, the newest takes the keyboard
        // (one that holds its window again takes it as it shows).
        const bool exposed = window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
        if (exposed && b.modality == Qt::NonModal)
            last = window;
        if (QWindow* handle = window->windowHandle())
            handle->setTransientParent(ownParentWindow(window));
        if (b.modality != Qt::NonModal) {
            // A window takes its modality only as it shows: shown again, where
            // it is, it holds its window again.
            const bool shown = window->isVisible();
            if (shown)
                window->hide();
            window->setWindowModality(b.modality);
            if (shown)
                window->show();
        }
        // Its next showing is centred again, as any dialog's.
        window->setAttribute(Qt::WA_Moved, false);
    }
    if (last)
        last->activateWindow();
}
