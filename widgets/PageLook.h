#pragma once

// What many pages share: the program's font, text widths, the progress dialog
// of long device operations and the parent of a tab widget's pages. The looks
// themselves are the program's style sheet (ProgramLook.h).

#include <QFont>
#include <QString>

class QProgressDialog;
class QTabWidget;
class QWidget;

// The progress dialog of a long device operation: range 0..100 with a cancel
// button, window-modal, frameless, 320 x 140, in the program's progress style.
// It is returned closed (value 100). Setting 0 starts a run, setting 100 closes
// it; Cancel only hides it.
QProgressDialog* CreateProgressDialog(const QString& label, const QString& cancelText, QWidget* parent);

// The program's font: the platform family at this size and weight.
QFont ProgramFont(int pointSize, int weight = -1);
// Width that shows `text` in `font` whole with `padding` pixels beside it, at least `minimum`.
int TextFitWidth(const QFont& font, const QString& text, int minimum, int padding = 8);

// The widget that holds the pages of `tabs`: a page built right in it (then
// added with insertTab or addTab) is never moved again, and so never styled
// again.
QWidget* TabPageParent(QTabWidget* tabs);
