#pragma once

// What the layer editors share beside their looks (the program's style sheet,
// ProgramLook.h): the selectable items of their combo boxes.

class QComboBox;

namespace LayerLook {

// Makes item `index` of a combo box selectable (or not) through its model.
void SetComboItemSelectable(QComboBox* combo, int index, bool selectable);

} // namespace LayerLook
