// The LAYERS page on its own (offscreen, a hub of its own, device reports fed
// through the real dispatcher): the buttons over the canvas, the canvas
// following the record and the reports, drops and drags on the canvas, the
// side-list and resolution slots, and the settings tabs' entry actions and
// shadow/key exclusion. Under the offscreen platform the cells never paint;
// geometry, stacking and the bytes queued for the device are checked.

#define QTEST_QPA_MOUSE_HANDLING

#include "ChromaKeyDlg.h"
#include "InputDragMimeData.h"
#include "KOV_LayerDlg.h"
#include "KovResources.h"
#include "LayerCfgDlg.h"
#include "LayerSetDlg.h"
#include "LayerTestRig.h"
#include "LayerZoomDlg.h"
#include "LumaKeyDlg.h"
#include "PaintCellCtrl.h"
#include "PicVideoCell.h"
#include "ProgramLook.h"
#include "ShadowEffectDlg.h"
#include "SimState.h"
#include "SliderComb.h"
#include "TailoringDlg.h"
#include "TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Layer cells from back to front, as the canvas stacks its children.
QVector<int> StackingOrder(PaintCellCtrl* canvas)
{
    QVector<int> order;
    for (QObject* child : canvas->children())
        if (auto* cell = qobject_cast<PicVideoCell*>(child))
            if (!cell->mbOutput)
                order << cell->mIndex;
    return order;
}

} // namespace

class TstLayersPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAndStart();
    void zoomButtonsStepTheCanvas();
    void layerButtonsFollowAndSelect();
    void topAndBottom();
    void clearAll();
    void reportsMoveCellsAndSendNothing();
    void restackByPriorityReport();
    void logoFit_data();
    void logoFit();
    void logoReport_data();
    void logoReport();
    void dropOpensClosedLayer();
    void dragOnCanvasSendsOnRelease();
    void sideListClick();
    void resolutionChange();
    void bankChangeShowsOtherBank();
    void tabEntryActions();
    void shadowAndKeyTabs();
    void refreshAllAfterProjectLoad();
    void languageChange();

private:
    // A report from the selected device, through the real dispatcher.
    void report(uint16_t cmd, const sim::Payload& p)
    {
        pagehub::report(*_rig->hub, cmd, p);
    }
    PaintCellCtrl* canvas() const { return _page->GetPaintCellCtrl(); }
    PicVideoCell* cell(int l) const { return canvas()->GetLayerCell(l); }
    LayerSetDlg* tabs() const { return _page->GetLayerSetDlg(); }
    void selectLayer(int l)
    {
        QTest::mouseClick(_page->LayerButton(l), Qt::LeftButton);
    }

    std::unique_ptr<LayerRig> _rig;
    std::unique_ptr<KOV_LayerDlg> _page;
};

void TstLayersPage::initTestCase()
{
    KovInitResources();
    quietOffscreenGl();
}

void TstLayersPage::init()
{
    _rig = std::make_unique<LayerRig>();
    _page = std::make_unique<KOV_LayerDlg>(nullptr, _rig->hub.get());
    _page->resize(1300, 800);
}

void TstLayersPage::cleanup()
{
    _page.reset();
    _rig.reset();
}

void TstLayersPage::formAndStart()
{
    QCOMPARE(_page->objectName(), QStringLiteral("KOV_LayerDlg"));
    auto* stack = _page->findChild<QStackedWidget*>("stackedWidget");
    QVERIFY(stack);
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->widget(0), tabs());
    QCOMPARE(canvas()->parentWidget(), _page->GetScrollArea()->viewport());
    QCOMPARE(canvas()->size(), QSize(10000, 10000));
    QCOMPARE(_page->DisplayRatio(), 8.0);

    const char* order[3] = {"Top", "Bottom", "Clear ALL"};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = _page->LayerButton(i);
        QCOMPARE(b->text(), QString::number(i + 1));
        QCOMPARE(b->objectName(), QString::number(i));
        QCOMPARE(b->size(), QSize(48, 48));
        QVERIFY(b->isCheckable());
        QVERIFY(b->autoExclusive());
    }
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(_page->OrderButton(i)->text(), QString::fromLatin1(order[i]));
        QCOMPARE(_page->OrderButton(i)->objectName(), QString::number(i));
        QCOMPARE(_page->OrderButton(i)->height(), 48);
    }
    QCOMPARE(_page->ZoomButton(0)->objectName(), QStringLiteral("0"));
    QCOMPARE(LookOf(_page->ZoomButton(0)), QString::fromLatin1(Look::ZoomInButton));
    QCOMPARE(LookOf(_page->ZoomButton(1)), QString::fromLatin1(Look::ZoomOutButton));

    // Four layers at 0, 0, 1920 x 1080 until the device or a project speaks.
    for (int l = 0; l < 4; ++l) {
        QVERIFY(cell(l));
        QVERIFY(cell(l)->mbOpened);
        QCOMPARE(cell(l)->GetShowRect(), QRect(0, 0, 1920, 1080));
    }
    QVERIFY(!cell(4));

    QTabWidget* t = tabs()->TabWidget();
    const QStringList texts {"Layer Configuration", "Layer Zoom", "Color Key", "Luma Key", " Layer Crop Mask"};
    QCOMPARE(t->count(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(t->tabText(i), texts[i]);
    QCOMPARE(t->currentIndex(), 0);
    QCOMPARE(t->widget(0), tabs()->GetLayerCfgDlg());
    QCOMPARE(t->widget(4), tabs()->GetTailoringDlg());
    QCOMPARE(_rig->sentCount(), 0);
}

void TstLayersPage::zoomButtonsStepTheCanvas()
{
    _page->show();
    QList<double> ratios;
    for (int i = 0; i < 16; ++i) {
        QTest::mouseClick(_page->ZoomButton(0), Qt::LeftButton);
        ratios << _page->DisplayRatio();
    }
    QCOMPARE(ratios.first(), 7.5);
    QCOMPARE(ratios.at(14), 0.5);
    QCOMPARE(ratios.last(), 4.0);
    // 1920 device pixels at 4.0 are 480 screen pixels.
    QCOMPARE(cell(0)->width(), 480);
    for (int i = 0; i < 60; ++i)
        QTest::mouseClick(_page->ZoomButton(1), Qt::LeftButton);
    QCOMPARE(_page->DisplayRatio(), 25.0);
    QCOMPARE(_rig->sentCount(), 0);
}

void TstLayersPage::layerButtonsFollowAndSelect()
{
    _page->show();
    _page->UiRefreshAll();
    selectLayer(2);
    QVERIFY(cell(2)->mbSelected);
    QVERIFY(!cell(0)->mbSelected);
    QCOMPARE(tabs()->GetLayerCfgDlg()->LayerId(), 2);
    QCOMPARE(tabs()->GetLayerZoomDlg()->LayerId(), 2);
    QCOMPARE(tabs()->GetTailoringDlg()->LayerId(), 2);
    QVERIFY(_page->LayerButton(2)->isChecked());

    // A press on a cell checks its button.
    const QPoint inCell1 = cell(1)->rect().center();
    cell(1)->raise();
    QTest::mouseClick(cell(1), Qt::LeftButton, Qt::NoModifier, inCell1);
    QVERIFY(_page->LayerButton(1)->isChecked());
    QCOMPARE(tabs()->GetLayerCfgDlg()->LayerId(), 1);
    QCOMPARE(_rig->sentCount(), 0);
}

void TstLayersPage::topAndBottom()
{
    _page->show();
    _page->UiRefreshAll();
    selectLayer(1);

    QTest::mouseClick(_page->OrderButton(0), Qt::LeftButton);
    QCOMPARE(StackingOrder(canvas()).last(), 1);
    QVector<SentFrame> sent = _rig->sent();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].cmd, uint16_t(0x080E));
    QCOMPARE((QList<int>{sent[0].p[0], sent[0].p[1], sent[0].p[2], sent[0].p[3]}), (QList<int>{0, 3, 1, 2}));
    QCOMPARE(int(_rig->layer(1).DW_LayerPriority), 3);
    QCOMPARE(int(_rig->layer(1, 0).DW_LayerPriority), 2); // the shown bank is untouched

    QTest::mouseClick(_page->OrderButton(1), Qt::LeftButton);
    QCOMPARE(StackingOrder(canvas()).first(), 1);
    sent = _rig->sent();
    QCOMPARE(sent.size(), 2);
    QCOMPARE((QList<int>{sent[1].p[0], sent[1].p[1], sent[1].p[2], sent[1].p[3]}), (QList<int>{1, 0, 2, 3}));

    // Already at the top: the cell comes to the front, nothing is sent.
    selectLayer(3);
    canvas()->OrderLayer(3, false);
    QTest::mouseClick(_page->OrderButton(0), Qt::LeftButton);
    QCOMPARE(StackingOrder(canvas()).last(), 3);
    QCOMPARE(_rig->sentCount(), 2);
}

void TstLayersPage::clearAll()
{
    _page->show();
    _page->UiRefreshAll();
    QTest::mouseClick(_page->OrderButton(2), Qt::LeftButton);
    const QVector<SentFrame> sent = _rig->sent();
    QCOMPARE(sent.size(), 4);
    for (int l = 0; l < 4; ++l) {
        QCOMPARE(sent[l].cmd, uint16_t(0x080B));
        QCOMPARE(int(sent[l].p[0]), LayerRig::kEdited);
        QCOMPARE(int(sent[l].p[2]), l);
        QVERIFY(!sent[l].layerOn());
        QCOMPARE(int(_rig->layer(l).B_LayerOnOff), 0);
        QVERIFY(!cell(l)->mbOpened);
    }
    QVERIFY(!canvas()->GetFocusCell());
    // Top and Bottom need a selected layer.
    QTest::mouseClick(_page->OrderButton(0), Qt::LeftButton);
    QCOMPARE(_rig->sentCount(), 4);
}

void TstLayersPage::reportsMoveCellsAndSendNothing()
{
    _page->show();
    _page->UiRefreshAll();
    selectLayer(2);
    sim::SimState s;
    s.global.displaySwitch = 0;
    sim::SimLayer& L = s.banks[1].layers[2];
    L.layerOn = 1;
    L.inputEnum = 5;
    L.layerHs = 320;
    L.layerVs = 180;
    L.layerHact = 640;
    L.layerVact = 360;
    report(sim::kRepLayer, s.layerReport(1, 2));

    QCOMPARE(cell(2)->GetShowRect(), QRect(320, 180, 640, 360));
    QVERIFY(cell(2)->mCaption.contains("Input 6:DP"));
    const auto* cfg = tabs()->GetLayerCfgDlg();
    QCOMPARE(cfg->findChild<QLineEdit*>("lineEdit")->text(), QStringLiteral("320"));
    QCOMPARE(cfg->findChild<QLineEdit*>("lineEdit_4")->text(), QStringLiteral("360"));

    // The bank on the program output changes no cell.
    s.banks[0].layers[2].layerHs = 999;
    report(sim::kRepLayer, s.layerReport(0, 2));
    QCOMPARE(cell(2)->GetShowRect(), QRect(320, 180, 640, 360));

    // A layer reported off closes its cell; the output report sizes the frame.
    L.layerOn = 0;
    report(sim::kRepLayer, s.layerReport(1, 2));
    QVERIFY(!cell(2)->mbOpened);
    report(sim::kRepOutputTiming, s.outputReport(0));
    QVERIFY(canvas()->GetOutputCell(0));
    QCOMPARE(canvas()->GetOutputCell(0)->GetShowRect(), QRect(0, 0, 1920, 1080));
    QVERIFY(!canvas()->GetOutputCell(0)->isVisible());
    QCOMPARE(_rig->sentCount(), 0);
}

void TstLayersPage::restackByPriorityReport()
{
    _page->UiRefreshAll();
    sim::SimState s;
    s.global.displaySwitch = 0;
    const int prio[4] = {2, 2, 0, 1}; // not a permutation
    for (int l = 0; l < 4; ++l)
        s.banks[1].layers[l].priority = uint8_t(prio[l]);
    report(sim::kRepPriority, s.priorityReport());
    // Raised in turn: layer 2, layer 3, layer 0; layer 1 stays behind them.
    QCOMPARE(StackingOrder(canvas()), (QVector<int>{1, 2, 3, 0}));
    QCOMPARE(int(_rig->layer(0).DW_LayerPriority), 2);
    QCOMPARE(_rig->sentCount(), 0);
}

void TstLayersPage::logoFit_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QSize>("logo");
    QTest::addColumn<int>("saved");
    QTest::addColumn<QRect>("window"); // afterwards
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("caption");
    QTest::newRow("600x200 logo at x 1800") << 1 << QSize(600, 200) << 1 << QRect(1320, 0, 600, 200) << true << "LOGO2";
    QTest::newRow("logo wider than the output") << 1 << QSize(2400, 200) << 1 << QRect(0, 0, 1920, 200) << true
                                                << "LOGO2";
    QTest::newRow("logo that exactly fits") << 1 << QSize(120, 200) << 1 << QRect(1800, 0, 120, 200) << true
                                            << "LOGO2";
    // The device reports layers before logos: until the logo's size is known
    // the layer has no size, where it stands (the logo report fits it again).
    QTest::newRow("logo size not known yet") << 1 << QSize(0, 0) << 1 << QRect(1800, 0, 0, 0) << true << "LOGO2";
    // A slot outside the table counts as no logo: the window is only fitted.
    QTest::newRow("logo slot 7") << 7 << QSize(600, 200) << 1 << QRect(960, 0, 960, 540) << false << "";
}

void TstLayersPage::logoFit()
{
    QFETCH(int, slot);
    QFETCH(QSize, logo);
    QFETCH(int, saved);
    QFETCH(QRect, window);
    QFETCH(bool, locked);
    QFETCH(QString, caption);
    MosaicLayerData& L = _rig->layer(0);
    L.W_LayerHs = 1800;
    L.B_LayerLogoOnOff = 1;
    L.B_LogoIndex = quint8(slot);
    _rig->rec().Logo[1].W_Hact = quint16(logo.width());
    _rig->rec().Logo[1].W_Vact = quint16(logo.height());
    _rig->rec().Logo[1].B_LogoSaved = quint8(saved);

    _page->UiRefreshAll();
    QCOMPARE(_rig->window(0), window);
    QCOMPARE(cell(0)->GetShowRect(), window);
    QCOMPARE(cell(0)->mbSizeLock, locked);
    QCOMPARE(cell(0)->mSubCaption, caption);
    QCOMPARE(_rig->sentCount(), 0);
}

void TstLayersPage::logoReport_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<QSize>("logo");
    QTest::addColumn<QRect>("window"); // afterwards
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("caption");
    QTest::newRow("saved slot: the layer takes the logo's size") << 1 << QSize(600, 200) << QRect(0, 0, 600, 200)
                                                                 << true << "LOGO2";
    QTest::newRow("slot not saved: the layer is left alone") << 0 << QSize(600, 200) << QRect(0, 0, 960, 540)
                                                             << false << "";
}

void TstLayersPage::logoReport()
{
    QFETCH(int, saved);
    QFETCH(QSize, logo);
    QFETCH(QRect, window);
    QFETCH(bool, locked);
    QFETCH(QString, caption);
    _page->UiRefreshAll();
    // The layer shows logo 2 from now on; the logo report brings its slot.
    MosaicLayerData& L = _rig->layer(0);
    L.B_LayerLogoOnOff = 1;
    L.B_LogoIndex = 1;
    sim::SimState s;
    s.logos[1] = sim::SimLogo{uint8_t(saved), 0, 0, uint16_t(logo.width()), uint16_t(logo.height())};
    report(sim::kRepLogos, s.logoReport());

    QCOMPARE(_rig->window(0), window);
    QCOMPARE(cell(0)->GetShowRect(), window);
    QCOMPARE(cell(0)->mbSizeLock, locked);
    QCOMPARE(cell(0)->mSubCaption, caption);
    QCOMPARE(_rig->sentCount(), 0);
}

void TstLayersPage::dropOpensClosedLayer()
{
    _page->show();
    _page->UiRefreshAll();
    QTest::mouseClick(_page->OrderButton(2), Qt::LeftButton); // every layer off
    const int before = _rig->sentCount();

    dragInfo_Data info;
    info.InputId = 3;
    info.InputType = 3;
    InputDragMimeData mime(info);
    const QPoint at(40, 40);
    QDragEnterEvent enter(at, Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas(), &drop);
    QVERIFY(drop.isAccepted());

    // The first closed layer opens at the drop point (40 x 8 = 320), on
    // input 4; a 1920 x 1080 window does not fit there, so it takes the
    // centred half of the output.
    QVERIFY(cell(0)->mbOpened);
    QCOMPARE(int(_rig->layer(0).B_LayerOnOff), 1);
    QCOMPARE(int(_rig->layer(0).DW_LayerInputEnum), 3);
    QCOMPARE(_rig->window(0), QRect(480, 270, 960, 540));
    const QVector<SentFrame> sent = _rig->sentSince(before);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(sent[0].p[2]), 0);
    QVERIFY(sent[0].layerOn());
    QCOMPARE(int(sent[0].p[3]), 3);
    QCOMPARE(sent[0].layerWindow(), QRect(480, 270, 960, 540));
}

void TstLayersPage::dragOnCanvasSendsOnRelease()
{
    _page->show();
    QVERIFY(QTest::qWaitForWindowExposed(_page.get()));
    _page->UiRefreshAll();
    selectLayer(3);
    PicVideoCell* c = cell(3);
    c->raise();
    const QRect before = _rig->window(3);
    const QPoint start = c->rect().center();
    // The pointer's place in the window: the cell moves under it.
    const QPoint end = c->mapTo(c->window(), start + QPoint(10, 5));
    QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(c, start + QPoint(10, 5));
    QCOMPARE(_rig->sentCount(), 0);
    QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, c->mapFrom(c->window(), end));
    // Moved 10 x 5 screen pixels at ratio 8: its place comes from the screen,
    // its device size stays.
    const QRect moved(c->x() * 8, c->y() * 8, 960, 540);
    QCOMPARE(_rig->window(3), moved);
    QVERIFY(qAbs(moved.x() - before.x() - 80) < 8 && qAbs(moved.y() - before.y() - 40) < 8);
    const QVector<SentFrame> sent = _rig->sent();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(sent[0].p[2]), 3);
    QCOMPARE(sent[0].layerWindow(), moved);
    QCOMPARE(tabs()->GetLayerCfgDlg()->findChild<QLineEdit*>("lineEdit")->text(), QString::number(moved.x()));
}

void TstLayersPage::sideListClick()
{
    _page->UiRefreshAll();
    // Hidden page: the side list is serving the AUX page.
    _page->On_SigClickInputSrc(5);
    QCOMPARE(_rig->sentCount(), 0);

    _page->show();
    selectLayer(1);
    _page->On_SigClickInputSrc(5);
    QCOMPARE(int(_rig->layer(1).DW_LayerInputEnum), 5);
    QVector<SentFrame> sent = _rig->sent();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(sent[0].p[2]), 1);
    QCOMPARE(int(sent[0].p[3]), 5);
    QVERIFY(cell(1)->mCaption.endsWith("Input 6:DP"));
    QCOMPARE(cell(1)->GetShowRect(), _rig->window(1));

    // An input the device does not have is refused.
    _page->On_SigClickInputSrc(12);
    QCOMPARE(_rig->sentCount(), 1);
}

void TstLayersPage::resolutionChange()
{
    _page->UiRefreshAll();
    _rig->rec().ResoCfg[0].DW_ResoId = 9; // 3840 x 2160
    _page->On_SigResoChanged(1);          // an AUX output
    QCOMPARE(canvas()->GetOutputCell(0)->GetShowRect(), QRect(0, 0, 1920, 1080));
    _page->On_SigResoChanged(0);
    QCOMPARE(canvas()->GetOutputCell(0)->GetShowRect(), QRect(0, 0, 3840, 2160));
    QCOMPARE(_rig->sentCount(), 0);
}

void TstLayersPage::bankChangeShowsOtherBank()
{
    _page->UiRefreshAll();
    QCOMPARE(cell(1)->GetShowRect(), _rig->window(1, 1));
    // After a take the device shows bank 1: bank 0 is edited now.
    sim::SimState s;
    s.global.displaySwitch = 1;
    report(sim::kRepGlobal, s.globalReport());
    for (int l = 0; l < 4; ++l)
        QCOMPARE(cell(l)->GetShowRect(), QRect(7, 7, 700, 700));
    QCOMPARE(StackingOrder(canvas()), (QVector<int>{3, 2, 1, 0}));
    QCOMPARE(_rig->sentCount(), 0);
}

void TstLayersPage::tabEntryActions()
{
    _page->show();
    _page->UiRefreshAll();
    QTabWidget* t = tabs()->TabWidget();
    LayerZoomDlg* zoom = tabs()->GetLayerZoomDlg();

    // Entering "Layer Zoom" reloads it even for the same layer.
    _rig->layer(0).W_ZoomHrange = 2222;
    QTest::mouseClick(t->tabBar(), Qt::LeftButton, Qt::NoModifier, t->tabBar()->tabRect(1).center());
    QCOMPARE(t->currentIndex(), 1);
    QCOMPARE(zoom->findChild<QLineEdit*>("lineEdit_5")->text(), QStringLiteral("2222"));

    // Entering the crop mask makes the present state the starting point.
    TailoringDlg* crop = tabs()->GetTailoringDlg();
    _rig->layer(0).W_LayerHs = 64;
    QTest::mouseClick(t->tabBar(), Qt::LeftButton, Qt::NoModifier, t->tabBar()->tabRect(4).center());
    QCOMPARE(int(crop->Backup(LayerRig::kEdited, 0).W_Hs), 64);
    QCOMPARE(crop->Margins(), CropMask::Margins());

    // The pixel grab runs only on "Color Key": leaving the tab switches it off once.
    QTest::mouseClick(t->tabBar(), Qt::LeftButton, Qt::NoModifier, t->tabBar()->tabRect(2).center());
    auto* grab = tabs()->GetChromaKeyDlg()->findChild<QPushButton*>("PixelGrabOnoffBtn");
    QVERIFY(grab);
    QTest::mouseClick(grab, Qt::LeftButton);
    QVERIFY(grab->isChecked());
    const int before = _rig->sentCount();
    QTest::mouseClick(t->tabBar(), Qt::LeftButton, Qt::NoModifier, t->tabBar()->tabRect(3).center());
    QVERIFY(!grab->isChecked());
    QVector<SentFrame> sent = _rig->sentSince(before);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].cmd, uint16_t(0x0814));
    QCOMPARE(int(sent[0].p[0]), 0);
    // Between two other tabs nothing more is sent.
    QTest::mouseClick(t->tabBar(), Qt::LeftButton, Qt::NoModifier, t->tabBar()->tabRect(0).center());
    QCOMPARE(_rig->sentCount(), before + 1);
}

void TstLayersPage::shadowAndKeyTabs()
{
    _page->show();
    _page->UiRefreshAll();
    QTabWidget* t = tabs()->TabWidget();
    auto* shadowBtn = tabs()->GetLayerCfgDlg()->GetShadowEffectDlg()->findChild<QPushButton*>("OnOffBtn");

    // Shadow on: the key tabs close.
    QTest::mouseClick(shadowBtn, Qt::LeftButton);
    QVERIFY(!t->isTabEnabled(2));
    QVERIFY(!t->isTabEnabled(3));
    // Off again: open.
    QTest::mouseClick(shadowBtn, Qt::LeftButton);
    QVERIFY(t->isTabEnabled(2));
    QVERIFY(t->isTabEnabled(3));

    // The chroma key on, then a layer whose shadow the device reports on: the
    // chroma tab stays reachable to switch the key off, the luma tab does not.
    t->setCurrentIndex(2);
    QTest::mouseClick(tabs()->GetChromaKeyDlg()->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QCOMPARE(int(_rig->rec().LayerCfg[LayerRig::kEdited].KeyingCfg.B_ChromaOnOff), 1);
    QVERIFY(!tabs()->GetLayerCfgDlg()->GetShadowEffectDlg()->isEnabled());
    _rig->layer(2).B_BorderOnOff = 1;
    selectLayer(2);
    QVERIFY(t->isTabEnabled(2));
    QVERIFY(!t->isTabEnabled(3));
    QVERIFY(tabs()->GetLayerCfgDlg()->GetShadowEffectDlg()->isEnabled());

    // Switching the key off is allowed; on again is not while the shadow is on.
    t->setCurrentIndex(2);
    auto* chromaOn = tabs()->GetChromaKeyDlg()->findChild<QPushButton*>("pushButton");
    QTest::mouseClick(chromaOn, Qt::LeftButton);
    QCOMPARE(int(_rig->rec().LayerCfg[LayerRig::kEdited].KeyingCfg.B_ChromaOnOff), 0);
    QVERIFY(!t->isTabEnabled(2));
    QVERIFY(t->currentIndex() != 2);
}

void TstLayersPage::refreshAllAfterProjectLoad()
{
    _page->show();
    selectLayer(3);
    QCOMPARE(tabs()->GetLayerCfgDlg()->LayerId(), 3);
    _rig->rec().LayerCfg[LayerRig::kEdited].KeyingCfg.B_LumaOnOff = 1;
    _rig->rec().LayerCfg[LayerRig::kEdited].KeyingCfg.B_LumaLevel = 77;
    _page->UiRefreshAll();
    QCOMPARE(tabs()->GetLayerCfgDlg()->LayerId(), 0);
    QCOMPARE(tabs()->GetLayerZoomDlg()->LayerId(), 0);
    QCOMPARE(tabs()->GetTailoringDlg()->LayerId(), 0);
    for (int l = 0; l < 4; ++l)
        QCOMPARE(cell(l)->GetShowRect(), _rig->window(l));
    QVERIFY(tabs()->GetLumaKeyDlg()->findChild<QPushButton*>("pushButton")->isChecked());
    // The output frame stands at the program output's size.
    QCOMPARE(canvas()->GetOutputCell(0)->GetShowRect(), QRect(0, 0, 1920, 1080));
    QCOMPARE(_rig->sentCount(), 0);
}

void TstLayersPage::languageChange()
{
    QTranslator chinese;
    const QString file = QCoreApplication::applicationDirPath() + "/Language/KOV_417_Chinese.qm";
    if (!chinese.load(file))
        QSKIP(qPrintable("no translation file " + file));
    _page->show();
    QCoreApplication::installTranslator(&chinese);
    QCoreApplication::processEvents();
    QCOMPARE(_page->OrderButton(0)->text(), QStringLiteral("置顶"));
    QCOMPARE(_page->OrderButton(2)->text(), QStringLiteral("全部清除"));
    QCOMPARE(tabs()->TabWidget()->tabText(0), QStringLiteral("图层配置"));
    QCOMPARE(tabs()->TabWidget()->tabText(4), QStringLiteral(" 图层裁剪遮罩"));
    QCOMPARE(tabs()->GetLayerCfgDlg()->findChild<QPushButton*>("ResetBtn")->text(), QStringLiteral("复位"));
    QCOMPARE(tabs()->GetTailoringDlg()->Slider(0)->findChild<QLabel*>()->text(), QStringLiteral("左"));
    // Every tab still holds its text.
    QVERIFY(tabs()->TabWidget()->tabBar()->tabRect(0).width() >= 167);
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::processEvents();
    QCOMPARE(_page->OrderButton(0)->text(), QStringLiteral("Top"));
    QCOMPARE(tabs()->TabWidget()->tabText(0), QStringLiteral("Layer Configuration"));
}

QTEST_MAIN(TstLayersPage)
#include "tst_layers_page.moc"
