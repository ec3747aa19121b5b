#pragma once

// The progress of a long device operation: a progress dialog advanced one
// step per timer tick. The operation ends it early with finish(); the 100th
// tick is the time-out, which the page answers (usually with a notice).

#include <QObject>
#include <QTimer>

class QProgressDialog;
class QWidget;

class TimedProgress : public QObject
{
    Q_OBJECT
public:
    TimedProgress(const QString& label, const QString& cancelText, int tickMs, QWidget* parent);

    void start();          // from 0, one step per tick
    void start(int tickMs); // the same, ticking every tickMs from now on
    void startDriven();    // from 0 without ticks: the device moves the bar
    void drivenTo(int value); // the device's report; a bar Cancel hid stays hidden until the end
    void finish();         // stops and closes the dialog
    void finishIfShown();  // stops; closes the dialog unless Cancel hid it

    QProgressDialog* dialog() const { return _dialog; }
    QTimer* timer() { return &_timer; }
    int count() const { return _count; }

signals:
    void sigTimedOut();

public slots:
    void tick(); // one step; the timer calls it (tests may too)

private:
    QProgressDialog* _dialog;
    QTimer _timer;
    int _tickMs;
    int _count = 100;
};
