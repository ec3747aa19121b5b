/*
 * Gives the program's widgets their looks from Qt style sheets. A widget picks a look by the text
 * of its "look" property, which the sheets match with [look="..."] attribute selectors. The
 * program's sheet is set once on the application; a few looks instead carry a sheet of their own,
 * set on their widget by SetLook, InstallMessageBoxLook or InstallCellLook. Changing the property
 * alone does not restyle anything, so SetLook re-polishes the widget, and every widget inside it
 * when the look's rules reach inside. Each public entry point installs the application sheet
 * first, so the cascade it relies on is always in place before a property is matched.
 */
#include "ProgramLook.h"

#include <QApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <cstring>

namespace {

// Name of the dynamic property that every [look="..."] selector tests. SetLook writes it as a
// QString and LookOf reads it back, so both must use this one constant.
const char* const kLookProperty = "look";

// The looks the widgets of the program share. Each selector names its look
// once, as an attribute of the widget that carries it ([look="..."]) or of an
// ancestor (*[look="..."] Type): both weigh alike, so that where an outer look
// (a tab pane) meets an inner one (a tab pane of its own), the later in this
// sheet wins. Looks that style what lies inside their widget come first, from
// the outermost in; the looks of single widgets follow.
const char* const kSheet = R"qss(
/* ---- Looks that reach inside their widget, outermost first ---- */

/* Main window: the pages' tab widget, and the tab widgets inside it that
   have no pane of their own. */
QTabWidget[look="mainTabs"]::pane, *[look="mainTabs"] QTabWidget::pane {
    border: 2px solid #ef9c00; position: absolute; border-radius: 5px; }
QTabWidget[look="mainTabs"]::tab-bar, *[look="mainTabs"] QTabWidget::tab-bar { alignment: left; }

/* Tab panes of the pages. */
QTabWidget[look="destinationTabs"]::pane, *[look="destinationTabs"] QTabWidget::pane {
    border: 2px solid #ef9c00; border-radius: 5px; }
QTabWidget[look="destinationTabs"]::tab-bar, *[look="destinationTabs"] QTabWidget::tab-bar { alignment: left; }
QTabWidget[look="layerTabs"]::pane, *[look="layerTabs"] QTabWidget::pane {
    border: 2px solid #ef9c00; position: absolute; top: -0.5em; border-radius: 5px; }
QTabWidget[look="layerTabs"]::tab-bar, *[look="layerTabs"] QTabWidget::tab-bar { alignment: center; }

/* MISC. and LOGO: room above the contents of their groups. */
QGroupBox[look="devicesGroupBox"], *[look="devicesGroupBox"] QGroupBox { padding-top: 10px; color: rgb(235, 235, 235); }

QTabWidget[look="tabPane"]::pane, *[look="tabPane"] QTabWidget::pane { border: 2px solid #ef9c00; border-radius: 5px; }
QTabWidget[look="tabPane"]::tab-bar, *[look="tabPane"] QTabWidget::tab-bar { alignment: center; }

/* Scroll areas of the canvases and of the device list. */
QScrollArea[look="scrollArea"], *[look="scrollArea"] QScrollArea { background-color: #101010; border: 0px; }
*[look="scrollArea"] QScrollBar:vertical { width: 12px; border: 1px solid black; background: #454551; }
*[look="scrollArea"] QScrollBar:horizontal { height: 12px; border: 1px solid black; background: #454551; }
*[look="scrollArea"] QScrollBar::handle { background: #232329; border: 1px solid #525252; }
*[look="scrollArea"] QScrollBar::handle:hover { border: 1px solid #E0E0E0; }
*[look="scrollArea"] QScrollBar::add-page, *[look="scrollArea"] QScrollBar::sub-page { background: #454551; }
*[look="scrollArea"] QScrollBar::add-line:vertical, *[look="scrollArea"] QScrollBar::sub-line:vertical {
    height: 10px; background: #121215; }
*[look="scrollArea"] QScrollBar::add-line:horizontal, *[look="scrollArea"] QScrollBar::sub-line:horizontal {
    width: 10px; background: #121215; }

QScrollArea[look="layerScrollArea"], *[look="layerScrollArea"] QScrollArea { border: 0px; background-color: #101010; }
*[look="layerScrollArea"] QScrollBar:vertical { width: 12px; background: #454551; margin: 12px 0 12px 0; }
*[look="layerScrollArea"] QScrollBar:horizontal { height: 12px; background: #454551; margin: 0 12px 0 12px; }
*[look="layerScrollArea"] QScrollBar::handle:vertical, *[look="layerScrollArea"] QScrollBar::handle:horizontal {
    background: #232329; border: 1px solid #525252; border-radius: 4px; min-height: 20px; min-width: 20px; }
*[look="layerScrollArea"] QScrollBar::handle:vertical:hover,
*[look="layerScrollArea"] QScrollBar::handle:horizontal:hover { border: 1px solid #E0E0E0; }
*[look="layerScrollArea"] QScrollBar::add-page, *[look="layerScrollArea"] QScrollBar::sub-page { background: #454551; }
*[look="layerScrollArea"] QScrollBar::add-line:vertical, *[look="layerScrollArea"] QScrollBar::sub-line:vertical {
    height: 12px; background: #121215; subcontrol-origin: margin; }
*[look="layerScrollArea"] QScrollBar::add-line:horizontal,
*[look="layerScrollArea"] QScrollBar::sub-line:horizontal { width: 12px; background: #121215; subcontrol-origin: margin; }

/* The mark around the control with the keyboard focus: a white ring, apart
   from the orange of borders and checked buttons. */
QFocusFrame[look="focusMark"] { border: 2px solid rgb(255, 255, 255); border-radius: 5px; }

/* Every group box of the program: one frame, the title at the top centre
   coloured by a vertical gradient. A look below adds only what lies inside. */
QGroupBox { border: 2px solid #ef9c00; border-radius: 5px; margin-top: 12px; }
QGroupBox::title {
    subcontrol-origin: margin; subcontrol-position: top center; padding: 0px 3px;
    color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFE, stop:1 #ef9c00); }

/* Group boxes of the pages. */
QGroupBox[look="groupBox"], *[look="groupBox"] QGroupBox { padding-top: 6px; color: rgb(235, 235, 235); }

/* MISC.: the status page's table. */
QTableView[look="statusTable"], *[look="statusTable"] QTableView {
    background-color: rgb(108, 108, 108); color: rgb(255, 255, 255); gridline-color: rgb(64, 64, 64); border: 0px; }
*[look="statusTable"] QHeaderView::section {
    background-color: rgb(64, 64, 64); color: rgb(255, 255, 255); font-weight: bold; font-size: 10pt;
    border: 1px solid rgb(108, 108, 108); }

/* Drop-down lists and their item lists. */
QComboBox[look="colorTempCombo"] {
    border: 1px solid #ef9c00; color: rgb(235, 235, 235); background-color: rgb(64, 64, 64); padding-left: 4px; }
QComboBox[look="colorTempCombo"] QAbstractItemView {
    color: rgb(235, 235, 235); background-color: rgb(64, 64, 64); border: 1px solid #ef9c00; outline: 0px; }
QComboBox[look="colorTempCombo"] QAbstractItemView::item { height: 20px; border-image: url(:/res/Image/HPageOff.png); }
QComboBox[look="colorTempCombo"] QAbstractItemView::item:selected {
    border-image: url(:/res/Image/HPageOn.png); color: rgb(239, 156, 0); }

QComboBox[look="outputCombo"] {
    border: 1px solid rgb(239, 156, 0); color: rgb(235, 235, 235); background-color: rgb(64, 64, 64); padding-left: 6px; }
QComboBox[look="outputCombo"]::drop-down { border: 0px; width: 24px; }
QComboBox[look="outputCombo"]::down-arrow { image: url(:/res/Image/downarrow.png); }
QComboBox[look="outputCombo"] QAbstractItemView {
    border: 1px solid rgb(239, 156, 0); background-color: rgb(64, 64, 64); color: rgb(235, 235, 235); outline: 0px; }
QComboBox[look="outputCombo"] QAbstractItemView::item {
    height: 20px; border-image: url(:/res/Image/HPageOff.png); color: rgb(235, 235, 235); }
QComboBox[look="outputCombo"] QAbstractItemView::item:selected {
    border-image: url(:/res/Image/HPageOn.png); color: rgb(239, 156, 0); }

QComboBox[look="layerCombo"] {
    border: 1px solid rgb(239, 156, 0); border-radius: 3px; color: rgb(235, 235, 235);
    background-color: rgb(64, 64, 64); padding-left: 4px; }
QComboBox[look="layerCombo"]::drop-down { border: 0px; width: 20px; }
QComboBox[look="layerCombo"]::down-arrow { image: url(:/res/Image/downarrow.png); }
QComboBox[look="layerCombo"] QAbstractItemView { color: rgb(235, 235, 235); background-color: rgb(64, 64, 64); outline: 0px; }
QComboBox[look="layerCombo"] QAbstractItemView::item { height: 20px; }
QComboBox[look="layerCombo"] QAbstractItemView::item:selected {
    border-image: url(:/res/Image/HPageOn.png); color: rgb(239, 156, 0); }
QComboBox[look="layerCombo"] QAbstractItemView::item:disabled {
    border-image: url(:/res/Image/HPageOff_Disabled.png); color: rgb(192, 192, 192); }

QComboBox[look="devicesCombo"] {
    border: 1px solid rgb(239, 156, 0); color: rgb(235, 235, 235); background-color: rgb(64, 64, 64); padding-left: 6px; }
QComboBox[look="devicesCombo"]::drop-down { width: 16px; border: 0px; }
QComboBox[look="devicesCombo"]::down-arrow { image: url(:/res/Image/downarrow.png); }
QComboBox[look="devicesCombo"] QAbstractItemView {
    border: 1px solid rgb(239, 156, 0); background-color: rgb(64, 64, 64); outline: 0px; }
QComboBox[look="devicesCombo"] QAbstractItemView::item {
    height: 20px; color: rgb(235, 235, 235); border-image: url(:/res/Image/HPageOff.png); font: bold 12px "Microsoft YaHei"; }
QComboBox[look="devicesCombo"] QAbstractItemView::item:selected {
    color: rgb(239, 156, 0); border-image: url(:/res/Image/HPageOn.png); }
QComboBox[look="devicesCombo"] QScrollBar:vertical { width: 12px; border: 1px solid black; background: #454551; }
QComboBox[look="devicesCombo"] QScrollBar::handle:vertical { background: #232329; border: 1px solid #525252; }
QComboBox[look="devicesCombo"] QScrollBar::handle:vertical:hover { border: 1px solid #E0E0E0; }
QComboBox[look="devicesCombo"] QScrollBar::add-page:vertical,
QComboBox[look="devicesCombo"] QScrollBar::sub-page:vertical { background: #454551; }
QComboBox[look="devicesCombo"] QScrollBar::add-line:vertical,
QComboBox[look="devicesCombo"] QScrollBar::sub-line:vertical { height: 10px; background: #121215; }

/* ---- Looks of single widgets ---- */

/* Page button: the "HPageOff" image with light text; orange on the "HPageOn"
   image when checked or hovered; greyed when disabled. */
QPushButton[look="pageButton"] {
    background-image: url(:/res/Image/HPageOff.png); border: 0px; color: rgb(235, 235, 235); border-radius: 5px; }
QPushButton[look="pageButton"]:checked { background-image: url(:/res/Image/HPageOn.png); color: rgb(239, 156, 0); }
QPushButton[look="pageButton"]:hover { background-image: url(:/res/Image/HPageOn.png); color: rgb(239, 156, 0); }
QPushButton[look="pageButton"]:disabled {
    background-image: url(:/res/Image/HPageOff_Disable.png); color: rgb(192, 192, 192); }
QPushButton[look="pageButton"]:pressed { padding-left: 2px; padding-top: 2px; }

/* On/off toggles without text, and the layer editors' ones with it. */
QPushButton[look="onOffButton"] { border: 0px; border-image: url(:/res/Image/OnOff_off.png); }
QPushButton[look="onOffButton"]:checked { border-image: url(:/res/Image/OnOff_on.png); }
QPushButton[look="layerOnOff"] { border-image: url(:/res/Image/OnOff_off.png); color: rgb(235, 235, 235); }
QPushButton[look="layerOnOff"]:checked { border-image: url(:/res/Image/OnOff_on.png); color: rgb(239, 156, 0); }
QPushButton[look="layerOnOff"]:pressed { padding-left: 2px; padding-top: 2px; }

QPushButton[look="transparentButton"] { background-color: transparent; }

/* LAYERS: the canvas zoom buttons. */
QPushButton[look="zoomInButton"] { border-image: url(:/res/Image/ZoomIn.png); border: 0px; border-radius: 5px; }
QPushButton[look="zoomInButton"]:hover { border-image: url(:/res/Image/ZoomInHove.png); }
QPushButton[look="zoomInButton"]:pressed { padding-left: 2px; padding-top: 2px; }
QPushButton[look="zoomOutButton"] { border-image: url(:/res/Image/ZoomOut.png); border: 0px; border-radius: 5px; }
QPushButton[look="zoomOutButton"]:hover { border-image: url(:/res/Image/ZoomOutHove.png); }
QPushButton[look="zoomOutButton"]:pressed { padding-left: 2px; padding-top: 2px; }

/* SAVE/LOAD: the mark of a stored preset. */
QPushButton[look="presetMark"] {
    border: 0px; background: transparent; image: url(:/res/Image/RadioOff.png); color: rgb(235, 235, 235); }
QPushButton[look="presetMark"]:checked { image: url(:/res/Image/RadioOn.png); color: rgb(239, 156, 0); }
QPushButton[look="presetMark"]:hover { color: rgb(239, 156, 0); }
QPushButton[look="presetMark"]:pressed { padding-left: 2px; padding-top: 2px; }

/* Value fields: orange on dark over the "HPageOn" image. */
QLineEdit[look="valueField"] {
    background-color: #242424; color: rgb(239, 156, 0); border-image: url(:/res/Image/HPageOn.png); }
QLineEdit[look="valueField"]:disabled { color: rgb(128, 128, 128); }
QLineEdit[look="layerField"] {
    background-color: #242424; color: rgb(239, 156, 0); border-image: url(:/res/Image/HPageOn.png); }
QLineEdit[look="layerField"]:disabled {
    border-image: url(:/res/Image/HPageOff_Disabled.png); color: rgb(128, 128, 128); }
QLineEdit[look="sliderField"] {
    background-color: #242424; color: rgb(239, 156, 0); border-image: url(:/res/Image/HPageOn.png); }
QLineEdit[look="sliderField"]:disabled { border-image: url(:/res/Image/HPageOn.png); color: rgb(128, 128, 128); }

/* Texts. */
QLabel[look="orangeText"] { color: rgb(239, 156, 0); }
QLabel[look="lightText"] { color: rgb(235, 235, 235); }
QLabel[look="plainLabel"] { color: rgb(235, 235, 235); border: 0px; }

/* Slider with value field. */
QSlider[look="sliderHorizontal"]::groove:horizontal {
    height: 12px; left: 5px; right: 5px; border-image: url(:/res/Image/slider_channel.png); }
QSlider[look="sliderHorizontal"]::handle:horizontal {
    border-radius: 10px; width: 25px; height: 28px;
    margin-top: -5px; margin-left: -5px; margin-bottom: -5px; margin-right: -5px;
    border-image: url(:/res/Image/slider_thumb.png); }
QSlider[look="sliderHorizontal"]::sub-page:horizontal { border-image: url(:/res/Image/slider_channelBk.png); }
QSlider[look="sliderVertical"]::groove:vertical {
    width: 13px; padding-left: -1px; padding-right: -1px; padding-top: -1px; padding-bottom: -1px;
    border-image: url(:/res/Image/Chnl_F.png); }
QSlider[look="sliderVertical"]::handle:vertical {
    border-radius: 10px; width: 160px; height: 45px; margin: 0 -80px; border-image: url(:/res/Image/TBar_Big.png); }
QSlider[look="sliderVertical"]::sub-page:vertical { border-image: url(:/res/Image/Chnl_BK.png); }

/* Rectangle editor: the frame of the window. */
QFrame[look="resizeFrame"] { background-color: rgb(166, 166, 166); border-radius: 0px; }

/* Input tile: the frame (orange when selected, grey when disabled), the
   number (its border green with a signal, red without) and the texts. */
QFrame[look="tileFrame"] { background-color: rgb(64, 64, 64); border: 2px solid rgb(64, 64, 64); border-radius: 5px; }
QFrame[look="tileFrameSelected"] {
    background-color: rgb(64, 64, 64); border: 2px solid rgb(239, 156, 0); border-radius: 5px; }
QFrame[look="tileFrameDisabled"] {
    background-color: rgb(128, 128, 128); border: 2px solid rgb(128, 128, 128); border-radius: 5px; }
QFrame[look="tileFrameDisabledSelected"] {
    background-color: rgb(128, 128, 128); border: 2px solid rgb(239, 156, 0); border-radius: 5px; }
QLabel[look="tileNumberNoSignal"] {
    color: rgb(235, 235, 235); background-color: rgb(16, 16, 16); border: 2px solid rgb(255, 0, 0); border-radius: 5px; }
QLabel[look="tileNumberSignal"] {
    color: rgb(235, 235, 235); background-color: rgb(16, 16, 16); border: 2px solid rgb(0, 255, 0); border-radius: 5px; }
QLabel[look="tileNumberDisabled"] {
    color: rgb(235, 235, 235); background-color: rgb(128, 128, 128); border: 2px solid rgb(128, 128, 128);
    border-radius: 5px; }
QLabel[look="tileText"] { color: rgb(235, 235, 235); border: 2px solid rgb(64, 64, 64); }
QLabel[look="tileTextDisabled"] { color: rgb(235, 235, 235); border: 2px solid rgb(128, 128, 128); }
QLineEdit[look="tileRenameField"] {
    background: #242424; color: rgb(239, 156, 0); border-image: url(:/res/Image/HPageOn.png); }

)qss";


// Looks whose rules reach every widget inside their widget (a group box's
// labels, a progress dialog's parts) are a sheet of that widget's own: there
// they are tried only against the widgets inside it, where in the program's
// sheet every widget of the program would be tried against them. Each holds
// the looks of the widgets inside that it must not override.
struct OwnSheet {
    // Name compared by content (strcmp) with the name SetLook receives; the sheet text is set on
    // the widget with setStyleSheet and read as Latin-1.
    const char* look;
    const char* sheet;
};

// Looked up by name, so the order of entries does not matter; with a duplicate name only the first
// entry would ever be used.
const OwnSheet kOwnSheets[] = {
    // PICTURE: the layer tabs and everything in them on the page colour.
    {Look::PictureTabs, R"qss(
* { background-color: rgb(64, 64, 64); }
QLineEdit[look="sliderField"] { background-color: #242424; }
)qss"},
    // DESTINATION: the device list under its cells.
    {Look::DeviceListArea, R"qss(
* { background-color: #101010; }
)qss"},
    // Group boxes with bold white labels inside (their frame and title are
    // every group box's, in the program's sheet).
    {Look::OutputGroupBox, R"qss(
QGroupBox { padding-top: 10px; }
QLabel { color: rgb(255, 255, 255); font-weight: bold; font-size: 14px; }
)qss"},
    {Look::LayerGroupBox, R"qss(
QLabel { color: rgb(255, 255, 255); font-weight: bold; font-size: 14px; }
)qss"},
    {Look::KeyGroupBox, R"qss(
QLabel { color: rgb(255, 255, 255); font-weight: bold; font-size: 14px; }
QLabel[look="orangeText"] { color: rgb(239, 156, 0); }
)qss"},
    {Look::PresetGroup, R"qss(
QLabel { color: white; font: bold 14px "Microsoft YaHei"; padding: 2px; }
QLabel[look="orangeText"] { color: rgb(239, 156, 0); }
)qss"},
    // The progress dialog of long device operations.
    {Look::Progress, R"qss(
QProgressDialog { background-color: rgb(64, 64, 64); }
QLabel { color: rgb(235, 235, 235); font-weight: bold; font-size: 14px; }
QProgressBar {
    border: 1px solid rgb(255, 255, 255); border-radius: 5px; background-image: url(:/res/Image/PrograssBkg.png);
    text-align: center; color: rgb(255, 255, 0); font-weight: bold; font-size: 14px; }
QProgressBar::chunk { background-image: url(:/res/Image/Chnl_BK.png); }
QPushButton {
    background-image: url(:/res/Image/HPageOff.png); border: 0px; color: rgb(239, 156, 0); border-radius: 5px;
    min-width: 76px; max-width: 76px; min-height: 32px; max-height: 32px; }
QPushButton:hover { background-image: url(:/res/Image/HPageOn.png); }
QPushButton:pressed { padding-left: 2px; padding-top: 2px; }
)qss"},
};

// Linear search by string content rather than by pointer, so a name that reaches SetLook from some
// other literal still finds its sheet. A null return tells SetLook that the look lives in the
// program's sheet, or in the message-box or cell sheet.
const char* ownSheetOf(const char* look)
{
    // strcmp returns 0 for equal strings, hence the negation.
    for (const OwnSheet& own : kOwnSheets)
        if (!std::strcmp(own.look, look))
            return own.sheet;
    // No own sheet for this look.
    return nullptr;
}

// The looks that reach only inside a message box, and inside a device-list
// cell, stand in a sheet of that widget's own: the program's sheet stays
// shorter for all the other widgets, each of which is tried against every
// rule that could reach it. Laid out as the program's sheet is.
const char* const kMessageBoxSheet = R"qss(
/* Message box: the box, its top bar, its body, the message panel in the
   body and the row of buttons in the panel. */
QWidget[look="msgBox"], *[look="msgBox"] QWidget { border: 1px solid rgb(239, 156, 0); }
QWidget[look="msgTopBar"], *[look="msgTopBar"] QWidget { margin: 0px; background-color: rgb(46, 46, 46); border: 0px; }
*[look="msgTopBar"] QPushButton { border: 0px; margin: 0px; }
*[look="msgTopBar"] QLabel { border: 0px; margin: 0px; }
QWidget[look="msgBody"], *[look="msgBody"] QWidget { background: rgb(64, 64, 64); border: 0px; }
QWidget[look="msgPanel"], *[look="msgPanel"] QWidget { border: 1px solid rgb(44, 112, 177); background: rgb(215, 215, 215); }
QWidget[look="msgButtonRow"], *[look="msgButtonRow"] QWidget { border: 0px; }

/* Message box: the title, the message and the answer buttons. */
QLabel[look="msgText"] {
    border: 0px; font-family: Microsoft YaHei UI; font-size: 16px; color: rgb(74, 74, 74); }
QPushButton[look="msgButton"] {
    background-image: url(:/res/Image/HPageOff.png); border: 0px; color: rgb(239, 156, 0); border-radius: 5px; }
QPushButton[look="msgButton"]:hover {
    background-image: url(:/res/Image/HPageOn.png); border: 0px; color: rgb(239, 156, 0); }
QPushButton[look="msgButton"]:pressed { padding-left: 2px; padding-top: 2px; }

)qss";

const char* const kCellSheet = R"qss(
/* Device-list cell: the panel (and what lies on it) by focus and link state. */
QFrame[look="cellFrameStart"], *[look="cellFrameStart"] QWidget {
    background-color: rgb(46, 46, 46); border-radius: 5px; border-width: 2px; border-style: solid;
    border-color: rgb(46, 46, 46); }
QFrame[look="cellFrameOnline"], *[look="cellFrameOnline"] QWidget {
    background-color: rgb(46, 46, 46); border-radius: 5px; border-width: 2px; border-style: solid;
    border-color: rgb(0, 255, 0); }
QFrame[look="cellFrameOffline"], *[look="cellFrameOffline"] QWidget {
    background-color: rgb(46, 46, 46); border-radius: 5px; border-width: 2px; border-style: solid;
    border-color: rgb(255, 0, 0); }
QFrame[look="cellFrameFocusedOnline"], *[look="cellFrameFocusedOnline"] QWidget {
    background-color: rgb(239, 156, 0); border-radius: 5px; border-width: 2px; border-style: solid;
    border-color: rgb(0, 255, 0); }
QFrame[look="cellFrameFocusedOffline"], *[look="cellFrameFocusedOffline"] QWidget {
    background-color: rgb(239, 156, 0); border-radius: 5px; border-width: 2px; border-style: solid;
    border-color: rgb(255, 0, 0); }

/* Device-list cell: its texts by focus, and the selection mark. */
QLabel[look="cellTextStart"] {
    color: rgb(235, 235, 235); border-width: 2px; border-style: solid; border-color: rgb(64, 64, 64); }
QLabel[look="cellText"] {
    background-color: rgb(46, 46, 46); color: rgb(235, 235, 235); border-width: 2px; border-style: solid;
    border-color: rgb(46, 46, 46); }
QLabel[look="cellTextFocused"] {
    background-color: rgb(239, 156, 0); color: rgb(16, 16, 16); border-width: 2px; border-style: solid;
    border-color: rgb(239, 156, 0); }
QPushButton[look="cellCheck"] { border: 0px; border-image: url(:/res/Image/RadioOff.png); color: rgb(235, 235, 235); }
QPushButton[look="cellCheck"]:checked { border-image: url(:/res/Image/RadioOn.png); color: rgb(239, 156, 0); }
QPushButton[look="cellCheck"]:hover { color: rgb(239, 156, 0); }
QPushButton[look="cellCheck"]:pressed { padding-left: 2px; padding-top: 2px; }
)qss";

// The looks that style what lies inside their widget: some selector of the
// sheets goes on from the look's attribute to a kind of widget within.
bool reachesInside(const char* name)
{
    // Built once, on the first call, from the sheet texts themselves; C++ makes the static's
    // initialisation happen exactly once. A look given a descendant selector in one of these
    // sheets is therefore picked up without a separate list to keep in step.
    static const QSet<QString> inside = [] {
        // Names of the looks that have at least one descendant selector.
        QSet<QString> names;
        // Matches an attribute followed by a space and a Qt class name, i.e. a descendant
        // selector. "*[look="scrollArea"] QScrollBar:vertical" yields scrollArea, and
        // "QComboBox[look="outputCombo"] QAbstractItemView" yields outputCombo.
        // "QPushButton[look="pageButton"]:checked" does not match, because ':' follows the
        // bracket. Only names made of ASCII letters can be captured.
        const QRegularExpression within(QStringLiteral("\\[look=\"([A-Za-z]+)\"\\] Q"));
        // The own sheets of kOwnSheets are not scanned: SetLook sends those looks down its other
        // branch, which always restyles inside.
        for (const char* sheet : {kSheet, kMessageBoxSheet, kCellSheet}) {
            // Read as Latin-1, as the sheets are everywhere else in this file.
            auto it = within.globalMatch(QString::fromLatin1(sheet));
            // A name that occurs in several selectors or sheets is stored once by the set.
            while (it.hasNext())
                names.insert(it.next().captured(1));
        }
        // The set is copied into the static once; later calls only read it.
        return names;
    }();
    // A name absent from the set gives false, so only the widget itself is restyled. Comparing
    // with QLatin1String avoids building a QString on each call.
    return inside.contains(QLatin1String(name));
}

// Styles `widget` again by the rules it has now, and what lies in it when
// `inside`. A widget polished already is polished again. One not polished yet
// forgets the rules it was measured by while it was made (a group box works
// out its frame then, a combo box its size); it takes its rules when it is
// polished. Either way it is told that its style changed, so that it
// measures itself again, as a style sheet set on it would have it do.
void restyle(QWidget* widget, bool inside)
{
    // Taken before the widget is re-polished; with a sheet on the application this is the
    // style-sheet style wrapping the application's style, and it is compared with
    // QApplication::style() below.
    QStyle* style = widget->style();
    // Set by Qt once it has polished the widget. A widget made but not yet shown typically lacks
    // it.
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        // Polished again, a widget that only the application's sheet styles
        // gets back the font it had when it was first polished: a font given
        // to it since is given again (the program's sheet gives no single
        // widget a font; the looks that do are sheets of their own).
        const bool ownFont = widget->testAttribute(Qt::WA_SetFont) && style == QApplication::style();
        // Captured before unpolish and polish, which can resolve the font anew from the sheet.
        const QFont font = widget->font();
        // Unpolishing first drops the rules resolved for the old property value; polishing then
        // resolves them by the value just set.
        style->unpolish(widget);
        style->polish(widget);
        // Restores the font the widget was given since it was first polished. Without this, a look
        // change would quietly drop that font.
        if (ownFont)
            widget->setFont(font);
        // Schedules a repaint so that new colours and images show without waiting for some other
        // change.
        widget->update();
    } else {
        // Only unpolished here; polishing follows when Qt first polishes the widget.
        style->unpolish(widget);
    }
    // sendEvent delivers the event at once and does not take ownership, so an event on the stack
    // is enough. The widget has handled it before its children are visited.
    QEvent changed(QEvent::StyleChange);
    QCoreApplication::sendEvent(widget, &changed);
    // A look whose rules stop at its own widget leaves the children as they are.
    if (!inside)
        return;
    // children() also lists layouts and other non-widget objects, hence the isWidgetType filter.
    // The recursion reaches every depth, each child with inside set, so the cost grows with the
    // number of widgets below.
    for (QObject* child : widget->children())
        if (child->isWidgetType())
            restyle(static_cast<QWidget*>(child), true);
}

} // namespace

// The same text that InstallProgramLook installs, returned raw. The pointer is to static storage
// and stays valid for the whole run.
const char* ProgramStyleSheet()
{
    // No copy is made.
    return kSheet;
}

// Called at the top of every entry point and by each PicVideoCell, so it must stay cheap when the
// sheet is already installed.
void InstallProgramLook()
{
    // Before a QApplication exists, this does nothing; each later call tries again.
    if (!qApp)
        return;
    // Built once, so the comparison below costs no conversion on repeated calls.
    static const QString sheet = QString::fromLatin1(kSheet);
    // Setting the application's sheet restyles every widget of the application, so it is set only
    // when it differs. If something else has replaced the sheet, the next call puts this one back.
    if (qApp->styleSheet() != sheet)
        qApp->setStyleSheet(sheet);
}

// The box's own sheet reaches the box and everything inside it and cascades over the program's
// sheet, which is installed first. Any sheet the box had before is replaced.
void InstallMessageBoxLook(QWidget* box)
{
    InstallProgramLook();
    box->setStyleSheet(QString::fromLatin1(kMessageBoxSheet));
}

// As for message boxes: the cell's own sheet replaces any sheet it had and reaches the widgets on
// its panel.
void InstallCellLook(QWidget* cell)
{
    InstallProgramLook();
    cell->setStyleSheet(QString::fromLatin1(kCellSheet));
}

// Switching a widget between looks, e.g. a tile from "tileFrame" to "tileFrameSelected", restyles
// it at once.
void SetLook(QWidget* widget, const char* name)
{
    // The application sheet must be in place before the property can be matched against it.
    InstallProgramLook();
    // Setting the look a widget already has returns without any restyling, so callers may set it
    // on every state change.
    if (widget->property(kLookProperty).toString() == QLatin1String(name))
        return;
    // Stored as a QString, which is what the attribute selectors compare against.
    widget->setProperty(kLookProperty, QString::fromLatin1(name));
    // An own sheet replaces any sheet the widget had set on itself.
    if (const char* own = ownSheetOf(name)) {
        // Qt styles the widget and what lies in it anew, but measures them by
        // the rules they had before: they measure themselves again.
        widget->setStyleSheet(QString::fromLatin1(own));
        // Always reaches inside, because the own sheets' rules (QLabel, QPushButton, *) apply to
        // the widgets within.
        restyle(widget, true);
        return;
    }
    // "scrollArea" restyles the area and its scroll bars as well, while "pageButton" restyles only
    // the button.
    restyle(widget, reachesInside(name));
}

// Each widget is handled on its own, in list order; one that already has the look is skipped
// without affecting the rest.
void SetLook(std::initializer_list<QWidget*> widgets, const char* name)
{
    for (QWidget* widget : widgets)
        SetLook(widget, name);
}

// Gives an empty string for a widget that was never given a look, since the property is then
// unset.
QString LookOf(const QWidget* widget)
{
    return widget->property(kLookProperty).toString();
}
