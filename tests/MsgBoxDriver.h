#pragma once

// Finding and answering the program's message boxes from a test: the boxes on
// screen, their texts, and answering the next question once it is open (the
// question runs its own event loop, so the answer is queued before the click
// that opens it).

#include "CustomMsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace boxes {

// The boxes on screen: every one, or those that belong to `owner`.
inline QList<CustomMsgBox*> visible(const QWidget* owner = nullptr)
{
    QList<CustomMsgBox*> found;
    if (owner) {
        for (CustomMsgBox* box : owner->findChildren<CustomMsgBox*>())
            if (box->isVisible())
                found << box;
        return found;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<CustomMsgBox*>(w); box && box->isVisible())
            found << box;
    return found;
}

// Every non-empty label of the box: its title, then its message.
inline QStringList labels(const CustomMsgBox* box)
{
    QStringList texts;
    for (const QLabel* label : box->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts;
}

// The labels joined with '|'.
inline QString text(const CustomMsgBox* box)
{
    return labels(box).join('|');
}

// Texts of all visible boxes.
inline QStringList visibleTexts()
{
    QStringList texts;
    for (CustomMsgBox* box : visible())
        texts << text(box);
    return texts;
}

// How many visible boxes (of `owner`, when named) show `message`.
inline int countShowing(const QString& message, const QWidget* owner = nullptr)
{
    int n = 0;
    for (CustomMsgBox* box : visible(owner))
        if (labels(box).contains(message))
            ++n;
    return n;
}

// Whether a visible box shows `message`.
inline bool showing(const QString& message)
{
    return countShowing(message) > 0;
}

// Closes every visible box (of `owner`, when named).
inline void closeAll(const QWidget* owner = nullptr)
{
    for (CustomMsgBox* box : visible(owner))
        box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes every visible box and says what they said, label by label.
inline QStringList takeAll()
{
    QStringList texts;
    for (CustomMsgBox* box : visible())
        texts << labels(box);
    closeAll();
    return texts;
}

// Answers the next question once it is open: `during` runs first (while the
// box is still open), then `button`, a QMessageBox::StandardButton, is
// clicked (0: the box is closed without a button). The box's text goes to
// *seen. Nothing runs when no box is open by then.
inline void answerNext(QObject* context, int button, QString* seen = nullptr, std::function<void()> during = {})
{
    QTimer::singleShot(0, context, [=] {
        const QList<CustomMsgBox*> open = visible();
        if (open.isEmpty())
            return;
        CustomMsgBox* box = open.last();
        if (seen)
            *seen = text(box);
        if (during)
            during();
        if (button == 0) {
            box->close();
            return;
        }
        auto* buttons = box->findChild<QDialogButtonBox*>();
        QAbstractButton* b = buttons ? buttons->button(QDialogButtonBox::StandardButton(button)) : nullptr;
        if (b)
            b->click();
        else
            box->close();
    });
}

} // namespace boxes
