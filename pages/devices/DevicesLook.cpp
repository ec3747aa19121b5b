/*
 * Keeps the device pages' style sheets as fixed ASCII texts and hands them out as QStrings: one
 * for group boxes, one for drop-down lists.
 */
#include "DevicesLook.h"


namespace {

// margin-top:16px leaves room above the frame for the title, which is placed in the margin,
// centred on top, with its own gradient background.
const char* const kGroupBoxStyle =
    "QGroupBox{border:2px solid #ef9c00;border-radius:5px;margin-top:16px;padding-top:10px;"
    "color:rgb(235,235,235);}"
    "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top center;padding:0px 8px;"
    "color:rgb(239,156,0);"
    "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 rgb(46,46,46),stop:1 rgb(64,64,64));}";

// The same sheet also styles the popup's vertical scroll bar; the arrow and item images are
// resource paths, so they must exist in the program's resources.
const char* const kComboBoxStyle =
    "QComboBox{border:1px solid rgb(239,156,0);color:rgb(235,235,235);background-color:rgb(64,64,64);"
    "padding-left:6px;}"
    "QComboBox::drop-down{width:16px;border:0px;}"
    "QComboBox::down-arrow{image:url(:/res/Image/downarrow.png);}"
    "QComboBox QAbstractItemView{border:1px solid rgb(239,156,0);background-color:rgb(64,64,64);"
    "outline:0px;}"
    "QComboBox QAbstractItemView::item{height:20px;color:rgb(235,235,235);"
    "border-image:url(:/res/Image/HPageOff.png);font:bold 12px \"Microsoft YaHei\";}"
    "QComboBox QAbstractItemView::item:selected{color:rgb(239,156,0);"
    "border-image:url(:/res/Image/HPageOn.png);}"
    "QScrollBar:vertical{width:12px;border:1px solid black;background:#454551;}"
    "QScrollBar::handle:vertical{background:#232329;border:1px solid #525252;}"
    "QScrollBar::handle:vertical:hover{border:1px solid #E0E0E0;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:#454551;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:10px;background:#121215;}";

} // namespace

QString DevicesGroupBoxStyle()
{
    // fromLatin1 is enough because the sheet text is plain ASCII.
    return QString::fromLatin1(kGroupBoxStyle);
}

QString DevicesComboBoxStyle()
{
    return QString::fromLatin1(kComboBoxStyle);
}
