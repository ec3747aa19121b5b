#include "TimedProgress.h"
#include "PageLook.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>

namespace {

QString textOf(const TimedProgress::Text& text)
{
    return text ? text() : QString();
}

} // namespace

TimedProgress::TimedProgress(Text label, Text cancelText, int tickMs, QWidget* parent)
    : QObject(parent)
    , _label(std::move(label))
    , _cancelText(std::move(cancelText))
    , _dialog(CreateProgressDialog(textOf(_label), textOf(_cancelText), parent))
    , _tickMs(tickMs)
{
    connect(&_timer, &QTimer::timeout, this, &TimedProgress::tick);
    _dialog->installEventFilter(this);
}

void TimedProgress::setLabel(Text label)
{
    _label = std::move(label);
    _dialog->setLabelText(textOf(_label));
}

void TimedProgress::_showTexts()
{
    _dialog->setLabelText(textOf(_label));
    _dialog->setCancelButtonText(textOf(_cancelText));
}

bool TimedProgress::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog hears of a language switch with the rest of the page, also
    // while it is closed: it shows the new language when it opens next.
    if (watched == _dialog && event->type() == QEvent::LanguageChange)
        _showTexts();
    return QObject::eventFilter(watched, event);
}

void TimedProgress::start()
{
    startDriven();
    _timer.start(_tickMs);
}

void TimedProgress::start(int tickMs)
{
    _tickMs = tickMs;
    start();
}

void TimedProgress::startDriven()
{
    _timer.stop();
    // A cancelled dialog would never show itself again.
    if (_dialog->wasCanceled())
        _dialog->reset();
    _count = 0;
    _dialog->setValue(0);
}

void TimedProgress::drivenTo(int value)
{
    // Cancel only hides the bar and the operation goes on. A cancelled dialog
    // given a value shows itself again, so only the end is passed on: it
    // closes the run.
    if (_dialog->wasCanceled() && value < _dialog->maximum())
        return;
    if (value >= _dialog->maximum())
        _close();
    else
        _dialog->setValue(value);
}

void TimedProgress::_close()
{
    // Reaching the maximum closes a dialog on the screen. One that is not is
    // closed as it stands: given the maximum more than its minimum duration
    // after it last started, it would show itself and hide again at once,
    // and the focus asked for it as it showed would reach the display after
    // it was gone (an X error printed on the terminal).
    if (_dialog->isVisible())
        _dialog->setValue(_dialog->maximum());
    else
        _dialog->reset();
}

void TimedProgress::finish()
{
    _timer.stop();
    _count = 100;
    _close();
}

void TimedProgress::finishIfShown()
{
    _timer.stop();
    // A dialog that has not shown itself yet is closed too: left at its value,
    // it would show itself later and stay.
    if (!_dialog->wasCanceled()) {
        _count = 100;
        _close();
    }
}

void TimedProgress::tick()
{
    const int old = _count++;
    if (old < 99) {
        // Cancel only hides: the operation goes on, its bar stays hidden. A
        // cancelled dialog given a value would show itself again for a
        // moment.
        if (_dialog->wasCanceled())
            return;
        _dialog->setValue(_count);
        QApplication::processEvents();
        if (_dialog->wasCanceled())
            _dialog->hide();
        return;
    }
    _timer.stop();
    emit sigTimedOut();
}
