#include "FieldEdit.h"

#include <QLineEdit>

bool TakeFieldEdit(QLineEdit* field)
{
    if (!field || !field->isModified())
        return false;
    field->setModified(false);
    return true;
}
