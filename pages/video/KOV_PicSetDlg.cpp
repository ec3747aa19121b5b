/*
 * Builds the picture page: a brightness level and a gamma slider, one tab per layer, and a reset
 * button, stacked in a centred column. The level sliders write B_BrightLevel or B_GammaValue into
 * the current record and send SCM_SET_BRIGHT_GAMMA. The layer tabs' signals are handled by slots
 * that find the layer from the sending tab's LayerIndex, write the layer returned by EditedLayer
 * and send SCM_SET_LAYER_PICTURE for it. Before each send the stored bytes are clamped to the
 * sliders' ranges. The hub's global refresh reshows only the levels; UiRefreshAll also refreshes
 * every layer tab.
 */
#include "KOV_PicSetDlg.h"
#include "ui_KOV_PicSetDlg.h"

#include "CustomMsgBox.h"
#include "CustomTabStyle.h"
#include "FieldEdit.h"
#include "GlobalFunc.h"
#include "InputPicLog.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "PictureRules.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"
#include "SliderComb.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace PictureRules;

KOV_PicSetDlg::KOV_PicSetDlg(QWidget* parent, MiddleHandler* hub)
    : QDialog(parent)
    , _ui(new Ui::KOV_PicSetDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    // With a parent, a page of its tab widget rather than a window of its own.
    if (parent)
        setWindowFlags(windowFlags() & ~Qt::WindowType_Mask);
    _ui->setupUi(this); // also connects on_pushButton_clicked
    _initData();
    connect(_hub, &MiddleHandler::SigUIRefreshAllCfg, this, &KOV_PicSetDlg::On_SigUIRefreshAllCfg);
}

KOV_PicSetDlg::~KOV_PicSetDlg()
{
    delete _ui;
}

void KOV_PicSetDlg::_initData()
{
    setAttribute(Qt::WA_TranslucentBackground);
    const QFont font = ProgramFont(12, 80);

    // Object names "0" and "1" equal kBrightLevel and kGamma, which SetSliderValueChange recovers
    // from the sender.
    for (int k : {kBrightLevel, kGamma}) {
        auto* slider = new SliderComb(this, SLIDER_HORIZONTAL);
        slider->setObjectName(QString::number(k));
        slider->SetQFont(font);
        _levels[k] = slider;
    }
    _levels[kBrightLevel]->SetSliderRange(0, kBrightLevelMax);
    _levels[kBrightLevel]->SetSpecialStr(QStringLiteral("OFF"), true);
    // Passing false sets the value without reporting it, so building the page sends nothing.
    _levels[kBrightLevel]->SetValue(kBrightLevelMax, false);
    // Gamma stands at 0..50 and shows tenths: SetValue takes the record's byte.
    _levels[kGamma]->fScale = 10.0f;
    _levels[kGamma]->SetSliderRange(0, kGammaMax);
    _levels[kGamma]->SetSpecialStr(QStringLiteral("OFF"), false);
    _levels[kGamma]->SetValue(kGammaMax, false);
    // Both sliders report to one slot, which tells them apart by sender.
    for (SliderComb* slider : _levels)
        connect(slider, &SliderComb::SliderValueChange, this, &KOV_PicSetDlg::SetSliderValueChange);

    QTabWidget* tabs = _ui->tabWidget;
    // The look goes on before the tabs are made: their widgets are styled once.
    SetLook(tabs, Look::PictureTabs);
    for (int l = 0; l < kLayersPerBank; ++l) {
        // Each tab gets the same hub, so it reads the record this page writes.
        auto* tab = new LayerPicSetTabDlg(TabPageParent(tabs), _hub);
        tab->setObjectName(QString::number(l));
        tabs->insertTab(l, tab, QString());
        connect(tab, &LayerPicSetTabDlg::FindSliderValueChange, this, &KOV_PicSetDlg::TabSliderValueChange);
        connect(tab, &LayerPicSetTabDlg::ColorTempComboxIndexChange, this,
                &KOV_PicSetDlg::SetComBoxSliderIndexChnage);
        connect(tab, &LayerPicSetTabDlg::ClickColorTempResetBtn, this, &KOV_PicSetDlg::ColorTemResetBtn);
        connect(tab, &LayerPicSetTabDlg::ClickResetBtn, this, &KOV_PicSetDlg::LayerPicTabResetBtn);
        _tabs[l] = tab;
    }
    CustomTabStyle::Install(tabs->tabBar(), this, 100, 40, ProgramFont(12, 75), ProgramFont(12, 80));
    tabs->setCurrentIndex(0);

    _ui->pushButton->setFont(font);
    SetLook(_ui->pushButton, Look::PageButton);

    auto* column = new QVBoxLayout;
    column->addStretch(1);
    column->addWidget(_levels[kBrightLevel], 0, Qt::AlignCenter);
    column->addWidget(_levels[kGamma], 0, Qt::AlignCenter);
    column->addWidget(tabs, 0, Qt::AlignCenter);
    column->addWidget(_ui->pushButton, 0, Qt::AlignCenter);
    column->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->addLayout(column);
    _setTexts();

    // Return finishes a value field; it must never press a button of the page
    // (such as "Reset Layer Param") the way a dialog's default button works.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void KOV_PicSetDlg::_setTexts()
{
    const QFont font = ProgramFont(12, 80);
    _ui->pushButton->setText(tr("Reset Layer Param"));
    // At least 160 wide, wider if the translated text needs it, plus 16.
    _ui->pushButton->setMinimumSize(TextFitWidth(font, _ui->pushButton->text(), 160) + 16, 32);
    const QString labels[2] = {tr("BrightLevel"), tr("Gamma")};
    // The labels are 100 wide unless a font or a language needs more.
    const int labelWidth = std::max(TextFitWidth(font, labels[0], 100), TextFitWidth(font, labels[1], 100));
    for (int k : {kBrightLevel, kGamma}) {
        // labels is indexed by the slider number: 0 brightness level, 1 gamma.
        _levels[k]->SetLabelText(labels[k]);
        _levels[k]->SetLabelSize(labelWidth, 28);
    }
    for (int l = 0; l < kLayersPerBank; ++l)
        _ui->tabWidget->setTabText(l, tr("layer-%1").arg(l + 1));
}

MosaicLayerData& KOV_PicSetDlg::_layer(int l)
{
    MachineData* d = _hub->GetCurrentMachineData();
    // Every layer read and write of this page goes through here.
    return EditedLayer(*d, l);
}

int KOV_PicSetDlg::_senderLayer() const
{
    const auto* tab = qobject_cast<const LayerPicSetTabDlg*>(sender());
    // A sender that is not a layer tab, or a direct call, gives -1 and the slots then do nothing.
    return tab ? tab->LayerIndex() : -1;
}

void KOV_PicSetDlg::_sendPicture(int l)
{
    // What is sent is what the sliders can show.
    MosaicLayerData& layer = _layer(l);
    // Clamping the record itself keeps the stored bytes equal to what is sent.
    layer.B_Brightness = quint8(ClampLevel(layer.B_Brightness, kLevelMax));
    layer.B_Contrast = quint8(ClampLevel(layer.B_Contrast, kLevelMax));
    layer.B_Saturation = quint8(ClampLevel(layer.B_Saturation, kLevelMax));
    // The layer index goes to the command by address.
    SendMachineCmd(&l, SCM_SET_LAYER_PICTURE, nullptr, QString(), _hub);
}

void KOV_PicSetDlg::_sendLevels()
{
    MachineData* d = _hub->GetCurrentMachineData();
    d->B_BrightLevel = quint8(ClampLevel(d->B_BrightLevel, kBrightLevelMax));
    d->B_GammaValue = quint8(ClampLevel(d->B_GammaValue, kGammaMax));
    SendMachineCmd(nullptr, SCM_SET_BRIGHT_GAMMA, nullptr, QString(), _hub);
}

void KOV_PicSetDlg::_showLevels()
{
    const MachineData* d = _hub->GetCurrentMachineData();
    // Shown without reporting, so displaying the record sends nothing back.
    _levels[kBrightLevel]->SetValue(ClampLevel(d->B_BrightLevel, kBrightLevelMax), false);
    _levels[kGamma]->SetValue(ClampLevel(d->B_GammaValue, kGammaMax), false);
}

void KOV_PicSetDlg::UiRefreshAll()
{
    _showLevels();
    for (int l = 0; l < kLayersPerBank; ++l)
        _tabs[l]->On_SigUIRefreshPictureData(l);
}

void KOV_PicSetDlg::On_SigUIRefreshAllCfg()
{
    // Only the levels; the layer tabs are refreshed by UiRefreshAll.
    _showLevels();
}

void KOV_PicSetDlg::SetSliderValueChange(float Value)
{
    // The bound kGamma + 1 lets only the senders named "0" and "1" through.
    const int k = senderIndex(sender(), kGamma + 1);
    if (k != kBrightLevel && k != kGamma)
        return;
    MachineData* d = _hub->GetCurrentMachineData();
    if (k == kBrightLevel)
        d->B_BrightLevel = LevelToByte(Value, kBrightLevelMax);
    else
        d->B_GammaValue = GammaToByte(Value);
    _sendLevels();
    qCDebug(lcPicturePage, "SliderValueChange:%d Value:%f", k, double(Value));
}

void KOV_PicSetDlg::TabSliderValueChange(float Value, PicSlider Index)
{
    const int l = _senderLayer();
    if (l < 0)
        return;
    MosaicLayerData& layer = _layer(l);
    // Colour temperature gains use kGainMax, the other three kLevelMax.
    switch (Index) {
    case PIC_BRIGHTNESS:
        layer.B_Brightness = LevelToByte(Value, kLevelMax);
        break;
    case PIC_CONTRAST:
        layer.B_Contrast = LevelToByte(Value, kLevelMax);
        break;
    case PIC_SATURATION:
        layer.B_Saturation = LevelToByte(Value, kLevelMax);
        break;
    case PIC_RED:
        layer.B_ColorTempR = LevelToByte(Value, kGainMax);
        break;
    case PIC_GREEN:
        layer.B_ColorTempG = LevelToByte(Value, kGainMax);
        break;
    case PIC_BLUE:
        layer.B_ColorTempB = LevelToByte(Value, kGainMax);
        break;
    default:
        // Any other slider leaves the record untouched and sends nothing.
        return;
    }
    qCDebug(lcPicturePage, "tableIndex:%d SliderValueChange:%d Value:%f", l, int(Index), double(Value));
    _sendPicture(l);
}

void KOV_PicSetDlg::SetComBoxSliderIndexChnage(int Id)
{
    const int l = _senderLayer();
    if (l < 0 || Id < 0)
        return;
    MosaicLayerData& layer = _layer(l);
    layer.B_ColorTempMode = quint8(Id);
    // Only the custom mode copies gains; any other mode is sent with the gains the record already
    // holds.
    if (Id == kColorTempCustom) {
        // The device gets the custom gains the tab shows.
        const ColorTempData gains = _tabs[l]->ColorTemp(kColorTempCustom);
        layer.B_ColorTempR = gains.R;
        layer.B_ColorTempG = gains.G;
        layer.B_ColorTempB = gains.B;
    }
    _sendPicture(l);
    qCDebug(lcPicturePage, "tableIndex:%d ComBoxSliderIndex:%d", l, Id);
}

void KOV_PicSetDlg::ColorTemResetBtn()
{
    const int l = _senderLayer();
    if (l < 0)
        return;
    // Only the mode is reset; the tab is redrawn from the record after the send.
    _layer(l).B_ColorTempMode = kColorTempDefault;
    _sendPicture(l);
    _tabs[l]->On_SigUIRefreshPictureData(l);
    qCDebug(lcPicturePage, "ColorTemResetBtn:%d", l);
}

void KOV_PicSetDlg::LayerPicTabResetBtn()
{
    const int l = _senderLayer();
    if (l < 0)
        return;
    MosaicLayerData& layer = _layer(l);
    // Five picture levels go to one reset level and the mode to its default before the single
    // send.
    layer.B_Brightness = kLayerResetLevel;
    layer.B_Contrast = kLayerResetLevel;
    layer.B_Saturation = kLayerResetLevel;
    layer.B_Hue = kLayerResetLevel;
    layer.B_Sharpness = kLayerResetLevel;
    layer.B_ColorTempMode = kColorTempDefault;
    _sendPicture(l);
    _tabs[l]->On_SigUIRefreshPictureData(l);
    qCDebug(lcPicturePage, "LayerPicTabResetBtn:%d", l);
}

void KOV_PicSetDlg::on_pushButton_clicked()
{
    // A refusal changes nothing.
    if (!CustomMsgBox::Ask(this, tr("Tips"), tr("Reset All Layers Parameters?")))
        return;
    for (LayerPicSetTabDlg* tab : _tabs)
        tab->on_Reset_Btn_clicked();
    // Reports 17 (and so sends the level command) only if it was not at 17 already.
    _levels[kBrightLevel]->SetValue(kBrightLevelMax, true);
}

void KOV_PicSetDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // the page is a tab: Escape must not close it
        return;
    }
    QDialog::keyPressEvent(event);
}

void KOV_PicSetDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Opaque grey behind the page, which has a translucent background attribute.
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void KOV_PicSetDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Retranslating restores the form's texts; _setTexts then redoes those set in code.
        _ui->retranslateUi(this);
        _setTexts();
    }
    QDialog::changeEvent(event);
}
