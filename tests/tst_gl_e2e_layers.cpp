// End to end: the real program window (under Xvfb with Mesa, so the canvas
// cells really draw) beside one simulated processor in a private device
// network that this test makes for itself (see E2eNetwork.h). The LAYERS page
// and every one of its editors are driven with mouse and key events; the
// bytes the processor received are checked, and its reports must move the
// canvas cells and the editors' fields. Without root or iproute2 the test is
// skipped.

#define QTEST_QPA_MOUSE_HANDLING

#include "AnswerWatch.h"
#include "ChromaKeyDlg.h"
#include "E2eWindow.h"
#include "FieldTyping.h"
#include "GlobalFunc.h"
#include "KOV_LayerDlg.h"
#include "LayerCfgDlg.h"
#include "LayerSetDlg.h"
#include "LayerZoomDlg.h"
#include "LumaKeyDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MiscDlg.h"
#include "OutputResoDlg.h"
#include "PaintCellCtrl.h"
#include "PicVideoCell.h"
#include "ProgramPages.h"
#include "ProjectFile.h"
#include "ShadowEffectDlg.h"
#include "SimProcessor.h"
#include "SliderComb.h"
#include "TailoringDlg.h"
#include "TestSupport.h"
#include "WindowShot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const int kHost = 30;
const int kEdited = 1; // the processor shows bank 0

using Rx = sim::ReceivedFrame; // a frame as the processor received it
using program::Pages;

QRect layerWindow(const Rx& f)
{
    return QRect(f.word(17), f.word(19), f.word(21), f.word(23));
}

QRect zoomWindow(const Rx& f)
{
    return QRect(f.word(5), f.word(7), f.word(9), f.word(11));
}

} // namespace

class TestE2ELayers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageShowsTheDevicesLayers();
    void canvasDragSendsTheLayer();
    void configurationFieldsAndToggles();
    void topSendsPriorities();
    void zoomTab();
    void cropMaskTab();
    void chromaKeyAndPixelGrab();
    void lumaKey();
    void reportsMoveCellsAndFields();
    void heldCellBesideASlowProcessor();
    void clearAllSendsEveryLayer();
    void programResolutionMovesOutputFrame();
    void wholeStateKeepsEveryLayerInsideTheOutput();

private:
    KOV_LayerDlg* page() const { return _window->findChild<KOV_LayerDlg*>(); }
    LayerSetDlg* tabs() const { return page()->GetLayerSetDlg(); }
    PicVideoCell* cell(int l) const { return page()->GetPaintCellCtrl()->GetLayerCell(l); }
    MachineData& rec() const { return *_hub->GetCurrentMachineData(); }
    QRect recWindow(int l) const
    {
        const MosaicLayerData& L = rec().LayerCfg[kEdited].MosaicLayer[l];
        return QRect(L.W_LayerHs, L.W_LayerVs, L.W_LayerHact, L.W_LayerVact);
    }
    std::size_t mark() const { return _peer->frames().size(); }
    // Waits for a frame with this code, received after `from`, that pred accepts.
    bool waitFrame(std::size_t from, uint16_t cmd, const std::function<bool(const Rx&)>& pred, Rx* got = nullptr,
                   int timeoutMs = 5000)
    {
        return waitUntil([&] {
            const std::vector<Rx> all = _peer->frames();
            for (std::size_t i = from; i < all.size(); ++i) {
                if (all[i].cmd == cmd && all[i].checksumOk && !all[i].inner && pred(all[i])) {
                    if (got)
                        *got = all[i];
                    return true;
                }
            }
            return false;
        }, timeoutMs);
    }
    // Until every frame went out and was acknowledged.
    bool waitQuiet()
    {
        return waitUntil([] { return e2e::hubIdle(); }, kDeadlineMs);
    }
    // Until the processor's answer to the last command is in as well: an
    // edit made before its report arrives would be overwritten by it, as
    // with a real processor.
    bool settle()
    {
        if (!waitQuiet())
            return false;
        const std::vector<Rx> all = _peer->frames();
        return all.empty() || _answers->waitAnswered(*_peer, all.back());
    }
    // A picture of the window under test-artifacts/<name>.png.
    bool shoot(const char* name);
    QVector<int> stackingOrder() const
    {
        QVector<int> order;
        for (QObject* child : page()->GetPaintCellCtrl()->children())
            if (auto* c = qobject_cast<PicVideoCell*>(child))
                if (!c->mbOutput)
                    order << c->mIndex;
        return order;
    }

    std::unique_ptr<sim::SimProcessor> _peer;
    MainWindow* _window = nullptr;
    MiddleHandler* _hub = nullptr;
    std::unique_ptr<AnswerWatch> _answers;
};

void TestE2ELayers::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs an X server with OpenGL: run under Xvfb (xvfb-run ctest ...)");

    _peer = std::make_unique<sim::SimProcessor>(e2e::peerOptions(kHost, 0x30));
    _peer->editState([](sim::SimState& s) {
        s.global.displaySwitch = 0;
        const QRect windows[4] = {QRect(0, 0, 960, 540), QRect(960, 0, 960, 540), QRect(0, 540, 960, 540),
                                  QRect(960, 540, 960, 540)};
        const uint8_t inputs[4] = {0, 4, 8, 1};
        for (int l = 0; l < 4; ++l) {
            sim::SimLayer& L = s.banks[kEdited].layers[std::size_t(l)];
            L.layerOn = 1;
            L.inputEnum = inputs[l];
            L.layerHs = uint16_t(windows[l].x());
            L.layerVs = uint16_t(windows[l].y());
            L.layerHact = uint16_t(windows[l].width());
            L.layerVact = uint16_t(windows[l].height());
            L.priority = uint8_t(l);
        }
        for (auto& in : s.inputs) {
            in.exists = 1;
            in.signalHact = 1920;
            in.signalVact = 1080;
            in.fps = 60;
        }
        s.logos[1] = {1, 0, 0, 400, 100};
    });
    QString why;
    QVERIFY2(e2e::startInNamespace(*_peer, kHost, &why), qPrintable(why));

    _window = e2e::showWindow(e2e::Place::At, QRect(0, 0, 1600, 900));
    _hub = MiddleHandler::getInstance();
    _answers = std::make_unique<AnswerWatch>(_hub);
    QVERIFY(QTest::qWaitForWindowExposed(_window));

    // The start-up search finds the processor; its whole state is read.
    QVERIFY(e2e::endSearchOnceFound(1));
    QVERIFY(waitUntil([&] { return _peer->framesWithCmd(0x0800).size() == 1; }, kDeadlineMs));
    QVERIFY(waitUntil([&] { return rec().Logo[1].B_LogoSaved == 1; }, kDeadlineMs)); // the last report
    QVERIFY(bMOnLine);
}

void TestE2ELayers::cleanupTestCase()
{
    delete _window;
    _window = nullptr;
    if (_peer)
        _peer->stop();
}

void TestE2ELayers::pageShowsTheDevicesLayers()
{
    QTabWidget* main = Pages(_window).tabs();
    QVERIFY(main);
    Pages::clickTab(main, MainWindow::kTabLayers);
    QVERIFY(page()->isVisible());

    const QRect windows[4] = {QRect(0, 0, 960, 540), QRect(960, 0, 960, 540), QRect(0, 540, 960, 540),
                              QRect(960, 540, 960, 540)};
    for (int l = 0; l < 4; ++l) {
        QVERIFY(cell(l)->isVisible());
        QCOMPARE(cell(l)->GetShowRect(), windows[l]);
    }
    QVERIFY(cell(1)->mCaption.endsWith("Input 5:DP"));
    QCOMPARE(page()->GetPaintCellCtrl()->GetOutputCell(0)->GetShowRect(), QRect(0, 0, 1920, 1080));
    QCOMPARE(stackingOrder(), (QVector<int>{0, 1, 2, 3}));
    auto* cfg = tabs()->GetLayerCfgDlg();
    QCOMPARE(cfg->findChild<QLineEdit*>("lineEdit_3")->text(), QStringLiteral("960"));

    // A picture of the page with its four layers, for people to look at.
    QVERIFY(shoot("e2e_layers"));
}

bool TestE2ELayers::shoot(const char* name)
{
    QTest::qWait(300); // let the X server finish drawing
    return shots::save(shots::onScreen(_window), QStringLiteral("%1.png").arg(QLatin1String(name)));
}

void TestE2ELayers::canvasDragSendsTheLayer()
{
    PicVideoCell* c = cell(1);
    const std::size_t from = mark();
    const QPoint start = c->rect().center();
    const QPoint end = c->mapTo(c->window(), start + QPoint(-10, 20));
    QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(c, start + QPoint(-10, 20));
    QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, c->mapFrom(c->window(), end));

    const QRect moved = recWindow(1);
    QVERIFY(moved != QRect(960, 0, 960, 540));
    QCOMPARE(moved.size(), QSize(960, 540));
    Rx f;
    QVERIFY(waitFrame(from, 0x080B, [&](const Rx& x) { return x.p(2) == 1; }, &f));
    QCOMPARE(int(f.p(0)), kEdited);
    QCOMPARE(int(f.p(1)), 0x55);
    QCOMPARE(layerWindow(f), moved);
    QVERIFY((f.p(4) & 0x02) != 0);
    QVERIFY(f.acked);
    // The processor took it (and reported it back; the page sent nothing more).
    QVERIFY(waitQuiet());
    const sim::SimLayer L = _peer->stateCopy().banks[kEdited].layers[1];
    QCOMPARE(QRect(L.layerHs, L.layerVs, L.layerHact, L.layerVact), moved);
    QCOMPARE(_peer->framesWithCmd(0x080B).size(), std::size_t(1));
}

void TestE2ELayers::configurationFieldsAndToggles()
{
    QTest::mouseClick(page()->LayerButton(2), Qt::LeftButton);
    auto* cfg = tabs()->GetLayerCfgDlg();
    QCOMPARE(cfg->LayerId(), 2);

    std::size_t from = mark();
    typeInto(cfg->findChild<QLineEdit*>("lineEdit"), "100", FocusBy::Click);
    Rx f;
    QVERIFY(waitFrame(from, 0x080B, [](const Rx& x) { return x.p(2) == 2; }, &f));
    QCOMPARE(layerWindow(f), QRect(100, 540, 960, 540));
    QVERIFY(waitUntil([&] { return cell(2)->GetShowRect() == QRect(100, 540, 960, 540); }, kDeadlineMs));
    QVERIFY(settle());

    // "Vact" beyond the output is cut at its bottom.
    from = mark();
    typeInto(cfg->findChild<QLineEdit*>("lineEdit_4"), "900", FocusBy::Click);
    QVERIFY(waitFrame(from, 0x080B, [](const Rx& x) { return x.p(2) == 2 && x.p(23) == (540 & 0xFF); }, &f));
    QCOMPARE(layerWindow(f), QRect(100, 540, 960, 540));
    QVERIFY(settle());

    from = mark();
    QTest::mouseClick(cfg->findChild<QPushButton*>("CloneOnoffBtn"), Qt::LeftButton);
    QVERIFY(waitFrame(from, 0x080B, [](const Rx& x) { return x.p(2) == 2 && x.p(30) == 1; }));
    QVERIFY(settle());

    from = mark();
    QTest::mouseClick(cfg->GetShadowEffectDlg()->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton);
    QVERIFY(waitFrame(from, 0x080B, [](const Rx& x) { return x.p(2) == 2 && x.p(29) == 32; }));
    QVERIFY(waitQuiet());
    QCOMPARE(int(_peer->stateCopy().banks[kEdited].layers[2].clone), 1);
}

void TestE2ELayers::topSendsPriorities()
{
    const std::size_t from = mark();
    QTest::mouseClick(page()->OrderButton(0), Qt::LeftButton); // "Top" on layer 2
    Rx f;
    QVERIFY(waitFrame(from, 0x080E, [](const Rx&) { return true; }, &f));
    QCOMPARE((QList<int>{f.p(0), f.p(1), f.p(2), f.p(3)}), (QList<int>{0, 1, 3, 2}));
    // The processor reports the priorities back: layer 2 stays in front.
    QVERIFY(waitQuiet());
    QCOMPARE(int(_peer->stateCopy().banks[kEdited].layers[3].priority), 2);
    QCOMPARE(stackingOrder().last(), 2);
}

void TestE2ELayers::zoomTab()
{
    Pages::clickTab(tabs()->TabWidget(), LayerSetDlg::kTabZoom);
    auto* zoom = tabs()->GetLayerZoomDlg();
    QCOMPARE(zoom->LayerId(), 2);
    const std::size_t from = mark();
    typeInto(zoom->findChild<QLineEdit*>("lineEdit_3"), "960", FocusBy::Click);
    Rx f;
    QVERIFY(waitFrame(from, 0x080B, [](const Rx& x) { return x.p(2) == 2 && x.p(9) == (960 & 0xFF); }, &f));
    QCOMPARE(zoomWindow(f), QRect(0, 0, 960, 1080));
    QCOMPARE(int(f.word(13)), 1920);
    QCOMPARE(int(f.word(15)), 1080);
    QVERIFY(settle());
    QVERIFY(shoot("e2e_layers_zoom"));

    const std::size_t from2 = mark();
    QTest::mouseClick(zoom->findChild<QPushButton*>("ZoomOnoffBtn"), Qt::LeftButton);
    QVERIFY(waitFrame(from2, 0x080B, [](const Rx& x) { return x.p(2) == 2 && (x.p(4) & 1) == 1; }));
    QVERIFY(waitQuiet());
}

void TestE2ELayers::cropMaskTab()
{
    Pages::clickTab(tabs()->TabWidget(), LayerSetDlg::kTabCropMask);
    TailoringDlg* crop = tabs()->GetTailoringDlg();
    QCOMPARE(crop->LayerId(), 2);
    // Layer 2: 100, 540, 960 x 540 showing the left half of its source.
    const std::size_t from = mark();
    typeInto(crop->Slider(0)->findChild<QLineEdit*>(), "100", FocusBy::Click);
    Rx f;
    QVERIFY(waitFrame(from, 0x080B, [](const Rx& x) { return x.p(2) == 2 && x.p(17) == 200; }, &f));
    QCOMPARE(layerWindow(f), QRect(200, 540, 860, 540));
    QCOMPARE(zoomWindow(f), QRect(100, 0, 860, 1080));
    QVERIFY(f.p(4) & 1);
    QVERIFY(waitQuiet());
    QVERIFY(waitUntil([&] { return cell(2)->GetShowRect() == QRect(200, 540, 860, 540); }, kDeadlineMs));
    // The processor's report of the layer is the new starting point.
    QVERIFY(waitUntil([&] { return crop->Margins() == CropMask::Margins(); }, kDeadlineMs));
    QVERIFY(shoot("e2e_layers_crop_mask"));
}

void TestE2ELayers::chromaKeyAndPixelGrab()
{
    Pages::clickTab(tabs()->TabWidget(), LayerSetDlg::kTabChroma);
    ChromaKeyDlg* chroma = tabs()->GetChromaKeyDlg();

    std::size_t from = mark();
    QTest::mouseClick(chroma->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    Rx f;
    QVERIFY(waitFrame(from, 0x080D, [](const Rx& x) { return x.p(0) == 1; }, &f));
    QCOMPARE(int(f.p(20)), kEdited);
    QVERIFY(settle());
    // A key is on: the shadow panel is closed.
    QVERIFY(!tabs()->GetLayerCfgDlg()->GetShadowEffectDlg()->isEnabled());

    // "Green BKG": max R, G, B then min R, G, B.
    from = mark();
    auto* green = chroma->findChild<QPushButton*>("6");
    QVERIFY(green);
    QTest::mouseClick(green, Qt::LeftButton);
    QVERIFY(waitFrame(from, 0x080D, [](const Rx& x) { return x.p(3) == 255; }, &f));
    QCOMPARE((QList<int>{f.p(0), f.p(2), f.p(3), f.p(4), f.p(5), f.p(6), f.p(7), f.p(20)}),
             (QList<int>{1, 64, 255, 64, 0, 192, 0, kEdited}));
    QVERIFY(settle());

    // The pixel grab at X 640: layer 2 is on top (priority 3).
    from = mark();
    auto* grab = chroma->findChild<QPushButton*>("PixelGrabOnoffBtn");
    QTest::mouseClick(grab, Qt::LeftButton);
    QVERIFY(waitFrame(from, 0x0814, [](const Rx& x) { return x.p(0) == 1; }, &f));
    QVERIFY(settle());
    from = mark();
    typeInto(chroma->findChild<QLineEdit*>("lineEdit"), "640", FocusBy::Click);
    QVERIFY(waitFrame(from, 0x0814, [](const Rx& x) { return x.word(1) == 640; }, &f));
    QCOMPARE(int(f.p(0)), 1);
    QCOMPARE(int(f.word(3)), 0);
    QCOMPARE(int(f.p(5)), 2);
    QVERIFY(waitQuiet());
    QVERIFY(shoot("e2e_layers_chroma_key"));

    // Leaving the tab switches the grab off on the device.
    from = mark();
    Pages::clickTab(tabs()->TabWidget(), LayerSetDlg::kTabLuma);
    QVERIFY(waitFrame(from, 0x0814, [](const Rx& x) { return x.p(0) == 0; }, &f));
    QCOMPARE(int(f.word(1)), 640);
    QVERIFY(!grab->isChecked());
}

void TestE2ELayers::lumaKey()
{
    LumaKeyDlg* luma = tabs()->GetLumaKeyDlg();
    QCOMPARE(tabs()->TabWidget()->currentWidget(), luma);
    const std::size_t from = mark();
    QTest::mouseClick(luma->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    Rx f;
    QVERIFY(waitFrame(from, 0x080D, [](const Rx& x) { return x.p(11) == 1; }, &f));
    // The bank's chroma bytes travel along.
    QCOMPARE(int(f.p(0)), 1);
    QCOMPARE(int(f.p(3)), 255);
    QCOMPARE(int(f.p(20)), kEdited);
    QVERIFY(waitQuiet());
    QCOMPARE(int(_peer->stateCopy().banks[kEdited].keying.lumaOn), 1);
    QVERIFY(shoot("e2e_layers_luma_key"));
}

void TestE2ELayers::reportsMoveCellsAndFields()
{
    Pages::clickTab(tabs()->TabWidget(), LayerSetDlg::kTabConfig);
    QTest::mouseClick(page()->LayerButton(0), Qt::LeftButton);
    auto* cfg = tabs()->GetLayerCfgDlg();
    QCOMPARE(cfg->LayerId(), 0);
    QVERIFY(settle());
    const std::size_t sentBefore = _peer->frames().size();

    // The processor moves layer 0 on its own.
    _peer->editState([](sim::SimState& s) {
        sim::SimLayer& L = s.banks[kEdited].layers[0];
        L.layerHs = 200;
        L.layerVs = 100;
        L.layerHact = 640;
        L.layerVact = 360;
        s.banks[kEdited].keying.chromaMinR = 33;
        for (int l = 0; l < 4; ++l)
            s.banks[kEdited].layers[std::size_t(l)].priority = uint8_t(3 - l);
    });
    const sim::SimState s = _peer->stateCopy();
    QVERIFY(_peer->sendReport(sim::kRepLayer, s.layerReport(kEdited, 0)));
    QVERIFY(waitUntil([&] { return cell(0)->GetShowRect() == QRect(200, 100, 640, 360); }, kDeadlineMs));
    QCOMPARE(cfg->findChild<QLineEdit*>("lineEdit")->text(), QStringLiteral("200"));
    QCOMPARE(cfg->findChild<QLineEdit*>("lineEdit_2")->text(), QStringLiteral("100"));
    QCOMPARE(cfg->findChild<QLineEdit*>("lineEdit_3")->text(), QStringLiteral("640"));
    QCOMPARE(cfg->findChild<QLineEdit*>("lineEdit_4")->text(), QStringLiteral("360"));

    // Priorities: the canvas restacks.
    QVERIFY(_peer->sendReport(sim::kRepPriority, s.priorityReport()));
    QVERIFY(waitUntil([&] { return stackingOrder() == QVector<int>({3, 2, 1, 0}); }, kDeadlineMs));

    // Keys: the chroma page shows the new minimum.
    QVERIFY(_peer->sendReport(sim::kRepKeying, s.keyingReport()));
    ChromaKeyDlg* chroma = tabs()->GetChromaKeyDlg();
    QVERIFY(waitUntil([&] { return chroma->findChild<SliderComb*>("0")->findChild<QSlider*>()->value() == 33; },
                      3000));

    // None of it made the program send anything.
    QTest::qWait(300);
    QCOMPARE(_peer->frames().size(), sentBefore);
}

// A processor slow to answer: a layer nudged and dropped, then taken again at
// once and held when the answer to the drop arrives. The cell stays under the
// hand; the release sends where it was let go, once; the page then shows the
// processor's answer to it.
void TestE2ELayers::heldCellBesideASlowProcessor()
{
    PaintCellCtrl* canvas = page()->GetPaintCellCtrl();
    PicVideoCell* c = cell(0);
    QVERIFY(c->isVisible());
    const QRect start = c->GetShowRect();
    const std::size_t from = mark();
    const auto layerFrames = [&] {
        std::vector<Rx> out;
        const std::vector<Rx> all = _peer->frames();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].cmd == 0x080B && all[i].checksumOk && all[i].p(2) == 0)
                out.push_back(all[i]);
        return out;
    };
    _peer->holdAnswers(true);
    QPoint at = c->geometry().center();
    const auto press = [&] { QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, at); };
    const auto nudge = [&] {
        at += QPoint(10, 5);
        QTest::mouseMove(canvas, at);
    };
    const auto release = [&] { QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at); };
    // The n-th layer command went out, and it carries the window the cell
    // shows: moved from `before`, of the layer's size.
    const auto sentAsShown = [&](std::size_t n, const QRect& before, Rx* f) {
        if (!waitUntil([&] { return layerFrames().size() == n && e2e::hubIdle(); }, kDeadlineMs))
            return false;
        *f = layerFrames().back();
        const QRect shown = c->GetShowRect();
        return shown != before && shown.size() == start.size() && layerWindow(*f) == shown;
    };
    // A failed check leaves no button held for the tests after this one.
    const auto letGoAtEnd = qScopeGuard([&] {
        if (c->IsHeld())
            release();
        _peer->holdAnswers(false);
        _peer->releaseAnswers();
    });

    // Nudged by (10, 5) screen pixels and dropped: sent, acknowledged, not answered.
    press();
    nudge();
    release();
    Rx first;
    QVERIFY(sentAsShown(1, start, &first));
    const QRect dropped = c->GetShowRect();

    // Taken again at once and dragged on; the answer to the drop arrives.
    press();
    nudge();
    const QRect heldScreen = c->geometry();
    const QRect held = c->GetShowRect();
    QVERIFY(held != dropped);
    QCOMPARE(_peer->releaseAnswers(), std::size_t(1));
    QVERIFY(_answers->waitAnswered(*_peer, first));
    QCOMPARE(recWindow(0), dropped); // the record took the report ...
    QCOMPARE(c->geometry(), heldScreen); // ... the cell under the hand did not
    QCOMPARE(c->GetShowRect(), held);

    // Moved on and let go: that position goes, once, with the layer's size.
    nudge();
    QVERIFY(c->geometry() != heldScreen);
    QVERIFY(e2e::hubIdle());
    QCOMPARE(layerFrames().size(), std::size_t(1));
    release();
    Rx second;
    QVERIFY(sentAsShown(2, held, &second));
    const QRect letGo = c->GetShowRect();

    // The processor answers; the page shows what it holds.
    _peer->holdAnswers(false);
    QCOMPARE(_peer->releaseAnswers(), std::size_t(1));
    QVERIFY(_answers->waitAnswered(*_peer, second));
    const sim::SimLayer L = _peer->stateCopy().banks[kEdited].layers[0];
    QCOMPARE(QRect(L.layerHs, L.layerVs, L.layerHact, L.layerVact), letGo);
    QCOMPARE(recWindow(0), letGo);
    QCOMPARE(c->GetShowRect(), letGo);
    QCOMPARE(tabs()->GetLayerCfgDlg()->findChild<QLineEdit*>("lineEdit")->text(), QString::number(letGo.x()));
    QCOMPARE(layerFrames().size(), std::size_t(2));
}

void TestE2ELayers::clearAllSendsEveryLayer()
{
    const std::size_t from = mark();
    QTest::mouseClick(page()->OrderButton(2), Qt::LeftButton);
    for (int l = 0; l < 4; ++l)
        QVERIFY2(waitFrame(from, 0x080B, [l](const Rx& x) { return x.p(2) == l && (x.p(4) & 0x02) == 0; }),
                 qPrintable(QString("layer %1").arg(l)));
    QVERIFY(waitQuiet());
    const sim::SimState s = _peer->stateCopy();
    for (int l = 0; l < 4; ++l) {
        QCOMPARE(int(s.banks[kEdited].layers[std::size_t(l)].layerOn), 0);
        QVERIFY(!cell(l)->isVisible());
    }
}

void TestE2ELayers::programResolutionMovesOutputFrame()
{
    // The output resolution dialog announces a new program resolution
    // after writing the record: the output frame follows at once.
    auto* reso = _window->findChild<OutputResoDlg*>();
    QVERIFY(reso);
    PicVideoCell* output = page()->GetPaintCellCtrl()->GetOutputCell(0);
    rec().ResoCfg[0].DW_ResoId = 9; // 3840 x 2160
    emit reso->SigResoChanged(1);   // an AUX output: not this page's
    QCOMPARE(output->GetShowRect(), QRect(0, 0, 1920, 1080));
    emit reso->SigResoChanged(0);
    QCOMPARE(output->GetShowRect(), QRect(0, 0, 3840, 2160));
}

void TestE2ELayers::wholeStateKeepsEveryLayerInsideTheOutput()
{
    // On a 3840 x 2160 output: layer 0 shows logo 3, which holds nothing;
    // layer 1 shows logo 1, 500 x 100; layer 2 shows no logo. All three
    // stand outside the output. The processor's whole state reports the
    // layers before the logos, so a layer showing a logo arrives while that
    // logo's size is still unknown; the same state is also sent logos first.
    _peer->editState([](sim::SimState& s) {
        s.outputs[0].resoId = 9; // 3840 x 2160
        const QRect windows[3] = {QRect(960, 3360, 960, 540), QRect(3600, 100, 960, 540),
                                  QRect(4000, 2000, 960, 540)};
        const uint8_t logos[3] = {2, 0, 0};
        for (int l = 0; l < 3; ++l) {
            sim::SimLayer& L = s.banks[kEdited].layers[std::size_t(l)];
            L.layerOn = 1;
            L.logoOn = l < 2 ? 1 : 0;
            L.logoIndex = logos[l];
            L.layerHs = uint16_t(windows[l].x());
            L.layerVs = uint16_t(windows[l].y());
            L.layerHact = uint16_t(windows[l].width());
            L.layerVact = uint16_t(windows[l].height());
        }
        s.logos[0] = {1, 0, 0, 500, 100};
        s.logos[2] = {0, 0, 0, 0, 0};
    });

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray project[2];
    for (int logosFirst = 0; logosFirst < 2; ++logosFirst) {
        // Nothing left of the previous answer that the new one would bring.
        for (LogoData& logo : rec().Logo)
            logo = LogoData();
        for (int l = 0; l < 4; ++l)
            rec().LayerCfg[kEdited].MosaicLayer[l].DW_LayerPriority = 9;
        std::vector<sim::Report> reports;
        _peer->editState([&](sim::SimState& s) { reports = s.wholeStateReports(); });
        if (logosFirst) {
            const auto logos = std::find_if(reports.begin(), reports.end(),
                                            [](const sim::Report& r) { return r.first == sim::kRepLogos; });
            const auto layers = std::find_if(reports.begin(), reports.end(),
                                             [](const sim::Report& r) { return r.first == sim::kRepLayer; });
            QVERIFY(logos != reports.end() && layers < logos);
            std::rotate(layers, logos, logos + 1);
        }
        for (const sim::Report& r : reports)
            QVERIFY(_peer->sendReport(r.first, r.second));
        // Priorities come after the layers, the logos last or before the layers.
        QVERIFY(waitUntil([&] {
            return rec().Logo[0].B_LogoSaved == 1 && rec().LayerCfg[kEdited].MosaicLayer[3].DW_LayerPriority != 9;
        }, kDeadlineMs));

        // The logo fit of the layers' windows, whichever came first: layer 0
        // has no size, at the output's bottom edge; layer 1 takes its logo's
        // size, moved back by it; layer 2 its own window, moved back.
        const QRect fitted[3] = {QRect(960, 2160, 0, 0), QRect(3340, 100, 500, 100), QRect(2880, 1620, 960, 540)};
        for (int l = 0; l < 3; ++l) {
            QCOMPARE(recWindow(l), fitted[l]);
            QCOMPARE(cell(l)->GetShowRect(), fitted[l]);
        }

        // The project saved from that record holds only windows inside the output.
        const QString path = dir.filePath(QStringLiteral("show%1.KPro").arg(logosFirst));
        QVERIFY(_window->findChild<MiscDlg*>()->SaveProjectFile(path).ok);
        MachineData saved;
        ApplyMachineDefaults(&saved);
        QVERIFY(ProjectFile::Load(saved, path).ok);
        const auto windowOf = [&](int b, int l) {
            const MosaicLayerData& L = saved.LayerCfg[b].MosaicLayer[l];
            return QRect(L.W_LayerHs, L.W_LayerVs, L.W_LayerHact, L.W_LayerVact);
        };
        for (int b = 0; b < 2; ++b) {
            for (int l = 0; l < 4; ++l) {
                const QRect win = windowOf(b, l);
                QVERIFY2(win.x() + win.width() <= 3840 && win.y() + win.height() <= 2160,
                         qPrintable(QStringLiteral("bank %1 layer %2: %3, %4 %5 x %6")
                                        .arg(b).arg(l).arg(win.x()).arg(win.y()).arg(win.width()).arg(win.height())));
            }
        }
        for (int l = 0; l < 3; ++l)
            QCOMPARE(windowOf(kEdited, l), fitted[l]);
        project[logosFirst] = readAll(path);
    }
    QCOMPARE(project[1], project[0]);
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestE2ELayers>(argc, argv, {kHost});
}

#include "tst_gl_e2e_layers.moc"
