/*
 * A small panel that edits the shadow of one layer of the edited bank. The on/off button and the
 * two width buttons write that layer in the hub's current machine data and send it with
 * SCM_SET_LAYER, while SetBonOff and SetWidth only change what the buttons show. SetLayerId has to
 * be given a valid layer first, or clicks do nothing.
 */
#include "ShadowEffectDlg.h"
#include "ui_ShadowEffectDlg.h"

#include "LayerRules.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"

#include <QEvent>
#include <QPainter>

ShadowEffectDlg::ShadowEffectDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::ShadowEffectDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this);
    const QFont font = ProgramFont(12, 80);
    SetLook(_ui->groupBox, Look::LayerGroupBox);
    _ui->groupBox->setFont(font);
    SetLook(_ui->OnOffBtn, Look::LayerOnOff);
    for (QPushButton* b : {_ui->pushButton, _ui->pushButton_2}) {
        SetLook(b, Look::PageButton);
        b->setFont(font);
    }
}

ShadowEffectDlg::~ShadowEffectDlg()
{
    delete _ui;
}

void ShadowEffectDlg::SetBonOff(bool on)
{
    _ui->OnOffBtn->setChecked(on);
}

void ShadowEffectDlg::SetWidth(int width)
{
    if (width == 16)
        _ui->pushButton->setChecked(true);
    else if (width == 32)
        _ui->pushButton_2->setChecked(true);
}

void ShadowEffectDlg::SetLayerId(int id)
{
    _layerId = id;
}

void ShadowEffectDlg::on_OnOffBtn_clicked(bool checked)
{
    // The check comes before any write, so an id that LayerRules rejects leaves the record
    // untouched and sends nothing; the signal is not emitted either.
    if (!LayerRules::IsLayer(_layerId))
        return;
    LayerRules::EditedLayer(*_hub->GetCurrentMachineData(), _layerId).B_BorderOnOff = checked ? 1 : 0;
    SendMachineCmd(&_layerId, SCM_SET_LAYER, nullptr, QString(), _hub);
    emit SigShadowEffectOnoff(checked);
}

void ShadowEffectDlg::on_pushButton_clicked()
{
    _setWidth(16);
}

void ShadowEffectDlg::on_pushButton_2_clicked()
{
    _setWidth(32);
}

void ShadowEffectDlg::_setWidth(int width)
{
    if (!LayerRules::IsLayer(_layerId))
        return;
    // This writes the layer's border-width byte; the two buttons only ever pass 16 or 32.
    LayerRules::EditedLayer(*_hub->GetCurrentMachineData(), _layerId).B_BorderWidth = quint8(width);
    SendMachineCmd(&_layerId, SCM_SET_LAYER, nullptr, QString(), _hub);
}

void ShadowEffectDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void ShadowEffectDlg::changeEvent(QEvent* event)
{
    // The .ui texts are re-applied when the language changes; the base handler still runs for
    // every event.
    if (event->type() == QEvent::LanguageChange)
        _ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
