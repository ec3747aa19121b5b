/*
 * Builds the input settings panel: a tab widget holding an ImageCrop and an EdidDlg page, plus
 * three checkable buttons for the colour range of one input slot. setInputId is the entry point.
 * It points both editors at the slot, enables or disables the EDID tab from the slot's port type,
 * then reruns On_SigUIRefreshAllCfg so the buttons mirror B_InputColorRange for that slot. A
 * button click writes the record entry for the current slot and sends SCM_SET_INPUT_RGB_RANGE
 * through the hub, and the hub's SigUIRefreshAllCfg brings the checks back in line with the
 * record.
 */
#include "KOV_InputSetDlg.h"
#include "ui_KOV_InputSetDlg.h"

#include "CustomTabStyle.h"
#include "EdidDlg.h"
#include "GlobalFunc.h"
#include "ImageCrop.h"
#include "InputPicLog.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"

#include <QEvent>
#include <QPainter>
#include <QTabBar>

KOV_InputSetDlg::KOV_InputSetDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::KOV_InputSetDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this); // also connects the on_<button>_clicked slots
    // The look goes on before the tabs are made: their widgets are styled once.
    SetLook(_ui->tabWidget, Look::TabPane);
    // Both editors must exist before _initData, which inserts them as the tabs at kTabCrop and
    // kTabEdid.
    _crop = new ImageCrop(TabPageParent(_ui->tabWidget), _hub);
    _edid = new EdidDlg(TabPageParent(_ui->tabWidget), _hub);
    _initData();
    connect(_hub, &MiddleHandler::SigUIRefreshAllCfg, this, &KOV_InputSetDlg::On_SigUIRefreshAllCfg);
}

KOV_InputSetDlg::~KOV_InputSetDlg()
{
    delete _ui;
}

QTabWidget* KOV_InputSetDlg::GetTabWidget() const
{
    return _ui->tabWidget;
}

void KOV_InputSetDlg::_initData()
{
    const QFont font = ProgramFont(10, 75);
    setFont(font);

    QTabWidget* tabs = _ui->tabWidget;
    // Tabs are inserted at fixed indexes with empty text. _setTabTexts fills the texts so that
    // changeEvent can set them again on a language change.
    tabs->insertTab(kTabCrop, _crop, QString());
    tabs->insertTab(kTabEdid, _edid, QString());
    _setTabTexts();
    CustomTabStyle::Install(tabs->tabBar(), this, 167, 40, ProgramFont(12, 75), font);
    tabs->setCurrentIndex(kTabCrop);

    _ui->groupBox->setFont(font);
    SetLook(_ui->groupBox, Look::GroupBox);
    _ui->groupBox->setFixedWidth(190);
    for (QPushButton* button : {_ui->pushButton, _ui->pushButton_2, _ui->pushButton_3}) {
        button->setFont(font);
        button->setMinimumHeight(32);
        SetLook(button, Look::PageButton);
    }
}

void KOV_InputSetDlg::_setTabTexts()
{
    _ui->tabWidget->setTabText(kTabCrop, tr("Image Crop"));
    _ui->tabWidget->setTabText(kTabEdid, tr("EDID"));
}

void KOV_InputSetDlg::setInputId(int i)
{
    // _inputId indexes B_InputColorRange, so a bad slot is refused before anything changes. With
    // twelve slots, setInputId(12) logs a warning and the panel stays on its previous slot.
    if (i < 0 || i >= kInputSlotCount) {
        qCWarning(lcInputPages, "KOV_InputSetDlg: input slot %d refused", i);
        return;
    }
    _inputId = i;
    _crop->SetInputId(i);
    _edid->SetInputId(i);

    // A port without connector leaves the EDID tab as it is.
    const quint32 port = quint32(GetInputTypeEnum(i, *_hub->GetCurrentMachineData()));
    if (port < quint32(kInputPortCount)) {
        const bool edid = PortHasEdid(ALL_BOARDS_INPUT_PORT(port));
        // The current tab moves to Image Crop before the EDID tab is disabled, so a disabled page
        // is never left as the current one.
        if (!edid && _ui->tabWidget->currentIndex() == kTabEdid)
            _ui->tabWidget->setCurrentIndex(kTabCrop);
        _ui->tabWidget->setTabEnabled(kTabEdid, edid);
        _edid->setEnabled(edid);
    }
    // Rechecks the range buttons for the new slot. A record value outside the three known ones
    // leaves the previous slot's check in place.
    On_SigUIRefreshAllCfg();
}

void KOV_InputSetDlg::On_SigUIRefreshAllCfg()
{
    // Checking a button runs no click: nothing is sent.
    switch (_hub->GetCurrentMachineData()->B_InputColorRange[_inputId]) {
    case kRangeAuto:
        _ui->pushButton->setChecked(true);
        break;
    case kRange16_235:
        _ui->pushButton_3->setChecked(true);
        break;
    case kRange0_255:
        _ui->pushButton_2->setChecked(true);
        break;
    default:
        break; // a value the buttons do not know leaves them as they are
    }
}

void KOV_InputSetDlg::_setRange(int value)
{
    // SendMachineCmd is given no slot or value. The new range exists only in the record entry
    // written here.
    _hub->GetCurrentMachineData()->B_InputColorRange[_inputId] = quint8(value);
    SendMachineCmd(nullptr, SCM_SET_INPUT_RGB_RANGE, nullptr, QString(), _hub);
}

// The button-to-range mapping here must match the switch in On_SigUIRefreshAllCfg: pushButton
// Auto, pushButton_2 0-255, pushButton_3 16-235.
void KOV_InputSetDlg::on_pushButton_clicked()
{
    _setRange(kRangeAuto);
}

void KOV_InputSetDlg::on_pushButton_2_clicked()
{
    _setRange(kRange0_255);
}

void KOV_InputSetDlg::on_pushButton_3_clicked()
{
    _setRange(kRange16_235);
}

void KOV_InputSetDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void KOV_InputSetDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi only redoes the form's texts. The tab texts were set in code, so they are
        // set again after it.
        _ui->retranslateUi(this);
        _setTabTexts();
    }
    QWidget::changeEvent(event);
}
