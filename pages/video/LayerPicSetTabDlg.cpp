/*
 * Builds one layer's picture tab and keeps its widgets showing the hub's record without writing or
 * sending anything. Each of the six sliders feeds SetSliderValueChange, which finds the slider by
 * its object name, keeps red, green and blue in the tab's custom table entry, and re-emits the
 * value. The colour-temperature box decides which gains show and whether they can move.
 * On_SigUIRefreshPictureData pulls levels and mode from the edited layer, with the box's signals
 * blocked so that the program's moves are not reported.
 */
#include "LayerPicSetTabDlg.h"
#include "ui_LayerPicSetTabDlg.h"

#include "FieldEdit.h"
#include "GlobalFunc.h"
#include "InputPicLog.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "SliderComb.h"

#include <QEvent>
#include <QListView>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace PictureRules;

namespace {

// Indexed by PicSlider; the texts are translated in _setTexts, so a language change only needs
// that call.
const char* const kSliderLabels[LayerPicSetTabDlg::kSliderCount] = {
    QT_TRANSLATE_NOOP("LayerPicSetTabDlg", "Brightness"),
    QT_TRANSLATE_NOOP("LayerPicSetTabDlg", "Contranst"),
    QT_TRANSLATE_NOOP("LayerPicSetTabDlg", "Saturation"),
    QT_TRANSLATE_NOOP("LayerPicSetTabDlg", "Red"),
    QT_TRANSLATE_NOOP("LayerPicSetTabDlg", "Green"),
    QT_TRANSLATE_NOOP("LayerPicSetTabDlg", "Blue"),
};

// These three are the colour gains, kept in the group box and ranged to kGainMax.
bool IsGain(int k)
{
    return k == PIC_RED || k == PIC_GREEN || k == PIC_BLUE;
}

} // namespace

LayerPicSetTabDlg::LayerPicSetTabDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::LayerPicSetTabDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
    , _table(DefaultColorTempTable())
{
    InstallProgramLook();
    _ui->setupUi(this); // also connects the on_<button>_clicked slots
    _initData();
    connect(_hub, &MiddleHandler::SigUIRefreshPictureData, this, &LayerPicSetTabDlg::On_SigUIRefreshPictureData);
}

LayerPicSetTabDlg::~LayerPicSetTabDlg()
{
    delete _ui;
}

void LayerPicSetTabDlg::_initData()
{
    setAttribute(Qt::WA_TranslucentBackground);
    const QFont font = ProgramFont(12, 80);

    // Sliders are named "0" to "5" so that senderIndex can map a signal back to its PicSlider
    // slot; each starts at 0.
    for (int k = 0; k < kSliderCount; ++k) {
        // The gains are made in their group box, where they stay.
        auto* slider = new SliderComb(IsGain(k) ? static_cast<QWidget*>(_ui->groupBox) : this, SLIDER_HORIZONTAL);
        slider->setObjectName(QString::number(k));
        slider->SetQFont(font);
        if (IsGain(k)) {
            slider->SetSliderRange(0, kGainMax);
            slider->SetSliderSize(90, 28);
        } else {
            slider->SetSliderRange(0, kLevelMax);
        }
        slider->SetValue(0, false);
        connect(slider, &SliderComb::SliderValueChange, this, &LayerPicSetTabDlg::SetSliderValueChange);
        _sliders[k] = slider;
    }

    _ui->groupBox->setFont(font);
    SetLook(_ui->groupBox, Look::GroupBox);
    _ui->label->setFont(font);
    SetLook(_ui->label, Look::PlainLabel);
    // The gains go into column 2 of rows 1 to 3 of the form's grid.
    QGridLayout* grid = _ui->gridLayout;
    grid->addWidget(_sliders[PIC_RED], 1, 2);
    grid->addWidget(_sliders[PIC_GREEN], 2, 2);
    grid->addWidget(_sliders[PIC_BLUE], 3, 2);

    QComboBox* combo = _ui->comboBox;
    combo->setFixedWidth(100);
    combo->setFont(font);
    combo->setView(new QListView(combo)); // lets the style sheet size the items
    combo->view()->setFont(font);
    SetLook(combo, Look::ColorTempCombo);
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LayerPicSetTabDlg::SetComboxIndexChange);
    {
        // Filled and set to "6500K" by the program: nothing is reported.
        const QSignalBlocker quiet(combo);
        for (int m = 0; m < kColorTempCustom; ++m)
            combo->addItem(QString::fromLatin1(PresetName(m)));
        // The last item, at kColorTempCustom, is left blank here and named in _setTexts so that it
        // follows the language.
        combo->addItem(QString());
        combo->setCurrentIndex(kColorTempDefault);
    }

    for (QPushButton* button : {_ui->pushButton, _ui->Reset_Btn}) {
        button->setFont(font);
        SetLook(button, Look::PageButton);
    }
    _ui->pushButton->setMaximumHeight(32);
    _ui->Reset_Btn->setMinimumSize(160, 32);

    // The levels, the gain group and the reset button stack in one centred column.
    auto* box = new QVBoxLayout(this);
    box->addWidget(_sliders[PIC_BRIGHTNESS], 0, Qt::AlignCenter);
    box->addWidget(_sliders[PIC_CONTRAST], 0, Qt::AlignCenter);
    box->addWidget(_sliders[PIC_SATURATION], 0, Qt::AlignCenter);
    box->addWidget(_ui->groupBox, 0, Qt::AlignCenter);
    box->addWidget(_ui->Reset_Btn, 0, Qt::AlignCenter);
    _setTexts();

    // "6500K" shows its gains, which only "Custom" lets the operator move.
    _enableGains(false);
    _showGains(_table[kColorTempDefault]);
}

void LayerPicSetTabDlg::_setTexts()
{
    // Labels are 100 (levels) and 80 (gains) wide unless a font or a language
    // needs more; each group keeps one width so the sliders line up.
    const QFont font = ProgramFont(12, 80);
    int levelWidth = 100;
    int gainWidth = 80;
    for (int k = 0; k < kSliderCount; ++k) {
        int& width = IsGain(k) ? gainWidth : levelWidth;
        width = TextFitWidth(font, tr(kSliderLabels[k]), width);
    }
    // Sizes are applied only after both widths are final, so no earlier slider keeps a narrower
    // label.
    for (int k = 0; k < kSliderCount; ++k) {
        _sliders[k]->SetLabelText(tr(kSliderLabels[k]));
        _sliders[k]->SetLabelSize(IsGain(k) ? gainWidth : levelWidth, 28);
    }
    _ui->comboBox->setItemText(kColorTempCustom, tr("Custom"));
}

// Reads the tab's own object name; a name outside the bank's layers gives a negative result, which
// the refresh slot rejects.
int LayerPicSetTabDlg::LayerIndex() const
{
    return senderIndex(this, kLayersPerBank);
}

// An out-of-range mode gives a default-constructed entry instead of reading past the table.
ColorTempData LayerPicSetTabDlg::ColorTemp(int mode) const
{
    return mode >= 0 && mode < kColorTempCount ? _table[mode] : ColorTempData{};
}

QComboBox* LayerPicSetTabDlg::ColorTempCombo() const
{
    return _ui->comboBox;
}

// Moves the three gain sliders only; the custom entry stays as it is.
void LayerPicSetTabDlg::_showGains(const ColorTempData& entry)
{
    _sliders[PIC_RED]->SetValue(entry.R, false);
    _sliders[PIC_GREEN]->SetValue(entry.G, false);
    _sliders[PIC_BLUE]->SetValue(entry.B, false);
}

void LayerPicSetTabDlg::_enableGains(bool enable)
{
    for (int k : {PIC_RED, PIC_GREEN, PIC_BLUE})
        _sliders[k]->SetEnable(enable);
}

// Any of the six sliders lands here. Only a gain writes the custom entry, turned into a byte by
// LevelToByte against kGainMax, while the float value is reported as it came. A sender whose name
// is no slider index is dropped.
void LayerPicSetTabDlg::SetSliderValueChange(float Value)
{
    const int k = senderIndex(sender(), kSliderCount);
    if (k < 0)
        return;
    ColorTempData& custom = _table[kColorTempCustom];
    const quint8 gain = LevelToByte(Value, kGainMax);
    if (k == PIC_RED)
        custom.R = gain;
    else if (k == PIC_GREEN)
        custom.G = gain;
    else if (k == PIC_BLUE)
        custom.B = gain;
    qCDebug(lcPicturePage, "SliderValueChange:%d Value:%f", k, double(Value));
    emit FindSliderValueChange(Value, PicSlider(k));
}

// The id is reported even when it is -1 or unknown; only a known mode shows its table gains, and
// the gains unlock for Custom alone.
void LayerPicSetTabDlg::SetComboxIndexChange(int Id)
{
    _enableGains(Id == kColorTempCustom);
    if (Id >= 0 && Id < kColorTempCount)
        _showGains(_table[Id]);
    emit ColorTempComboxIndexChange(Id);
}

// Only the tab whose layer matches idx reacts.
void LayerPicSetTabDlg::On_SigUIRefreshPictureData(int idx)
{
    const int l = LayerIndex();
    if (idx != l || l < 0)
        return;
    const MachineData* d = _hub->GetCurrentMachineData();
    const MosaicLayerData& layer = EditedLayer(*d, l);

    // Levels outside a slider's range are shown at its end (and sent so, by the page).
    _sliders[PIC_BRIGHTNESS]->SetValue(ClampLevel(layer.B_Brightness, kLevelMax), false);
    _sliders[PIC_CONTRAST]->SetValue(ClampLevel(layer.B_Contrast, kLevelMax), false);
    _sliders[PIC_SATURATION]->SetValue(ClampLevel(layer.B_Saturation, kLevelMax), false);

    const int m = layer.B_ColorTempMode;
    const bool known = m >= 0 && m < kColorTempCount;
    _enableGains(m == kColorTempCustom);
    // The device's custom gains replace the tab's custom entry; a preset mode leaves that entry as
    // the operator last set it.
    if (m == kColorTempCustom)
        _table[kColorTempCustom] = ColorTempData{kColorTempCustom, layer.B_ColorTempR, layer.B_ColorTempG,
                                                 layer.B_ColorTempB};
    // An unknown mode leaves the combo box without a selection. The program's
    // own move is no choice of the operator: it is not reported.
    {
        const QSignalBlocker quiet(_ui->comboBox);
        _ui->comboBox->setCurrentIndex(known ? m : -1);
    }
    if (known)
        _showGains(_table[m]);
}

// Both buttons show the default mode's gains at once and leave writing and sending to the page;
// the box's selection does not move.
void LayerPicSetTabDlg::on_pushButton_clicked()
{
    _showGains(_table[kColorTempDefault]);
    emit ClickColorTempResetBtn();
}

void LayerPicSetTabDlg::on_Reset_Btn_clicked()
{
    _showGains(_table[kColorTempDefault]);
    emit ClickResetBtn();
}

// _setTexts retranslates the run-time texts that retranslateUi cannot reach: the slider labels
// with their widths, and the Custom item.
void LayerPicSetTabDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        _ui->retranslateUi(this);
        _setTexts();
    }
    QWidget::changeEvent(event);
}
