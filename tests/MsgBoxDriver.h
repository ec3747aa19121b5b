#pragma once

// Finding and answering the program's message boxes from a test: the boxes on
// screen, their texts, and answering the next question once it is open (the
// question runs its own event loop, so the answer is queued before the click
// that opens it).

#include "CustomMsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLabel>
#include <QTimer>

#include <functional>

namespace boxes {

inline QList<CustomMsgBox*> visible()
{
    QList<CustomMsgBox*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<CustomMsgBox*>(w); box && box->isVisible())
            found << box;
    return found;
}

// Every non-empty label of the box, joined with '|'.
inline QString text(CustomMsgBox* box)
{
    QStringList texts;
    for (QLabel* label : box->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts.join('|');
}

// Texts of all visible boxes.
inline QStringList visibleTexts()
{
    QStringList texts;
    for (CustomMsgBox* box : visible())
        texts << text(box);
    return texts;
}

// Whether a visible box shows `message`.
inline bool showing(const QString& message)
{
    for (CustomMsgBox* box : visible())
        if (text(box).split('|').contains(message))
            return true;
    return false;
}

inline void closeAll()
{
    for (CustomMsgBox* box : visible())
        box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Answers the next question once it is open: `button` is a
// QMessageBox::StandardButton (0: the box is closed without a button). The
// box's text goes to *seen.
inline void answerNext(QObject* context, int button, QString* seen = nullptr)
{
    QTimer::singleShot(0, context, [=] {
        const QList<CustomMsgBox*> open = visible();
        if (open.isEmpty())
            return;
        CustomMsgBox* box = open.last();
        if (seen)
            *seen = text(box);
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
