#pragma once

// A value field reports a finished entry on Return and again when the focus
// leaves it, and also when the focus merely passes through it. An editor that
// acts on a finished entry (sends a device command, emits a value) asks here
// whether the entry is a real edit, so that it acts once per edit.

class QLineEdit;
class QObject;

// True once for each edit of `field`: the operator changed its text since the
// last edit was taken (the program's own setText is no edit). Taking the edit
// clears the field's modified mark, so the second report of the same entry is
// not taken again.
bool TakeFieldEdit(QLineEdit* field);

// Controls that share one slot (a row of sliders, buttons or fields) carry
// their index as their object name; the slot asks here which one sent. -1
// when `sender` is null or its name is not a decimal number in 0..count - 1.
int senderIndex(const QObject* sender, int count);
