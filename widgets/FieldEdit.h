#pragma once

// A value field reports a finished entry on Return and again when the focus
// leaves it, and also when the focus merely passes through it. An editor that
// acts on a finished entry (sends a device command, emits a value) asks here
// whether the entry is a real edit, so that it acts once per edit.

class QLineEdit;

// True once for each edit of `field`: the operator changed its text since the
// last edit was taken (the program's own setText is no edit). Taking the edit
// clears the field's modified mark, so the second report of the same entry is
// not taken again.
bool TakeFieldEdit(QLineEdit* field);
