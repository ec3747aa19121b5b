#pragma once

// Looks shared by the layer editors: the on/off toggle, the orange group box,
// the number fields and the combo boxes, and the font built in code.

#include <QFont>
#include <QString>

class QComboBox;
class QWidget;

namespace LayerLook {

// On/off toggle without text: only the two switch images.
QString OnOffStyle();
// Group box with a 2 px orange border, its title centred on top over an
// orange gradient, white bold labels inside.
QString GroupBoxStyle();
// Number field: orange on dark over the "on" page image; greyed when disabled.
QString EditStyle();
// Combo box with an orange border, a dark list of 20 px items and the arrow image.
QString ComboStyle();

// Makes item `index` of a combo box selectable (or not) through its model.
void SetComboItemSelectable(QComboBox* combo, int index, bool selectable);

} // namespace LayerLook
