/*
 * Edits the luma key of the edited keying record through an on/off button, two sliders and two
 * swap buttons. The sliders are built from kSliders and write level and edge through member
 * pointers, while the swap buttons set B_LumaSwap to 0 or 1. Every operator change writes the
 * KeyingCfgData and sends SCM_SET_LAYER_KEY. On_SigUIRefreshLayerLumaKey, connected to the hub,
 * reloads the controls without sending. SetShadowOn keeps the key from being switched on while the
 * layer shadow is on, and SigLumakeyOnOff reports the key's state after each reload or on/off
 * click.
 */
#include "LumaKeyDlg.h"
#include "ui_LumaKeyDlg.h"

#include "FieldEdit.h"
#include "GlobalFunc.h"
#include "KeyLog.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"
#include "SliderComb.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace {

// Label, largest value and target member of one slider, so that one slot serves both sliders.
struct LumaSlider {
    const char* label;
    int max;
    quint8 KeyingCfgData::*field;
};

// Slider 0 "Luma" above slider 1 "Edge".
const LumaSlider kSliders[LumaKeyDlg::kSliderCount] = {
    {QT_TRANSLATE_NOOP("LumaKeyDlg", "Luma"), 255, &KeyingCfgData::B_LumaLevel},
    {QT_TRANSLATE_NOOP("LumaKeyDlg", "Edge"), 4, &KeyingCfgData::B_LumaBorder},
};

// Slider position shown until a record is loaded.
constexpr int kSliderStart = 2;

KeyingCfgData& editedKey(MiddleHandler* hub)
{
    return EditedKeying(*hub->GetCurrentMachineData());
}

} // namespace

LumaKeyDlg::LumaKeyDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::LumaKeyDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this); // also connects the on_<object>_<signal> slots
    _initData();
    connect(_hub, &MiddleHandler::SigUIRefreshLayerLumaKey, this, &LumaKeyDlg::On_SigUIRefreshLayerLumaKey);
}

LumaKeyDlg::~LumaKeyDlg()
{
    delete _ui;
}

void LumaKeyDlg::_initData()
{
    const QFont font = ProgramFont(12, 80);

    for (int k = 0; k < kSliderCount; ++k) {
        auto* slider = new SliderComb(this, SLIDER_HORIZONTAL);
        // The object name is the slider's index in kSliders and _sliders.
        slider->setObjectName(QString::number(k));
        slider->SetQFont(font);
        slider->SetLabelSize(100, 28);
        slider->SetSliderRange(0, float(kSliders[k].max));
        slider->SetValue(kSliderStart, false);
        _ui->sliderColumn->addWidget(slider);
        connect(slider, &SliderComb::SliderValueChange, this, &LumaKeyDlg::SetSliderValueChange);
        _sliders[k] = slider;
    }
    // The stretch keeps the sliders packed at the top of the column.
    _ui->sliderColumn->addStretch();
    // Sliders and buttons keep their width; the stretch at the right takes the rest.
    _ui->horizontalLayout->setStretch(2, 1);

    _ui->pushButton->setFixedSize(70, 32);
    SetLook(_ui->pushButton, Look::LayerOnOff);
    for (QPushButton* button : {_ui->pushButton_2, _ui->pushButton_3}) {
        button->setFixedHeight(32);
        button->setMinimumWidth(96);
        SetLook(button, Look::PageButton);
    }
    for (QPushButton* button : {_ui->pushButton, _ui->pushButton_2, _ui->pushButton_3})
        button->setFont(font);

    _setTexts();
}

void LumaKeyDlg::_setTexts()
{
    for (int k = 0; k < kSliderCount; ++k)
        _sliders[k]->SetLabelText(tr(kSliders[k].label));
    _showShadowHint();
}

void LumaKeyDlg::_showShadowHint()
{
    // The tooltip explains why switching the key on is refused and is cleared once the shadow is
    // off.
    _ui->pushButton->setToolTip(_shadowOn ? tr("Switch the layer shadow off first") : QString());
}

void LumaKeyDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void LumaKeyDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        _ui->retranslateUi(this);
        _setTexts();
    }
    QWidget::changeEvent(event);
}

void LumaKeyDlg::SetShadowOn(bool bOn)
{
    // A repeated state changes nothing.
    if (bOn == _shadowOn)
        return;
    _shadowOn = bOn;
    _showShadowHint();
}

void LumaKeyDlg::_sendKey()
{
    SendMachineCmd(nullptr, SCM_SET_LAYER_KEY, nullptr, QString(), _hub);
}

void LumaKeyDlg::On_SigUIRefreshLayerLumaKey()
{
    const KeyingCfgData& key = editedKey(_hub);
    // None of these runs a slot: showing the record sends nothing.
    _ui->pushButton->setChecked(key.B_LumaOnOff != 0);
    for (int k = 0; k < kSliderCount; ++k)
        _sliders[k]->SetValue(key.*kSliders[k].field, false);
    // A B_LumaSwap other than 0 or 1 leaves both swap buttons as they were.
    if (key.B_LumaSwap == 1)
        _ui->pushButton_3->setChecked(true);
    else if (key.B_LumaSwap == 0)
        _ui->pushButton_2->setChecked(true);
    // Emitted on reload too, so LayerCfgDlg and LayerSetDlg's key tabs follow the loaded state.
    emit SigLumakeyOnOff(key.B_LumaOnOff != 0);
}

void LumaKeyDlg::SetSliderValueChange(float Value)
{
    const int k = senderIndex(sender(), kSliderCount);
    // A slider index below 0 or a NaN or infinite value is dropped without writing or sending.
    if (k < 0 || !std::isfinite(Value))
        return;
    // Truncated and then clamped to the slider's range. Example for "Edge" (max 4): 6.7 gives 4
    // and -1.5 gives 0.
    editedKey(_hub).*kSliders[k].field = quint8(qBound(0, int(Value), kSliders[k].max));
    _sendKey();
}

void LumaKeyDlg::on_pushButton_clicked(bool checked)
{
    // Switching on while the shadow is on unchecks the button again and writes and sends nothing.
    if (checked && _shadowOn) {
        _ui->pushButton->setChecked(false);
        qCInfo(lcKeys, "Luma key stays off: the layer shadow is on");
        return;
    }
    KeyingCfgData& key = editedKey(_hub);
    key.B_LumaOnOff = checked ? 1 : 0;
    _sendKey();
    // The state is read back from the record so that listeners get what was stored.
    emit SigLumakeyOnOff(key.B_LumaOnOff != 0);
}

void LumaKeyDlg::on_pushButton_2_clicked()
{
    // "Swap" buttons: pushButton_2 stores 0 and pushButton_3 stores 1, each sent at once.
    editedKey(_hub).B_LumaSwap = 0;
    _sendKey();
}

void LumaKeyDlg::on_pushButton_3_clicked()
{
    editedKey(_hub).B_LumaSwap = 1;
    _sendKey();
}
