#pragma once

// Typing into a value field as an operator does: the field takes the focus,
// its text is selected and replaced key by key, and Return finishes the
// entry. Or the entry is left open, as a send button may find it.

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

// How the field takes the focus: given to it, or by a mouse click on it.
enum class FocusBy { Focus, Click };

inline void typeInto(QLineEdit* field, const QString& text, FocusBy by = FocusBy::Focus)
{
    if (by == FocusBy::Click)
        QTest::mouseClick(field, Qt::LeftButton);
    else
        field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Replaces the field's text key by key and leaves the entry open: no Return,
// and the focus is not moved (the keys reach the field wherever it is), so
// nothing finishes the entry.
inline void typeUnfinished(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// How a test leaves a text in a field before a send button is pressed: typed
// with the field clicked first (the press then moves the focus away, which
// finishes an entry the checker takes), typed with the entry left open (the
// press comes by shortcut or on a window not active), or set by the program
// (a value shown from the record).
enum class Put { Clicked, Open, Shown };

inline void putText(QLineEdit* field, Put how, const QString& text)
{
    if (how == Put::Shown) {
        field->setText(text);
        return;
    }
    if (how == Put::Clicked)
        QTest::mouseClick(field, Qt::LeftButton);
    typeUnfinished(field, text);
}

// Presses a send button after putText: clicked with the mouse, or by a
// shortcut (no focus moves) when the entry is to stay open.
inline void pressAfter(QAbstractButton* button, Put how)
{
    if (how == Put::Open)
        button->click();
    else
        QTest::mouseClick(button, Qt::LeftButton);
}
