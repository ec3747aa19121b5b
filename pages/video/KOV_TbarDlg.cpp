/*
 * Builds a column of the Freeze, Black, Cut and Take buttons with a stretch around each, plus a
 * hidden vertical slider. Cut and Take send SCM_TAKE with mode 0 or 1. Freeze and Black store
 * their check state as 0 or 1 in the current record and send that byte. The hub's global refresh
 * sets both check states from the record.
 */
#include "KOV_TbarDlg.h"
#include "ui_KOV_TbarDlg.h"

#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"
#include "SliderComb.h"
#include "UsbKeyCtrl.h"

#include <QEvent>
#include <QVBoxLayout>

KOV_TbarDlg::KOV_TbarDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::KOV_TbarDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this); // also connects the on_<button>_clicked slots
    _initData();
    connect(_hub, &MiddleHandler::SigUIRefreshAllCfg, this, &KOV_TbarDlg::On_SigUIRefreshAllCfg);
}

KOV_TbarDlg::~KOV_TbarDlg()
{
    delete _ui;
}

void KOV_TbarDlg::_initData()
{
    const QFont font = ProgramFont(14, 80);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    // A stretch before the first and after each button spaces the four evenly.
    for (QPushButton* button : {_ui->FreezeBtn, _ui->BlackBtn, _ui->CutBtn, _ui->TakeBtn}) {
        button->setFont(font);
        button->setFixedSize(85, 48);
        SetLook(button, Look::PageButton);
        layout->addWidget(button, 0, Qt::AlignHCenter);
        layout->addStretch();
    }

    // The slider stays hidden and unconnected: it never sends anything.
    _tbar = new SliderComb(this, SLIDER_VERTICAL);
    _tbar->SetQFont(font);
    _tbar->SetEditSize(100, 56);
    _tbar->SetValue(0, false);
    _tbar->SetSliderRange(0, 100);
    _tbar->hide();
}

void KOV_TbarDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        _ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void KOV_TbarDlg::_sendTake(int mode)
{
    // The mode goes by address: 0 from Cut, 1 from Take.
    SendMachineCmd(&mode, SCM_TAKE, nullptr, QString(), _hub);
}

void KOV_TbarDlg::on_CutBtn_clicked()
{
    _sendTake(0);
}

void KOV_TbarDlg::on_TakeBtn_clicked()
{
    _sendTake(1);
}

void KOV_TbarDlg::on_FreezeBtn_clicked(bool checked)
{
    MachineData* data = _hub->GetCurrentMachineData();
    // The record is written first, and the command is given the address of that same byte.
    data->B_FreezeValue = checked ? 1 : 0;
    SendMachineCmd(&data->B_FreezeValue, SCM_SET_FREEZE, nullptr, QString(), _hub);
}

void KOV_TbarDlg::on_BlackBtn_clicked(bool checked)
{
    MachineData* data = _hub->GetCurrentMachineData();
    data->B_BlackValue = checked ? 1 : 0;
    SendMachineCmd(&data->B_BlackValue, SCM_SET_BLACK, nullptr, QString(), _hub);
}

void KOV_TbarDlg::On_SigUIRefreshAllCfg()
{
    const MachineData* data = _hub->GetCurrentMachineData();
    // Any nonzero byte counts as on.
    const bool freeze = data->B_FreezeValue != 0;
    const bool black = data->B_BlackValue != 0;
    // Setting the check state emits no click: nothing is sent.
    _ui->FreezeBtn->setChecked(freeze);
    _ui->BlackBtn->setChecked(black);
    SetFreezeValue(freeze, false, _hub);
    SetBlackValue(black, false, _hub);
}
