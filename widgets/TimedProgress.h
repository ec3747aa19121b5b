#pragma once

// The progress of a long device operation: a progress dialog advanced one
// step per timer tick. The operation ends it early with finish(); the 100th
// tick is the time-out, which the page answers (usually with a notice).
// The dialog's texts follow the program's language while it runs.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QProgressDialog;
class QWidget;

class TimedProgress : public QObject
{
    Q_OBJECT
public:
    // A text in the language of the moment (a page's tr() of its source
    // text): asked again after every language switch.
    using Text = std::function<QString()>;

    TimedProgress(Text label, Text cancelText, int tickMs, QWidget* parent);

    void setLabel(Text label); // the operation's label, shown at once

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _showTexts();
    void _close(); // closes the dialog without showing it

    Text _label;
    Text _cancelText;
    QProgressDialog* _dialog;
    QTimer _timer;
    int _tickMs;
    int _count = 100;
};
