#pragma once

// Keeps a question in front of what else the program shows while it asks.
//
// A question (a CustomMsgBox run by exec()) holds the whole program. A window
// that shows itself meanwhile (a notice, a progress dialog) would open over
// it, at its place, and be held by it, or hold it in turn: its Ok would do
// nothing, and a key meant for it would answer the question underneath. For
// the time the question asks, such a window instead
//   - opens beside the question (below it, else above, else at its side),
//     never over it;
//   - can be reached: it is a window of the question (kept above it by a
//     window manager), not held by it, and holds nothing itself (a progress
//     dialog that holds its window does so again once the question is
//     answered);
//   - takes the keyboard while it is up, so that Return or Escape dismisses
//     it; once it is gone the keyboard is the question's again.
// A key never reaches a question that such a window covers (a window moved
// over it, or a screen with no room beside it).
//
// Where the windows are is taken from where the program put them: a window
// manager may report the place of a frameless window wrongly (0, 0) to the
// toolkit while the window is where it was asked to be. The boxes and the
// progress dialogs have no frame: their inside is all of them (asking the
// window system for a frame races with the window manager's own changes).

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

class QuestionFront : public QObject
{
    Q_OBJECT
public:
    // For the time `question` asks: from before it shows until its exec()
    // has returned.
    explicit QuestionFront(QWidget* question);
    ~QuestionFront() override;
    QuestionFront(const QuestionFront&) = delete;
    QuestionFront& operator=(const QuestionFront&) = delete;

    // Where a window of `size` goes on `screen` beside the windows `taken`,
    // the question first: the first place with room below them (centred under
    // the question), above them, right of them, left of them; where there is
    // none, the place among those, kept on the screen, that covers the
    // question least.
    static QPoint PlaceBeside(const QSize& size, const QVector<QRect>& taken, const QRect& screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Beside {
        QPointer<QWidget> window;
        Qt::WindowModality modality; // its own, given back when the question ends
        QRect at;                    // where it was put
    };

    bool _isTop() const;
    void _adopt(QWidget* window);
    void _place(QWidget* window);
    QRect _questionAt() const;
    bool _covered() const;
    QWidget* _newestBeside() const;
    void _giveKeyboardLater();
    void _giveKeyboard();
    void _handTo(QuestionFront* outer);
    void _giveBack();

    QPointer<QWidget> _question;
    QRect _putAt;            // where the question was put, once it was
    QVector<Beside> _beside; // in the order they came
    QPointer<QWidget> _keyboardFor; // the window that is to have the keyboard
};
