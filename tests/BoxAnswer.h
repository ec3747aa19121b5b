#pragma once

// Answers the program's questions in a test: while it exists, every
// CustomMsgBox that runs modally (exec) gets a real mouse click on the chosen button,
// and its text is kept. Questions are answered in turn from `answers`; once
// they run out, the last answer is used again.

#include "MsgBoxDriver.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QtTest>

class BoxAnswer
{
public:
    explicit BoxAnswer(QVector<QDialogButtonBox::StandardButton> answers)
        : _answers(std::move(answers))
    {
        _timer.setInterval(10);
        QObject::connect(&_timer, &QTimer::timeout, [this] { poll(); });
        _timer.start();
    }
    explicit BoxAnswer(QDialogButtonBox::StandardButton answer)
        : BoxAnswer(QVector<QDialogButtonBox::StandardButton>{answer})
    {
    }

    // The message of every box answered so far, in order.
    const QStringList& questions() const { return _questions; }

private:
    void poll()
    {
        // A box that exec() runs is modal (it was already shown when built,
        // so it is not on the application's modal stack: look for it).
        CustomMsgBox* box = nullptr;
        for (CustomMsgBox* b : boxes::visible())
            if (b->isModal() && !b->property("kovAnswered").toBool())
                box = b;
        if (!box)
            return;
        box->setProperty("kovAnswered", true);
        _questions << boxes::text(box);
        const auto answer = _answers.value(_questions.size() - 1, _answers.isEmpty() ? QDialogButtonBox::Ok
                                                                                     : _answers.last());
        auto* buttons = box->findChild<QDialogButtonBox*>();
        if (QAbstractButton* button = buttons ? buttons->button(answer) : nullptr)
            QTest::mouseClick(button, Qt::LeftButton);
    }

    QVector<QDialogButtonBox::StandardButton> _answers;
    QStringList _questions;
    QTimer _timer;
};
