#include "LayerSetDlg.h"
#include "ui_LayerSetDlg.h"

#include "ChromaKeyDlg.h"
#include "CustomTabStyle.h"
#include "LayerCfgDlg.h"
#include "LayerRules.h"
#include "LayerZoomDlg.h"
#include "LumaKeyDlg.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "ShadowEffectDlg.h"
#include "TailoringDlg.h"

#include <QEvent>
#include <QPainter>
#include <QTabBar>

namespace {

constexpr int kTabWidth = 167;
constexpr int kTabHeight = 40;
constexpr int kTabTextMargin = 16;

const char* const kTabTexts[5] = {
    QT_TRANSLATE_NOOP("LayerSetDlg", "Layer Configuration"),
    QT_TRANSLATE_NOOP("LayerSetDlg", "Layer Zoom"),
    QT_TRANSLATE_NOOP("LayerSetDlg", "Color Key"),
    QT_TRANSLATE_NOOP("LayerSetDlg", "Luma Key"),
    QT_TRANSLATE_NOOP("LayerSetDlg", " Layer Crop Mask"),
};

} // namespace

LayerSetDlg::LayerSetDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::LayerSetDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    // Frameless before the form is made: set later, it would style the form again.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    _ui->setupUi(this);
    _initData();
}

LayerSetDlg::~LayerSetDlg()
{
    delete _ui;
}

QTabWidget* LayerSetDlg::TabWidget() const
{
    return _ui->tabWidget;
}

void LayerSetDlg::_initData()
{
    setAttribute(Qt::WA_TranslucentBackground);

    SetLook(_ui->tabWidget, Look::LayerTabs);

    QWidget* tabPages = TabPageParent(_ui->tabWidget);
    _cfg = new LayerCfgDlg(tabPages, _hub);
    _zoom = new LayerZoomDlg(tabPages, _hub);
    _chroma = new ChromaKeyDlg(tabPages, _hub);
    _luma = new LumaKeyDlg(tabPages, _hub);
    _tailoring = new TailoringDlg(tabPages, _hub);
    QWidget* pages[5] = {_cfg, _zoom, _chroma, _luma, _tailoring};
    for (int i = 0; i < 5; ++i)
        _ui->tabWidget->addTab(pages[i], tr(kTabTexts[i]));
    _ui->tabWidget->setCurrentIndex(kTabConfig);
    _applyTabStyle();

    connect(_ui->tabWidget, &QTabWidget::currentChanged, this, &LayerSetDlg::On_tabWidgetChanged);
    connect(_cfg->GetShadowEffectDlg(), &ShadowEffectDlg::SigShadowEffectOnoff, this,
            &LayerSetDlg::On_SigShadowEffectOnoff);
    connect(_chroma, &ChromaKeyDlg::SigChromakeyOnOff, _cfg, &LayerCfgDlg::On_SigkeyOnOff);
    connect(_luma, &LumaKeyDlg::SigLumakeyOnOff, _cfg, &LayerCfgDlg::On_SigkeyOnOff);
    // A key switched off while the shadow is on closes its tab again.
    connect(_chroma, &ChromaKeyDlg::SigChromakeyOnOff, this, [this](bool) { _updateKeyTabs(); });
    connect(_luma, &LumaKeyDlg::SigLumakeyOnOff, this, [this](bool) { _updateKeyTabs(); });
}

void LayerSetDlg::_setTabTexts()
{
    for (int i = 0; i < 5 && i < _ui->tabWidget->count(); ++i)
        _ui->tabWidget->setTabText(i, tr(kTabTexts[i]));
    _applyTabStyle();
}

void LayerSetDlg::_applyTabStyle()
{
    // Tabs are 167 pixels wide, or as wide as the longest text needs in the
    // font at hand, so that no text is cut.
    const QFont selected = ProgramFont(12, 75);
    int width = kTabWidth;
    for (int i = 0; i < _ui->tabWidget->count(); ++i)
        width = TextFitWidth(selected, _ui->tabWidget->tabText(i), width, kTabTextMargin);
    CustomTabStyle* style = CustomTabStyle::Install(_ui->tabWidget->tabBar(), this, width, kTabHeight, selected,
                                                    ProgramFont(11, 75));
    delete _tabStyle;
    _tabStyle = style;
}

void LayerSetDlg::On_tabWidgetChanged(int indx)
{
    if (indx == kTabChroma)
        return;
    // The pixel grab runs only while "Color Key" is shown.
    _chroma->CLosePixelGrab();
    if (indx == kTabCropMask)
        _tailoring->SetLayerTailoring();
    else if (indx == kTabZoom)
        _zoom->UIRefresh();
}

void LayerSetDlg::On_SigShadowEffectOnoff(bool bOn)
{
    _shadowOn = bOn;
    // The key pages refuse switching a key on while the shadow is on.
    _chroma->SetShadowOn(bOn);
    _luma->SetShadowOn(bOn);
    _updateKeyTabs();
}

void LayerSetDlg::_updateKeyTabs()
{
    // While the shadow is on a key cannot be switched on; a key that is on
    // keeps its tab so it can still be switched off.
    const KeyingCfgData& k = LayerRules::EditedKeying(*_hub->GetCurrentMachineData());
    _ui->tabWidget->setTabEnabled(kTabChroma, !_shadowOn || k.B_ChromaOnOff != 0);
    _ui->tabWidget->setTabEnabled(kTabLuma, !_shadowOn || k.B_LumaOnOff != 0);
}

void LayerSetDlg::On_SigClickLayerCell(int idx)
{
    _cfg->SetlayerId(idx);
    _zoom->SetLayerID(idx);
    _tailoring->SetLayerID(idx);
}

void LayerSetDlg::UiRefreshAll()
{
    _cfg->SetlayerId(0);
    _zoom->SetLayerID(0);
    _tailoring->SetLayerID(0);
    _chroma->On_SigUIRefreshLayerChromaKey(0);
    _luma->On_SigUIRefreshLayerLumaKey();
}

void LayerSetDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void LayerSetDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        _ui->retranslateUi(this);
        _setTabTexts();
    }
    QWidget::changeEvent(event);
}
