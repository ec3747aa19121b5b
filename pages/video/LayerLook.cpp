#include "LayerLook.h"


#include <QAbstractItemModel>
#include <QComboBox>

namespace LayerLook {

namespace {

// Item flags as the combo box model stores them under Qt::UserRole - 1:
// none (unselectable) or selectable and enabled.
constexpr int kItemFlagsRole = Qt::UserRole - 1;
constexpr int kFlagsNone = 0;
constexpr int kFlagsSelectable = Qt::ItemIsSelectable | Qt::ItemIsEnabled; // 33

const char* const kOnOffStyle =
    "QPushButton{border-image: url(:/res/Image/OnOff_off.png);color:rgb(235,235,235);}"
    "QPushButton:checked{border-image: url(:/res/Image/OnOff_on.png);color:rgb(239,156,0);}"
    "QPushButton:pressed{padding-left:2px;padding-top:2px;}";

const char* const kGroupBoxStyle =
    "QGroupBox{border: 2px solid #ef9c00;border-radius:5px;margin-top:10px;}"
    "QGroupBox::title{subcontrol-origin: margin;subcontrol-position: top center;padding: 0 6px;"
    "color:rgb(16,16,16);"
    "background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFE, stop:1 #ef9c00);}"
    "QLabel{color:rgb(255,255,255);font-weight:bold;font-size:14px;}";

const char* const kEditStyle =
    "QLineEdit{background-color:#242424;color:rgb(239,156,0);"
    "border-image: url(:/res/Image/HPageOn.png);}"
    "QLineEdit:disabled{border-image: url(:/res/Image/HPageOff_Disabled.png);color:rgb(128,128,128);}";

const char* const kComboStyle =
    "QComboBox{border:1px solid rgb(239,156,0);border-radius:3px;color:rgb(235,235,235);"
    "background-color:rgb(64,64,64);padding-left:4px;}"
    "QComboBox::drop-down{border:0px;width:20px;}"
    "QComboBox::down-arrow{image: url(:/res/Image/downarrow.png);}"
    "QComboBox QAbstractItemView{color:rgb(235,235,235);background-color:rgb(64,64,64);outline:0px;}"
    "QComboBox QAbstractItemView::item{height:20px;}"
    "QComboBox QAbstractItemView::item:selected{border-image: url(:/res/Image/HPageOn.png);"
    "color:rgb(239,156,0);}"
    "QComboBox QAbstractItemView::item:disabled{border-image: url(:/res/Image/HPageOff_Disabled.png);"
    "color:rgb(192,192,192);}";

} // namespace

QString OnOffStyle()
{
    return QString::fromLatin1(kOnOffStyle);
}

QString GroupBoxStyle()
{
    return QString::fromLatin1(kGroupBoxStyle);
}

QString EditStyle()
{
    return QString::fromLatin1(kEditStyle);
}

QString ComboStyle()
{
    return QString::fromLatin1(kComboStyle);
}

void SetComboItemSelectable(QComboBox* combo, int index, bool selectable)
{
    QAbstractItemModel* model = combo->model();
    model->setData(model->index(index, 0), selectable ? kFlagsSelectable : kFlagsNone, kItemFlagsRole);
}

} // namespace LayerLook
