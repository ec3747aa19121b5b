// KOV_TEST_LINK: kov_pages_video
// The arithmetic of the LAYERS page and its editors as tables of cases: the
// canvas zoom steps, restacking by priority, "Top" and "Bottom", the logo
// fit, the layer window and zoom window fields, "Match To Input", and the
// crop mask (limits, crop, widening and its starting point).

#include "CropMaskRules.h"
#include "LayerRules.h"

#include <QtTest>

using namespace LayerRules;

// Registered so the QTest data columns below can hold these types.
Q_DECLARE_METATYPE(LayerRules::Priorities)
Q_DECLARE_METATYPE(LayerRules::Window)
Q_DECLARE_METATYPE(LayerRules::ZoomWindow)
Q_DECLARE_METATYPE(LayerRules::ZoomAxis)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<LayerRules::ZoomWindow>)

namespace {

using Opt = std::optional<int>;
// Marks a row whose typed text the field editor should reject.
const Opt refused = std::nullopt;

// Formats values for the QVERIFY2 failure messages, so a mismatch prints what was actually
// returned.
QString text(const Window& w)
{
    return QString("(%1,%2 %3x%4)").arg(w.x).arg(w.y).arg(w.w).arg(w.h);
}

QString text(const ZoomWindow& z)
{
    return QString("(%1,%2 %3x%4 in %5x%6)").arg(z.hs).arg(z.vs).arg(z.hact).arg(z.vact).arg(z.hrange).arg(z.vrange);
}

// Prints "refused" for an empty optional, matching the rows that expect a rejection.
QString text(const std::optional<ZoomWindow>& z)
{
    return z ? text(*z) : QStringLiteral("refused");
}

QString text(const Opt& v)
{
    return v ? QString::number(*v) : QStringLiteral("refused");
}

// A device record with one layer of bank 1 (edited while the device shows
// bank 0) on input slot 0, which carries a 1920 x 1080 signal.
struct CropRig {
    // The device record the crop code reads the input slot's signal size from.
    MachineData d;
    // Starting point the crop limits and margins are measured against, taken from the layer once
    // it is fully set up.
    LayerCropBackup entry;
    // Running margins, passed by reference to AdjustLayerCrop; the tests read them after each
    // move.
    CropMask::Margins margins;
    CropRig(QRect window, bool zoomOn = false, QRect zoomWin = QRect(), QSize range = QSize())
    {
        d.InputPortCfg[0].DW_PortType = 0;
        d.InputPortCfg[0].B_InputPortExist = 1;
        d.InputPortCfg[0].W_SignalHact = 1920;
        d.InputPortCfg[0].W_SignalVact = 1080;
        MosaicLayerData& L = layer();
        L.B_LayerOnOff = 1;
        L.DW_LayerInputEnum = 0;
        L.W_LayerHs = quint16(window.x());
        L.W_LayerVs = quint16(window.y());
        L.W_LayerHact = quint16(window.width());
        L.W_LayerVact = quint16(window.height());
        L.B_ZoomOnOff = zoomOn ? 1 : 0;
        L.W_ZoomHs = quint16(zoomWin.x());
        L.W_ZoomVs = quint16(zoomWin.y());
        L.W_ZoomHact = quint16(zoomWin.width());
        L.W_ZoomVact = quint16(zoomWin.height());
        L.W_ZoomHrange = quint16(range.width());
        L.W_ZoomVrange = quint16(range.height());
        // Taken last, so the starting point holds the window and zoom state just written.
        entry = CropMask::BackupOf(L);
    }
    // The single layer every crop test edits: layer 0 of bank 1.
    MosaicLayerData& layer() { return d.LayerCfg[1].MosaicLayer[0]; }
    // Returns the AdjustLayerCrop result code; the default output size matches the 1920 x 1080
    // signal.
    int move(int side, int value, int W = 1920, int H = 1080)
    {
        return CropMask::AdjustLayerCrop(side, value, entry, margins, layer(), d, W, H);
    }
    CropMask::Limits limits(int side, int W = 1920, int H = 1080)
    {
        return CropMask::LimitsOf(side, entry, margins, W, H);
    }
    QRect window() { return QRect(layer().W_LayerHs, layer().W_LayerVs, layer().W_LayerHact, layer().W_LayerVact); }
    QRect zoom() { return QRect(layer().W_ZoomHs, layer().W_ZoomVs, layer().W_ZoomHact, layer().W_ZoomVact); }
    QSize range() { return QSize(layer().W_ZoomHrange, layer().W_ZoomVrange); }
};

} // namespace

class TstLayerRules : public QObject
{
    Q_OBJECT

private slots:
    void zoomButtons();
    void restackOrder_data();
    void restackOrder();
    void topAndBottom_data();
    void topAndBottom();
    void logoFit_data();
    void logoFit();
    void logoSizeFit_data();
    void logoSizeFit();
    void layerFields_data();
    void layerFields();
    void zoomFields_data();
    void zoomFields();
    void zoomResetAndMatch_data();
    void zoomResetAndMatch();

    void cropLimits_data();
    void cropLimits();
    void cropWorkedExample();
    void cropKeepsMinimumSize();
    void cropRefusals_data();
    void cropRefusals();
    void widenBackToTheWholeSource();
    void restoreKeepsStartingZoomState_data();
    void restoreKeepsStartingZoomState();
    void marginsTakeStartingPointOfLayerSwitchedOn();
};

// The ratio goes down by 0.5 per zoom-in step, so from 8.0 step 15 (index 14) reaches 0.5 and step
// 16 wraps to 4.0.
void TstLayerRules::zoomButtons()
{
    // Zoom-in from 8.0 sixteen times: 7.5 .. 0.5, then back to 4.0.
    double r = kStartRatio;
    QList<double> seen;
    for (int i = 0; i < 16; ++i)
        seen << (r = ZoomInRatio(r));
    QCOMPARE(seen.first(), 7.5);
    QCOMPARE(seen.at(14), 0.5);
    QCOMPARE(seen.last(), 4.0);
    // Zoom-out stops at 25.
    r = 24.0;
    QCOMPARE(r = ZoomOutRatio(r), 24.5);
    // 25.0 is the upper bound, so a further zoom-out returns it unchanged.
    QCOMPARE(r = ZoomOutRatio(r), 25.0);
    QCOMPARE(ZoomOutRatio(r), 25.0);
}

void TstLayerRules::restackOrder_data()
{
    QTest::addColumn<Priorities>("priorities");
    QTest::addColumn<QVector<int>>("raised");
    // Each entry of "raised" is, in priority order 0, 1, 2, ..., the layer holding that priority.
    QTest::newRow("in order") << Priorities{0, 1, 2, 3} << QVector<int>{0, 1, 2, 3};
    QTest::newRow("reversed") << Priorities{3, 2, 1, 0} << QVector<int>{3, 2, 1, 0};
    // Not a permutation: of two equal priorities only the lower layer is raised.
    QTest::newRow("2 2 0 1") << Priorities{2, 2, 0, 1} << QVector<int>{2, 3, 0};
    // Priority 7 matches no step, so layer 0 is left out; layers 1, 2 and 3 hold priorities 0, 1
    // and 2.
    QTest::newRow("out of range stays behind") << Priorities{7, 0, 1, 2} << QVector<int>{1, 2, 3};
    // Only priority 0 is present, and its lowest layer (0) is the only one raised.
    QTest::newRow("all zero") << Priorities{0, 0, 0, 0} << QVector<int>{0};
}

void TstLayerRules::restackOrder()
{
    QFETCH(Priorities, priorities);
    QFETCH(QVector<int>, raised);
    QCOMPARE(RestackOrder(priorities), raised);
}

void TstLayerRules::topAndBottom_data()
{
    QTest::addColumn<Priorities>("before");
    QTest::addColumn<bool>("top");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<Priorities>("after");
    // Layer 1 takes the top priority 3, and layers 2 and 3, which stood above it, each step down
    // one: 2 to 1 and 3 to 2.
    QTest::newRow("top on 1") << Priorities{0, 1, 2, 3} << true << 1 << true << Priorities{0, 3, 1, 2};
    // Bottom is the mirror of top: layer 1 drops to 0, and the layers below it (priorities 0 and
    // 1) each step up one.
    QTest::newRow("then bottom on 1") << Priorities{0, 3, 1, 2} << false << 1 << true << Priorities{1, 0, 2, 3};
    // Already at the top, so the call reports no change and leaves the priorities as they were.
    QTest::newRow("top of the top") << Priorities{0, 1, 2, 3} << true << 3 << false << Priorities{0, 1, 2, 3};
    QTest::newRow("bottom of the bottom") << Priorities{0, 1, 2, 3} << false << 0 << false << Priorities{0, 1, 2, 3};
    // Layer 2 still goes to 3 although no layer held 3; the layers above its priority 0 step down:
    // 2 to 1, 2 to 1 and 1 to 0.
    QTest::newRow("top, not a permutation") << Priorities{2, 2, 0, 1} << true << 2 << true << Priorities{1, 1, 3, 0};
    // Only layers strictly above (below) the moved one step: a tie stays.
    QTest::newRow("top, tied with another layer") << Priorities{2, 2, 0, 1} << true << 0 << true
                                                  << Priorities{3, 2, 0, 1};
    // Layer 0 drops to 0, layers 2 and 3 (priorities 0 and 1, strictly below 2) rise to 1 and 2,
    // and layer 1, tied at 2, is untouched.
    QTest::newRow("bottom, tied with another layer") << Priorities{2, 2, 0, 1} << false << 0 << true
                                                     << Priorities{0, 2, 1, 2};
    // Index 4 is past the last of the four layers, so nothing changes and the call returns false.
    QTest::newRow("no such layer") << Priorities{0, 1, 2, 3} << true << 4 << false << Priorities{0, 1, 2, 3};
}

void TstLayerRules::topAndBottom()
{
    QFETCH(Priorities, before);
    QFETCH(bool, top);
    QFETCH(int, layer);
    QFETCH(bool, changed);
    QFETCH(Priorities, after);
    Priorities p = before;
    // Compares the change flag first; the priorities are then checked whether or not anything
    // moved.
    QCOMPARE(top ? RaiseToTop(p, layer) : LowerToBottom(p, layer), changed);
    QCOMPARE(p, after);
}

void TstLayerRules::logoFit_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QSize>("output");
    QTest::addColumn<Window>("fitted");
    // The right edge 1800 + 600 = 2400 passes 1920, so x becomes 1920 - 600 = 1320; the size is
    // kept.
    QTest::newRow("600x200 logo at x 1800") << Window{1800, 0, 600, 200} << QSize(1920, 1080) << Window{1320, 0, 600, 200};
    // A window wider than the output is cut to the output width and moved to x 0.
    QTest::newRow("wider than the output") << Window{300, 10, 2400, 200} << QSize(1920, 1080) << Window{0, 10, 1920, 200};
    // 1000 + 200 = 1200 passes 1080, so y becomes 1080 - 200 = 880.
    QTest::newRow("too low") << Window{0, 1000, 600, 200} << QSize(1920, 1080) << Window{0, 880, 600, 200};
    QTest::newRow("inside stays") << Window{100, 100, 600, 200} << QSize(1920, 1080) << Window{100, 100, 600, 200};
    // Touching the edge exactly (1320 + 600 = 1920) counts as inside.
    QTest::newRow("exactly at the edge") << Window{1320, 880, 600, 200} << QSize(1920, 1080) << Window{1320, 880, 600, 200};
    // Output size not known yet: nothing is fitted (no window of size 0).
    QTest::newRow("output 0 x 0") << Window{1800, 0, 600, 200} << QSize(0, 0) << Window{1800, 0, 600, 200};
}

void TstLayerRules::logoFit()
{
    QFETCH(Window, window);
    QFETCH(QSize, output);
    QFETCH(Window, fitted);
    const Window got = FitIntoOutput(window, output.width(), output.height());
    QVERIFY2(got == fitted, qPrintable(text(got)));
}

void TstLayerRules::logoSizeFit_data()
{
    // A layer's window, its logo (none: the layer shows no logo) and the
    // output; the window the logo fit writes back.
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("showsLogo");
    QTest::addColumn<QSize>("logo");
    QTest::addColumn<QSize>("output");
    QTest::addColumn<Window>("fitted");
    // The window takes the logo's 500 x 100, and x becomes 3840 - 500 = 3340 so the logo ends at
    // the output's edge.
    QTest::newRow("logo moves the window back by its own width")
        << Window{3600, 0, 960, 540} << true << QSize(500, 100) << QSize(3840, 2160) << Window{3340, 0, 500, 100};
    // A logo of size 0 fits anywhere, so the window keeps its position and takes size 0.
    QTest::newRow("logo not known yet: no size, where the layer stands")
        << Window{3600, 100, 960, 540} << true << QSize(0, 0) << QSize(3840, 2160) << Window{3600, 100, 0, 0};
    // With no size to subtract, a position past the output is pulled back to the output's far
    // edge, 3840 x 2160.
    QTest::newRow("logo of no size past the output: at its far edge")
        << Window{4000, 2500, 960, 540} << true << QSize(0, 0) << QSize(3840, 2160) << Window{3840, 2160, 0, 0};
    // Without a logo the layer's own 960 width is fitted: x becomes 3840 - 960 = 2880.
    QTest::newRow("no logo: the layer's own window")
        << Window{3600, 0, 960, 540} << false << QSize(500, 100) << QSize(3840, 2160) << Window{2880, 0, 960, 540};
    // Output 0 x 0 means no fitting at all; only the logo size is written.
    QTest::newRow("output not known: the logo's size, nothing moved")
        << Window{3600, 0, 960, 540} << true << QSize(500, 100) << QSize(0, 0) << Window{3600, 0, 500, 100};
}

void TstLayerRules::logoSizeFit()
{
    QFETCH(Window, window);
    QFETCH(bool, showsLogo);
    QFETCH(QSize, logo);
    QFETCH(QSize, output);
    QFETCH(Window, fitted);
    // StoreWindow writes the window into the layer record, and LogoFit reads it back from there.
    MosaicLayerData L;
    StoreWindow(L, window);
    LogoData slot;
    slot.W_Hact = quint16(logo.width());
    slot.W_Vact = quint16(logo.height());
    // A null slot stands for a layer that shows no logo.
    const Window got = LogoFit(L, showsLogo ? &slot : nullptr, output.width(), output.height());
    QVERIFY2(got == fitted, qPrintable(text(got)));
}

void TstLayerRules::layerFields_data()
{
    QTest::addColumn<bool>("position"); // "Hpos" rule, else "Hact"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("other");     // the layer's width (position) or x (size)
    QTest::addColumn<int>("output");
    QTest::addColumn<Opt>("stored");
    // A 1920-wide layer on a 1920 output has no room to move, so the typed 100 is stored as 0.
    QTest::newRow("Hpos 100, 1920 wide") << true << "100" << 1920 << 1920 << Opt(0);
    QTest::newRow("Hpos 100, 960 wide") << true << "100" << 960 << 1920 << Opt(100);
    // Width is limited to the room right of x: 1920 - 100 = 1820.
    QTest::newRow("Hact 3000 at x 100") << false << "3000" << 100 << 1920 << Opt(1820);
    QTest::newRow("Hpos, layer wider than output") << true << "100" << 2400 << 1920 << Opt(0);
    QTest::newRow("Hpos 0") << true << "0" << 1920 << 1920 << Opt(0);
    QTest::newRow("Hpos with blanks") << true << " 40 " << 960 << 1920 << Opt(40);
    // With output 0 there is no limit, so 5000 is stored as typed.
    QTest::newRow("Hpos, output size unknown") << true << "5000" << 1920 << 0 << Opt(5000);
    QTest::newRow("Hpos not a number") << true << "abc" << 960 << 1920 << refused;
    QTest::newRow("Hpos negative") << true << "-5" << 960 << 1920 << refused;
    // 70000 does not fit the 16-bit field and is refused instead of clamped.
    QTest::newRow("Hpos beyond 16 bits") << true << "70000" << 960 << 1920 << refused;
    // A width of 0 is refused, unlike a position of 0.
    QTest::newRow("Hact 0") << false << "0" << 0 << 1920 << refused;
    QTest::newRow("Hact empty") << false << "" << 0 << 1920 << refused;
    QTest::newRow("Hact negative") << false << "-100" << 0 << 1920 << refused;
    // At x 1920 no room is left on a 1920 output, so any width is refused.
    QTest::newRow("Hact at x past the output") << false << "500" << 1920 << 1920 << refused;
    QTest::newRow("Hact fits") << false << "800" << 100 << 1920 << Opt(800);
}

void TstLayerRules::layerFields()
{
    QFETCH(bool, position);
    QFETCH(QString, typed);
    QFETCH(int, other);
    QFETCH(int, output);
    QFETCH(Opt, stored);
    // "other" is the layer's width when a position is edited and its x when a size is edited.
    const Opt got = position ? LayerPosEdit(typed, other, output) : LayerSizeEdit(typed, other, output);
    QVERIFY2(got == stored, qPrintable(text(got)));
}

void TstLayerRules::zoomFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<ZoomAxis>("before");
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<ZoomAxis>("after");
    // ZoomAxis fields in order: position, size and range, as printed in the failure message below.
    const ZoomAxis full{0, 1920, 1920};
    // A size below 256 is raised to 256.
    QTest::newRow("Hact 100 stores 256") << "act" << full << 100 << true << ZoomAxis{0, 256, 1920};
    // A window as wide as its range has no room, so any position is stored as 0.
    QTest::newRow("Hpos 500 on a full window") << "pos" << full << 500 << true << ZoomAxis{0, 1920, 1920};
    QTest::newRow("Hpos inside") << "pos" << ZoomAxis{0, 960, 1920} << 500 << true << ZoomAxis{500, 960, 1920};
    QTest::newRow("Hpos, window larger than its range") << "pos" << ZoomAxis{0, 3000, 1920} << 100 << true
                                                       << ZoomAxis{0, 3000, 1920};
    // Size is cut to the range left after the position: 1920 - 1000 = 920.
    QTest::newRow("Hact cut at the range") << "act" << ZoomAxis{1000, 800, 1920} << 1500 << true
                                           << ZoomAxis{1000, 920, 1920};
    // Only 1920 - 1800 = 120 is left; the cut to the room wins over the 256 minimum.
    QTest::newRow("Hact cut below 256") << "act" << ZoomAxis{1800, 100, 1920} << 300 << true
                                        << ZoomAxis{1800, 120, 1920};
    // With the position at the range's end no room is left, so the edit is refused and the axis is
    // unchanged.
    QTest::newRow("Hact with no room left") << "act" << ZoomAxis{1920, 100, 1920} << 300 << false
                                            << ZoomAxis{1920, 100, 1920};
    QTest::newRow("Hact on a range of 0") << "act" << ZoomAxis{0, 0, 0} << 300 << false << ZoomAxis{0, 0, 0};
    // The range shrinks to 1500 and the 800 window moves back to 1500 - 800 = 700 so it still
    // fits.
    QTest::newRow("HRange 1500 moves the window") << "range" << ZoomAxis{1000, 800, 1920} << 1500 << true
                                                  << ZoomAxis{700, 800, 1500};
    // A range below the window's size shrinks the window to the whole range and moves it to 0.
    QTest::newRow("HRange 600 shrinks it to x 0") << "range" << ZoomAxis{1000, 800, 1920} << 600 << true
                                                  << ZoomAxis{0, 600, 600};
    QTest::newRow("HRange 600 with the window at 0") << "range" << ZoomAxis{0, 800, 1920} << 600 << true
                                                     << ZoomAxis{0, 600, 600};
    // The range has the same 256 minimum; the 200 window already fits and stays.
    QTest::newRow("HRange 100 stores 256") << "range" << ZoomAxis{0, 200, 1920} << 100 << true
                                           << ZoomAxis{0, 200, 256};
}

void TstLayerRules::zoomFields()
{
    QFETCH(QString, field);
    QFETCH(ZoomAxis, before);
    QFETCH(int, typed);
    QFETCH(bool, accepted);
    QFETCH(ZoomAxis, after);
    std::optional<ZoomAxis> got;
    if (field == "pos")
        got = ZoomPosEdit(before, typed);
    else if (field == "act")
        got = ZoomSizeEdit(before, typed);
    else
        got = ZoomRangeEdit(before, typed);
    QCOMPARE(got.has_value(), accepted);
    // A refused edit leaves the axis as it was, so those rows list "before" as "after".
    const ZoomAxis result = got.value_or(before);
    QVERIFY2(result == after, qPrintable(QString("%1 %2 %3").arg(result.pos).arg(result.act).arg(result.range)));
}

void TstLayerRules::zoomResetAndMatch_data()
{
    QTest::addColumn<bool>("match"); // "Match To Input", else "Reset"
    QTest::addColumn<ZoomWindow>("before");
    QTest::addColumn<QSize>("signal");
    QTest::addColumn<std::optional<ZoomWindow>>("after");
    using Z = std::optional<ZoomWindow>;
    // Reset makes the zoom window the whole range.
    QTest::newRow("reset 3840x2160") << false << ZoomWindow{10, 20, 300, 400, 3840, 2160} << QSize()
                                     << Z(ZoomWindow{0, 0, 3840, 2160, 3840, 2160});
    // A range of 0 has nothing to reset to, so the call is refused.
    QTest::newRow("reset on a range of 0") << false << ZoomWindow{0, 0, 300, 400, 0, 2160} << QSize() << Z();
    // Each value is scaled by signal over range, here by 2: 480 x 2 = 960, 960 x 2 = 1920.
    QTest::newRow("match 1080p window to 2160p") << true << ZoomWindow{480, 270, 960, 540, 1920, 1080}
                                                 << QSize(3840, 2160)
                                                 << Z(ZoomWindow{960, 540, 1920, 1080, 3840, 2160});
    // 959 x 1280 / 1920 = 639.33 is truncated to 639; 480 x 2/3 = 320 and 270 x 2/3 = 180.
    QTest::newRow("match, single precision") << true << ZoomWindow{480, 270, 959, 540, 1920, 1080} << QSize(1280, 720)
                                             << Z(ZoomWindow{320, 180, 639, 360, 1280, 720});
    // The window is capped at the new signal size, and the range becomes the signal.
    QTest::newRow("match caps the window at the signal") << true << ZoomWindow{0, 0, 3000, 1080, 1920, 1080}
                                                         << QSize(1280, 720)
                                                         << Z(ZoomWindow{0, 0, 1280, 720, 1280, 720});
    // Scaled at 1:1, 1800 + 960 passes 1920, so the start is pulled back to 1920 - 960 = 960.
    QTest::newRow("match keeps a window past its range inside") << true << ZoomWindow{1800, 0, 960, 1080, 1920, 1080}
                                                                << QSize(1920, 1080)
                                                                << Z(ZoomWindow{960, 0, 960, 1080, 1920, 1080});
    // Neither a range of 0 nor a signal of 0 can give a scale, so both are refused.
    QTest::newRow("match on a range of 0") << true << ZoomWindow{0, 0, 960, 540, 0, 1080} << QSize(1920, 1080) << Z();
    QTest::newRow("match on a source without signal") << true << ZoomWindow{0, 0, 960, 540, 1920, 1080}
                                                      << QSize(0, 0) << Z();
}

void TstLayerRules::zoomResetAndMatch()
{
    QFETCH(bool, match);
    QFETCH(ZoomWindow, before);
    QFETCH(QSize, signal);
    QFETCH(std::optional<ZoomWindow>, after);
    const std::optional<ZoomWindow> got = match ? MatchToInput(before, signal.width(), signal.height())
                                                : ZoomReset(before);
    QVERIFY2(got == after, qPrintable(text(got) + " expected " + text(after)));
}

// ---- crop mask ----

void TstLayerRules::cropLimits_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<bool>("zoomOn");
    QTest::addColumn<QRect>("zoom");
    QTest::addColumn<QSize>("range");
    QTest::addColumn<QSize>("output");
    // Each limit is how far that edge may move in output pixels, positive being right or down, so
    // a positive Left or a negative Right crops.
    QTest::addColumn<QList<int>>("limits"); // Left min, max, Right min, max, Top min, max, Bottom min, max

    // Full layer: Left may crop 1920 - 128 = 1792 and Top 1080 - 64 = 1016; with zoom off and the
    // window filling the output nothing can widen.
    const QRect full(0, 0, 1920, 1080);
    QTest::newRow("full layer, zoom off: crop only")
        << full << false << QRect() << QSize() << QSize(1920, 1080)
        << QList<int>{0, 1792, -1792, 0, 0, 1016, -1016, 0};
    // Zoomed in on the middle half of the source: hidden picture on every side.
    QTest::newRow("zoomed in, room on the output")
        << QRect(480, 270, 960, 540) << true << QRect(480, 270, 960, 540) << QSize(1920, 1080) << QSize(1920, 1080)
        << QList<int>{-480, 832, -832, 480, -270, 476, -476, 270};
    // The left edge cannot go past the output's edge, whatever the source hides.
    QTest::newRow("hidden picture wider than the room on the left")
        << QRect(50, 20, 960, 540) << true << QRect(480, 270, 960, 540) << QSize(1920, 1080) << QSize(1920, 1080)
        << QList<int>{-50, 832, -832, 910, -20, 476, -476, 520};
    // Odd sizes: the left and right limits are rounded down to even steps, the top and bottom ones are not.
    QTest::newRow("odd sizes")
        << QRect(481, 271, 961, 541) << true << QRect(481, 271, 961, 541) << QSize(1921, 1081) << QSize(1921, 1081)
        << QList<int>{-481, 832, -833, 478, -271, 477, -477, 269};
    // In the rows above, zoomed in leaves 480 on the left and right and 270 above and below; at x
    // 50, Left stops at -50 while Right reaches 1920 - 1010 = 910; odd sizes turn 961 - 128 = 833
    // into 832 and 479 into 478.
    QTest::newRow("output size not known: nothing")
        << full << false << QRect() << QSize() << QSize(0, 0) << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
}

void TstLayerRules::cropLimits()
{
    QFETCH(QRect, window);
    QFETCH(bool, zoomOn);
    QFETCH(QRect, zoom);
    QFETCH(QSize, range);
    QFETCH(QSize, output);
    QFETCH(QList<int>, limits);
    // The backup is taken inside the rig, so each row's window and zoom are the starting point the
    // limits are measured from.
    CropRig rig(window, zoomOn, zoom, range);
    QList<int> got;
    // Same side order as the "limits" column: min then max for each side.
    for (int side : {CropMask::kLeft, CropMask::kRight, CropMask::kTop, CropMask::kBottom}) {
        const CropMask::Limits l = rig.limits(side, output.width(), output.height());
        got << l.min << l.max;
    }
    QCOMPARE(got, limits);
}

void TstLayerRules::cropWorkedExample()
{
    // Layer 0, 0, 1920 x 1080, zoom off, source without crop, 1920 x 1080 output.
    CropRig rig(QRect(0, 0, 1920, 1080));
    // The first crop switches zoom on, showing only the part of the source the cropped window
    // still covers, with the range set to the 1920 x 1080 signal.
    QCOMPARE(rig.move(CropMask::kLeft, 100), CropMask::kChanged);
    QCOMPARE(rig.window(), QRect(100, 0, 1820, 1080));
    QCOMPARE(int(rig.layer().B_ZoomOnOff), 1);
    QCOMPARE(rig.zoom(), QRect(100, 0, 1820, 1080));
    QCOMPARE(rig.range(), QSize(1920, 1080));
    // The third margin is the right one, as the -200 below shows.
    QCOMPARE(rig.margins, (CropMask::Margins{100, 0, 0, 0}));

    QCOMPARE(rig.move(CropMask::kRight, -200), CropMask::kChanged);
    QCOMPARE(rig.window(), QRect(100, 0, 1620, 1080));
    QCOMPARE(rig.zoom(), QRect(100, 0, 1620, 1080));
    QCOMPARE(rig.margins, (CropMask::Margins{100, 0, -200, 0}));

    // Top and bottom crop the zoom window in proportion.
    QCOMPARE(rig.move(CropMask::kTop, 80), CropMask::kChanged);
    // Zoom off at the start, so window and source map 1:1 and the zoom window matches the layer
    // window.
    QCOMPARE(rig.window(), QRect(100, 80, 1620, 1000));
    QCOMPARE(rig.zoom(), QRect(100, 80, 1620, 1000));
}

void TstLayerRules::cropKeepsMinimumSize()
{
    CropRig rig(QRect(0, 0, 1920, 1080));
    // Asking for more than the limit crops to the limit: 128 x 64 stay.
    QCOMPARE(rig.move(CropMask::kLeft, 5000), CropMask::kChanged);
    QCOMPARE(rig.window(), QRect(1792, 0, 128, 1080));
    // Likewise Bottom clamps at -1016, leaving 64 lines.
    QCOMPARE(rig.move(CropMask::kBottom, -5000), CropMask::kChanged);
    QCOMPARE(rig.window(), QRect(1792, 0, 128, 64));
    QCOMPARE(rig.zoom(), QRect(1792, 0, 128, 64));
    // The left margin stands at its limit.
    QCOMPARE(rig.margins.left, 1792);
    QCOMPARE(rig.limits(CropMask::kLeft).max, 1792);
}

void TstLayerRules::cropRefusals_data()
{
    QTest::addColumn<QString>("tweak");
    QTest::addColumn<QSize>("output");
    QTest::newRow("logo on") << "logo" << QSize(1920, 1080);
    QTest::newRow("layer off") << "off" << QSize(1920, 1080);
    QTest::newRow("source without signal") << "nosignal" << QSize(1920, 1080);
    QTest::newRow("source signal of 0 x 0") << "signal0" << QSize(1920, 1080);
    QTest::newRow("source on no input slot") << "noport" << QSize(1920, 1080);
    QTest::newRow("layer of size 0") << "size0" << QSize(1920, 1080);
    QTest::newRow("output size not known") << "" << QSize(0, 0);
}

void TstLayerRules::cropRefusals()
{
    QFETCH(QString, tweak);
    QFETCH(QSize, output);
    // Each tweak below is enough on its own for both a crop and a widen to be refused.
    CropRig rig(QRect(0, 0, 1920, 1080));
    MosaicLayerData& L = rig.layer();
    if (tweak == "logo")
        L.B_LayerLogoOnOff = 1;
    else if (tweak == "off")
        L.B_LayerOnOff = 0;
    else if (tweak == "nosignal")
        rig.d.InputPortCfg[0].B_InputPortExist = 0;
    else if (tweak == "signal0")
        rig.d.InputPortCfg[0].W_SignalVact = 0;
    else if (tweak == "noport")
        L.DW_LayerInputEnum = 19; // no slot holds port 19
    else if (tweak == "size0")
        L.W_LayerHact = 0;
    const MosaicLayerData before = L;
    // A 100 left crop and a 100 right widen, both expected to be refused.
    QCOMPARE(CropMask::LayerCropFunction(L, rig.d, CropMask::kCrop, 100, 0, 0, 0, output.width(), output.height()),
             CropMask::kRefused);
    QCOMPARE(CropMask::LayerCropFunction(L, rig.d, CropMask::kWiden, 0, 0, 100, 0, output.width(), output.height()),
             CropMask::kRefused);
    // Compares the layer record byte for byte with the copy taken before both calls, so a refused
    // call must change no field.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&L), sizeof L),
             QByteArray(reinterpret_cast<const char*>(&before), sizeof before));
}

void TstLayerRules::widenBackToTheWholeSource()
{
    // Cropped 100 on the left earlier; this is now the starting point.
    CropRig rig(QRect(100, 0, 1820, 1080), true, QRect(100, 0, 1820, 1080), QSize(1920, 1080));
    QCOMPARE(rig.limits(CropMask::kLeft).min, -100);
    QCOMPARE(rig.limits(CropMask::kRight).max, 0); // nothing hidden on the right
    // Asking for more than there is widens by what there is.
    QCOMPARE(rig.move(CropMask::kLeft, -300), CropMask::kChanged);
    QCOMPARE(rig.window(), QRect(0, 0, 1920, 1080));
    QCOMPARE(rig.zoom(), QRect(0, 0, 1920, 1080));
    // Margins are measured from the starting point at x 100, so the widen shows as -100.
    QCOMPARE(rig.margins.left, -100);
}

void TstLayerRules::restoreKeepsStartingZoomState_data()
{
    QTest::addColumn<bool>("zoomOn");
    QTest::newRow("zoom was off") << false;
    QTest::newRow("zoom was on") << true;
}

void TstLayerRules::restoreKeepsStartingZoomState()
{
    QFETCH(bool, zoomOn);
    // Zoom window equals the range, so with zoom on or off the layer shows the whole source.
    CropRig rig(QRect(0, 0, 1920, 1080), zoomOn, QRect(0, 0, 1920, 1080), QSize(1920, 1080));
    QCOMPARE(rig.move(CropMask::kLeft, 200), CropMask::kChanged);
    QCOMPARE(int(rig.layer().B_ZoomOnOff), 1);
    // Restore brings back the window, the zoom window and the zoom switch from the starting point,
    // undoing the zoom the crop forced on.
    QVERIFY(CropMask::RestoreFromBackup(rig.entry, rig.layer()));
    QCOMPARE(rig.window(), QRect(0, 0, 1920, 1080));
    QCOMPARE(rig.zoom(), QRect(0, 0, 1920, 1080));
    QCOMPARE(int(rig.layer().B_ZoomOnOff), zoomOn ? 1 : 0);

    // Without a valid starting point nothing is restored.
    LayerCropBackup none;
    rig.layer().W_LayerHs = 7;
    QVERIFY(!CropMask::RestoreFromBackup(none, rig.layer()));
    QCOMPARE(int(rig.layer().W_LayerHs), 7);
}

void TstLayerRules::marginsTakeStartingPointOfLayerSwitchedOn()
{
    // The starting point was taken while the layer was off (not valid).
    CropRig rig(QRect(0, 0, 1920, 1080));
    // An invalid starting point makes the next MarginAction take the layer's current values as the
    // new one.
    rig.entry.B_Valid = 0;
    rig.layer().W_LayerHs = 300;
    rig.layer().W_LayerHact = 1000;
    // With no starting point yet the layer is its own reference, so all margins are zero.
    const CropMask::Margins m = CropMask::MarginAction(rig.entry, rig.layer());
    QCOMPARE(m, CropMask::Margins());
    QCOMPARE(int(rig.entry.B_Valid), 1);
    QCOMPARE(int(rig.entry.W_Hs), 300);
    // From then on margins are measured against it.
    rig.layer().W_LayerHs = 350;
    rig.layer().W_LayerHact = 900;
    // Left edge 300 to 350 gives +50; right edge 300 + 1000 = 1300 to 350 + 900 = 1250 gives -50.
    QCOMPARE(CropMask::MarginAction(rig.entry, rig.layer()), (CropMask::Margins{50, 0, -50, 0}));
    // A layer that is off has no margins.
    rig.layer().B_LayerOnOff = 0;
    // A layer that is switched off reports zero margins whatever its window.
    QCOMPARE(CropMask::MarginAction(rig.entry, rig.layer()), CropMask::Margins());
}

// No GUI is needed, since only the rule functions and plain data records are tested.
QTEST_GUILESS_MAIN(TstLayerRules)
#include "tst_layer_rules.moc"
