#pragma once

// The program's look: one style sheet, parsed once, with the looks that many
// widgets share. It is the application's style sheet, set before the first
// widget is made, so that every widget is made under it (pages, their dialogs
// and progress windows); a widget takes a look through its "look" property
// (SetLook), which the sheet's selectors match. A look that reaches every
// widget inside its own (a group box's labels, a progress dialog's parts) is
// a short sheet of that widget's own instead, and so are the message box's
// and the device-list cell's looks: in the program's sheet every widget of
// the program would be tried against them.
//
// Looks nest: a look that styles what lies inside its widget (a tab pane, a
// scroll area's bars) stands in the sheet before the looks of the widgets
// that can lie inside it, and both kinds of selector weigh alike, so that the
// inner widget's own look wins where the two meet. A widget's own sheet
// carries the looks of the widgets inside that it must not override.

#include <QString>

#include <initializer_list>

class QWidget;

namespace Look {

// Shared by the pages.
inline constexpr const char* PageButton = "pageButton";
inline constexpr const char* OnOffButton = "onOffButton";
inline constexpr const char* ValueField = "valueField";
inline constexpr const char* GroupBox = "groupBox";
inline constexpr const char* OutputGroupBox = "outputGroupBox";
inline constexpr const char* TabPane = "tabPane";
inline constexpr const char* ScrollArea = "scrollArea";
inline constexpr const char* Progress = "progress";
inline constexpr const char* TransparentButton = "transparentButton";
inline constexpr const char* OrangeText = "orangeText";
inline constexpr const char* LightText = "lightText";
inline constexpr const char* PlainLabel = "plainLabel";
// The frame around the control with the keyboard focus.
inline constexpr const char* FocusMark = "focusMark";

// Main window.
inline constexpr const char* MainTabs = "mainTabs";

// Slider with value field.
inline constexpr const char* SliderHorizontal = "sliderHorizontal";
inline constexpr const char* SliderVertical = "sliderVertical";
inline constexpr const char* SliderField = "sliderField";

// Rectangle editor.
inline constexpr const char* ResizeFrame = "resizeFrame";

// Message box.
inline constexpr const char* MsgBox = "msgBox";
inline constexpr const char* MsgTopBar = "msgTopBar";
inline constexpr const char* MsgBody = "msgBody";
inline constexpr const char* MsgPanel = "msgPanel";
inline constexpr const char* MsgText = "msgText";
inline constexpr const char* MsgButtonRow = "msgButtonRow";
inline constexpr const char* MsgButton = "msgButton";

// Input tile: the frame, the number and the texts, by state.
inline constexpr const char* TileFrame = "tileFrame";
inline constexpr const char* TileFrameSelected = "tileFrameSelected";
inline constexpr const char* TileFrameDisabled = "tileFrameDisabled";
inline constexpr const char* TileFrameDisabledSelected = "tileFrameDisabledSelected";
inline constexpr const char* TileNumberNoSignal = "tileNumberNoSignal";
inline constexpr const char* TileNumberSignal = "tileNumberSignal";
inline constexpr const char* TileNumberDisabled = "tileNumberDisabled";
inline constexpr const char* TileText = "tileText";
inline constexpr const char* TileTextDisabled = "tileTextDisabled";
inline constexpr const char* TileRenameField = "tileRenameField";

// Device-list cell: the panel by focus and link state, its texts by focus.
inline constexpr const char* CellFrameStart = "cellFrameStart";
inline constexpr const char* CellFrameOnline = "cellFrameOnline";
inline constexpr const char* CellFrameOffline = "cellFrameOffline";
inline constexpr const char* CellFrameFocusedOnline = "cellFrameFocusedOnline";
inline constexpr const char* CellFrameFocusedOffline = "cellFrameFocusedOffline";
inline constexpr const char* CellTextStart = "cellTextStart";
inline constexpr const char* CellText = "cellText";
inline constexpr const char* CellTextFocused = "cellTextFocused";
inline constexpr const char* CellCheck = "cellCheck";

// PICTURE page.
inline constexpr const char* PictureTabs = "pictureTabs";
inline constexpr const char* ColorTempCombo = "colorTempCombo";

// OUTPUT page.
inline constexpr const char* OutputCombo = "outputCombo";

// LAYERS page and its editors.
inline constexpr const char* LayerScrollArea = "layerScrollArea";
inline constexpr const char* ZoomInButton = "zoomInButton";
inline constexpr const char* ZoomOutButton = "zoomOutButton";
inline constexpr const char* LayerTabs = "layerTabs";
inline constexpr const char* LayerGroupBox = "layerGroupBox";
inline constexpr const char* LayerOnOff = "layerOnOff";
inline constexpr const char* LayerField = "layerField";
inline constexpr const char* LayerCombo = "layerCombo";
inline constexpr const char* KeyGroupBox = "keyGroupBox";

// SAVE/LOAD page.
inline constexpr const char* PresetGroup = "presetGroup";
inline constexpr const char* PresetMark = "presetMark";

// DESTINATION page.
inline constexpr const char* DestinationTabs = "destinationTabs";
inline constexpr const char* DeviceListArea = "deviceListArea";

// MISC. and LOGO pages.
inline constexpr const char* DevicesGroupBox = "devicesGroupBox";
inline constexpr const char* DevicesCombo = "devicesCombo";
inline constexpr const char* StatusTable = "statusTable";

} // namespace Look

// The program's style sheet, as it is installed.
const char* ProgramStyleSheet();

// Makes the program's style sheet the application's, unless it is already.
// main() does so before it makes the first widget; each class with looks
// calls it first thing in its constructor, where it does nothing in the
// program, and a page made alone (in a test) is styled as it is there.
void InstallProgramLook();

// The message box and the device-list cell carry a sheet of their own with
// the looks that reach only inside them: put on first thing in their
// constructors, in place of InstallProgramLook.
void InstallMessageBoxLook(QWidget* box);
void InstallCellLook(QWidget* cell);

// Gives `widget` the look `name` (one of Look::...). A widget not polished
// yet takes it when it is polished, before it is first shown; one that is
// already polished is polished again (with what lies in it, for a look that
// reaches inside), and takes the new look at once.
void SetLook(QWidget* widget, const char* name);
void SetLook(std::initializer_list<QWidget*> widgets, const char* name);

// The look `widget` has; empty when it has none.
QString LookOf(const QWidget* widget);
