#pragma once

// Typing into a value field as an operator does: the field takes the focus,
// its text is selected and replaced key by key, and Return finishes the
// entry.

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
