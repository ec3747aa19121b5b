#pragma once

// Keyboard Tab order in reading order.

class QWidget;

// Chains the controls of `root` that are on screen and take the focus in
// reading order of where they stand now: top to bottom, left to right, the
// controls of one box or group before those of the next. Widgets stand on one
// line when their tops, or their middles, are less than half the smaller
// height apart; a line is read left to right. Controls of other windows
// (dialogs) are left alone; hidden ones keep their place until they are shown
// and ordered again.
void SetReadingTabOrder(QWidget* root);
