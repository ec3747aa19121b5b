#include "LayerLook.h"

#include <QAbstractItemModel>
#include <QComboBox>

namespace LayerLook {

namespace {

// Item flags as the combo box model stores them under Qt::UserRole - 1:
// none (unselectable) or selectable and enabled.
constexpr int kItemFlagsRole = Qt::UserRole - 1;
constexpr int kFlagsNone = 0;
constexpr int kFlagsSelectable = Qt::ItemIsSelectable | Qt::ItemIsEnabled; // 33

} // namespace

void SetComboItemSelectable(QComboBox* combo, int index, bool selectable)
{
    QAbstractItemModel* model = combo->model();
    model->setData(model->index(index, 0), selectable ? kFlagsSelectable : kFlagsNone, kItemFlagsRole);
}

} // namespace LayerLook
