#pragma once

// Looks that many pages share: the page-button style sheet and the progress
// dialog of long device operations.

#include <QString>

class QFont;
class QProgressDialog;
class QTabWidget;
class QWidget;

// Page button: "HPageOff" image with light text; orange on the "HPageOn" image
// when checked or hovered; greyed when disabled; the content shifts 2 px while
// pressed.
QString PageButtonStyle();

// The progress dialog of a long device operation: range 0..100 with a cancel
// button, window-modal, frameless, 320 x 140, in the program's progress style.
// It is returned closed (value 100). Setting 0 starts a run, setting 100 closes
// it; Cancel only hides it.
QProgressDialog* CreateProgressDialog(const QString& label, const QString& cancelText, QWidget* parent);

// Group box: 2-pixel orange border with rounded corners, title centred on top.
QString GroupBoxStyle();
// Value field: orange text on #242424 over the "HPageOn" image.
QString ValueFieldStyle();
// On/off toggle without text: only the "OnOff_off" / "OnOff_on" images.
QString OnOffButtonStyle();
// Width that shows `text` in `font` whole with `padding` pixels beside it, at least `minimum`.
int TextFitWidth(const QFont& font, const QString& text, int minimum, int padding = 8);
// Tab widget pane: 2-pixel orange border with rounded corners, tab bar centred.
QString TabPaneStyle();
// Scroll area of a canvas or list: #101010 without a border, 12-pixel dark
// scroll bars whose handles light up under the mouse.
QString ScrollAreaStyle();

// The widget that holds the pages of `tabs`: a page built right in it (then
// added with insertTab or addTab) is never moved again. A page moved in under
// a tab widget that carries a style sheet would have every widget of it that
// carries a sheet of its own styled over again.
QWidget* TabPageParent(QTabWidget* tabs);

// Group box of the output pages: the group-box border with more room above
// the content, and bold 14-pixel white labels inside.
QString OutputGroupBoxStyle();
