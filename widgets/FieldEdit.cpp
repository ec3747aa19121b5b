/*
 * Takes each operator edit once by clearing the field's modified mark, and reads a sender's index
 * from its decimal object name.
 */
#include "FieldEdit.h"

#include <QLineEdit>
#include <QObject>

bool TakeFieldEdit(QLineEdit* field)
{
    if (!field || !field->isModified())
        return false;
    field->setModified(false);
    return true;
}

int senderIndex(const QObject* sender, int count)
{
    if (!sender)
        return -1;
    bool ok = false;
    const int k = sender->objectName().toInt(&ok, 10);
    return ok && k >= 0 && k < count ? k : -1;
}
