// Rules of the output timing: the corrections of the custom-resolution fields
// (one table holding every worked example), the stored frame rate in single
// precision, and the size an output shows.
// KOV_TEST_LINK: kov_pages_video kov_widgets kov_resources Qt5::Widgets

#include "GlobalFunc.h"
#include "OutputTiming.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

using namespace OutputTiming;

// Registers Fields with Qt's meta-type system; without it, Fields cannot be used as a QTest column
// type or read back with QFETCH.
Q_DECLARE_METATYPE(OutputTiming::Fields)

namespace {

// Builds a Fields value in one expression so that each table row fits on a line. Every field left
// out is 0. Rows that pass only the active size and rate therefore start with no blanking and zero
// totals. The clock-limit checks treat zero totals as unlimited.
Fields F(int hact, int vact, float fps, int htotal = 0, int hsync = 0, int hbp = 0, int vtotal = 0, int vsync = 0,
         int vbp = 0)
{
    Fields f;
    f.hact = hact;
    f.vact = vact;
    f.fps = fps;
    f.htotal = htotal;
    f.hsync = hsync;
    f.hbp = hbp;
    f.vtotal = vtotal;
    f.vsync = vsync;
    f.vbp = vbp;
    return f;
}

// The fields as the dialog shows them (the rate with two decimals).
QString shown(const Fields& f)
{
    // Compares through a string so that a failed row prints every field at once. The rate goes
    // through CorrectedFpsText, so it is compared at two decimals only. For example, 63.37f in the
    // expected row matches a computed 63.366.
    return QStringLiteral("Hact %1 Vact %2 FPS %3 | H tot %4 H Sync %5 Hbp %6 | V tot %7 V Sync %8 Vbp %9")
        .arg(f.hact)
        .arg(f.vact)
        .arg(CorrectedFpsText(f.fps))
        .arg(f.htotal)
        .arg(f.hsync)
        .arg(f.hbp)
        .arg(f.vtotal)
        .arg(f.vsync)
        .arg(f.vbp);
}

// Every field a plain Hact or Vact edit rewrites besides the edited one, because those edits
// replace the whole blanking with defaults or with the searched values.
constexpr unsigned kBlanking = FieldHtotal | FieldHsync | FieldHbp | FieldVtotal | FieldVsync | FieldVbp;
// In "Advance" mode a horizontal edit touches only the horizontal fields: the active size and its
// total, sync and back porch.
constexpr unsigned kAdvH = FieldHact | FieldHtotal | FieldHsync | FieldHbp;
// The vertical counterpart of kAdvH. These masks are compared exactly, so an extra rewritten field
// fails the row.
constexpr unsigned kAdvV = FieldVact | FieldVtotal | FieldVsync | FieldVbp;

} // namespace

// A data-driven QtTest case. Each *_data slot fills a table, and QtTest runs the matching slot
// once per row.
class TstOutputTiming : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void corrections_data();
    void corrections();
    void storedFps_data();
    void storedFps();
    void fpsText_data();
    void fpsText();
    void modeButtonOf_data();
    void modeButtonOf();
    void frameSize_data();
    void frameSize();
    void resoCfgIndex();
    void integerHelpers();
};

// QtTest calls this once before any other slot. ModeButtonOf, FrameSize and ResoCfgIndex run after
// it.
void TstOutputTiming::initTestCase()
{
    // Filled once and shared by every test below; no test refills or clears it.
    FillResoTable();
}

// edited is the field the user changed, and advance selects the Advance mode. rewritten is the
// mask of fields the correction wrote. clockLimited tells whether the pixel clock took part, which
// it does not when the rate or a total is 0.
void TstOutputTiming::corrections_data()
{
    QTest::addColumn<int>("edited");
    QTest::addColumn<bool>("advance");
    QTest::addColumn<Fields>("in");
    QTest::addColumn<Fields>("out");
    QTest::addColumn<unsigned>("rewritten");
    QTest::addColumn<bool>("clockLimited");

    // The reference row, 2200 x 1125 at 60 Hz, is 148.5e6 pixels a second. That lies inside the
    // clock window, so the clock never changes it. Several rows below expect this exact value
    // back.
    const Fields hd = F(1920, 1080, 60, 2200, 44, 148, 1125, 5, 36); // a 1080p60 timing

    // Hact, default blanking.
    QTest::newRow("Hact 5000 at 1080 30Hz: 4352 with the default blanking")
        << int(FieldHact) << false << F(5000, 1080, 30) << F(4352, 1080, 30, 4560, 16, 128, 1098, 6, 6)
        << (FieldHact | kBlanking) << true;
    // Defaults give 1920 + 16 + 128 + 64 = 2128 by 1080 + 6 + 6 + 6 = 1098. At 60 Hz that is about
    // 1.40e8 pixels a second, so no search runs.
    QTest::newRow("Hact 1920 at 1080 60Hz: inside the window, defaults stay")
        << int(FieldHact) << false << hd << F(1920, 1080, 60, 2128, 16, 128, 1098, 6, 6) << (FieldHact | kBlanking)
        << true;
    // The default 848 x 658 at 24 Hz is far below the minimum clock. Each candidate c sets Vbp to
    // c and adds c - 6 to Hbp, H tot and V tot. For c = 1494 this gives 2336 x 2146 x 24 =
    // 120313344. For c = 1478 it gives 2320 x 2130 x 24 = 118598400, which is below the minimum.
    QTest::newRow("Hact 640 at 640 24Hz: the blanking search stops at c = 1494")
        << int(FieldHact) << false << F(640, 640, 24) << F(640, 640, 24, 2336, 16, 1616, 2146, 6, 1494)
        << (FieldHact | kBlanking) << true;
    // The default total 4560 x 2194 at 60 Hz exceeds 5.94e8. 5.94e8 / (60 x 2194) = 4512.3,
    // rounded down to 4512, and 4512 - 208 = 4304.
    QTest::newRow("Hact 4352 at 2176 60Hz: total cut to 4512, Hact 4304")
        << int(FieldHact) << false << F(4352, 2176, 60) << F(4304, 2176, 60, 4512, 16, 128, 2194, 6, 6)
        << (FieldHact | kBlanking) << true;
    // Widening by c - 6 = 448 gives 1296 x 1546 x 60 = 120216960. The candidate 16 below gives
    // 1280 x 1530 x 60 = 117504000, which is short.
    QTest::newRow("Hact 100 rises to 640 and searches a wider blanking")
        << int(FieldHact) << false << F(100, 1080, 60) << F(640, 1080, 60, 1296, 16, 576, 1546, 6, 454)
        << (FieldHact | kBlanking) << true;
    // The active width is rounded down to a multiple of 8 before the blanking is built: 1923
    // becomes 1920.
    QTest::newRow("Hact 1923 shows rounded down to 1920")
        << int(FieldHact) << false << F(1923, 1080, 60) << F(1920, 1080, 60, 2128, 16, 128, 1098, 6, 6)
        << (FieldHact | kBlanking) << true;
    QTest::newRow("Hact with FPS 0: clamp and default blanking, no clock limit")
        << int(FieldHact) << false << F(5000, 1080, 0) << F(4352, 1080, 0, 4560, 16, 128, 1098, 6, 6)
        << (FieldHact | kBlanking) << false;
    // Exactly 1.2e8 pixels a second (2000 x 1000 at 60 Hz) is inside the window:
    // the default blanking stays.
    QTest::newRow("Hact 1792 at 982 60Hz: clock exactly at the minimum, defaults stay")
        << int(FieldHact) << false << F(1792, 982, 60) << F(1792, 982, 60, 2000, 16, 128, 1000, 6, 6)
        << (FieldHact | kBlanking) << true;
    // The search needs a clock above the minimum: the candidate 2000 x 1000
    // at 60 Hz (c = 22) is exactly on it, so the next one (c = 38) is taken.
    QTest::newRow("Hact 1776 at 966 60Hz: the search passes a candidate exactly at the minimum")
        << int(FieldHact) << false << F(1776, 966, 60) << F(1776, 966, 60, 2016, 16, 160, 1016, 6, 38)
        << (FieldHact | kBlanking) << true;
    // The clock cuts the default total so far that no width is left, or less
    // than the narrowest: 5.94e8 / (1098 x 655.35) = 825 leaves 617.
    QTest::newRow("Hact when no width fits the clock: refused")
        << int(FieldHact) << false << F(1920, 9999, 655.35f) << F(1920, 9999, 655.35f) << 0u << true;
    // 617 lines would fit, but this row checks the width bound. Both cases are refused alike, with
    // no field rewritten.
    QTest::newRow("Hact when the clock leaves less than 640: refused")
        << int(FieldHact) << false << F(1920, 1080, 655.35f) << F(1920, 1080, 655.35f) << 0u << true;

    // Vact, default blanking.
    QTest::newRow("Vact 3000 falls to 2176")
        << int(FieldVact) << false << F(1920, 3000, 60) << F(1920, 2176, 60, 2128, 16, 128, 2194, 6, 6)
        << (FieldVact | kBlanking) << true;
    // The horizontal total is 4096 + 208 = 4304. 5.94e8 / (121 x 4304) = 1140.6, so V tot is 1140,
    // which is not rounded to 8. 1140 - 18 = 1122.
    QTest::newRow("Vact 2176 at 4096 121Hz: V tot cut to 1140, Vact 1122")
        << int(FieldVact) << false << F(4096, 2176, 121) << F(4096, 1122, 121, 4304, 16, 128, 1140, 6, 6)
        << (FieldVact | kBlanking) << true;
    // With 640 x 640 the search is symmetric, so editing either axis reaches the same c and the
    // same fields.
    QTest::newRow("Vact 640 at 640 24Hz: the same search as Hact")
        << int(FieldVact) << false << F(640, 640, 24) << F(640, 640, 24, 2336, 16, 1616, 2146, 6, 1494)
        << (FieldVact | kBlanking) << true;
    // 5.94e8 / (2128 x 655.35) = 425 leaves 407 lines.
    QTest::newRow("Vact when the clock leaves less than 640: refused")
        << int(FieldVact) << false << F(1920, 1080, 655.35f) << F(1920, 1080, 655.35f) << 0u << true;
    // Editing Vact leaves the width at 5000 and builds H tot as 5000 + 208 = 5208, past the 4352
    // clamp that a Hact edit would apply.
    QTest::newRow("Vact takes the Hact field unclamped")
        << int(FieldVact) << false << F(5000, 1080, 30) << F(5000, 1080, 30, 5208, 16, 128, 1098, 6, 6)
        << (FieldVact | kBlanking) << true;

    // Hact and Vact with "Advance": the totals decide the active size.
    QTest::newRow("Advance Hact 1920: the totals make it 1944")
        << int(FieldHact) << true << hd << F(1944, 1080, 60, 2200, 40, 144, 1125, 5, 36) << kAdvH << true;
    // The edited width is larger than the old total allows, so the total is recomputed around it.
    // The sync and back porch are rounded down to 40 and 144 here as well.
    QTest::newRow("Advance Hact 4000: the total rises to hold it")
        << int(FieldHact) << true << F(4000, 1080, 30, 2200, 44, 148, 1125, 5, 36)
        << F(3952, 1080, 30, 4208, 40, 144, 1125, 5, 36) << kAdvH << true;
    // 5.94e8 / (65 x 2250) = 4061: H tot 4056, Hact (4061 - 16 - 128 - 64) & ~7.
    QTest::newRow("Advance Hact 4000 at 65Hz: clock cuts the total, the active size shrinks with it")
        << int(FieldHact) << true << F(4000, 2160, 65, 4200, 16, 128, 2250, 10, 72)
        << F(3848, 2160, 65, 4056, 16, 128, 2250, 10, 72) << kAdvH << true;
    // A total the clock cuts below the active size with its sync and back
    // porch is refused: nothing is rewritten (no field changes).
    QTest::newRow("Advance Hact: clock leaves no active size, refused")
        << int(FieldHact) << true << F(5000, 1080, 121, 4400, 128, 512, 9999, 5, 36)
        << F(5000, 1080, 121, 4400, 128, 512, 9999, 5, 36) << 0u << true;
    // 5.94e8 / (121 x 6934) = 707: 707 - 128 - 512 - 64 = 3 rounds down to no width.
    QTest::newRow("Advance Hact: clock leaves less than 8 pixels, refused")
        << int(FieldHact) << true << F(1920, 1080, 121, 4400, 128, 512, 6934, 5, 36)
        << F(1920, 1080, 121, 4400, 128, 512, 6934, 5, 36) << 0u << true;
    // 707 - 128 - 515 - 64 = 0: no width at all.
    QTest::newRow("Advance Hact: clock leaves exactly 0 pixels, refused")
        << int(FieldHact) << true << F(1920, 1080, 121, 4400, 128, 515, 6934, 5, 36)
        << F(1920, 1080, 121, 4400, 128, 515, 6934, 5, 36) << 0u << true;
    // 707 - 128 - 507 - 64 = 8 pixels: less than the narrowest width.
    QTest::newRow("Advance Hact: clock leaves 8 pixels, refused")
        << int(FieldHact) << true << F(1920, 1080, 121, 4400, 128, 507, 6934, 5, 36)
        << F(1920, 1080, 121, 4400, 128, 507, 6934, 5, 36) << 0u << true;
    // The totals make the active size, kept inside 640..4352 / 640..2176.
    // 5.94e8 / (60 x 1098) = 9016: 9016 - 16 - 128 - 64 = 8808 is too wide.
    QTest::newRow("Advance Hact: a total past the widest active size gives 4352")
        << int(FieldHact) << true << F(1920, 1080, 60, 9016, 16, 128, 1098, 6, 6)
        << F(4352, 1080, 60, 9016, 16, 128, 1098, 6, 6) << kAdvH << true;
    // 848 - 16 - 176 - 64 = 592 is too narrow; 848 holds 640 with its blanking.
    QTest::newRow("Advance Hact: a total that leaves 592 gives 640")
        << int(FieldHact) << true << F(640, 1080, 120, 848, 16, 176, 1146, 6, 54)
        << F(640, 1080, 120, 848, 16, 176, 1146, 6, 54) << kAdvH << true;
    // 5.94e8 / (60 x 9999) = 990 = 640 + 16 + 318 + 16: just room for 640.
    QTest::newRow("Advance Hact: clock leaves room for 640 exactly")
        << int(FieldHact) << true << F(1920, 1080, 60, 2200, 16, 318, 9999, 6, 6)
        << F(640, 1080, 60, 984, 16, 312, 9999, 6, 6) << kAdvH << true;
    // One more pixel of back porch, 319 against 318, and 640 no longer fits the clock-cut total,
    // so the edit is refused.
    QTest::newRow("Advance Hact: clock leaves a pixel less than 640 needs, refused")
        << int(FieldHact) << true << F(1920, 1080, 60, 2200, 16, 319, 9999, 6, 6)
        << F(1920, 1080, 60, 2200, 16, 319, 9999, 6, 6) << 0u << true;
    // With a rate of 0 the clock cannot cut the total. The result is the plain Advance rule: 2200
    // - 44 - 148 - 64 = 1944.
    QTest::newRow("Advance Hact with FPS 0: no clock limit")
        << int(FieldHact) << true << F(1920, 1080, 0, 2200, 44, 148, 1125, 5, 36)
        << F(1944, 1080, 0, 2200, 40, 144, 1125, 5, 36) << kAdvH << false;
    // The vertical rule keeps 6 lines of front porch: 1125 - 5 - 36 - 6 = 1078.
    QTest::newRow("Advance Vact 1080: the totals make it 1078")
        << int(FieldVact) << true << hd << F(1920, 1078, 60, 2200, 44, 148, 1125, 5, 36) << kAdvV << true;
    // 5.94e8 / (65 x 4200) = 2175: Vact 2175 - 10 - 72 - 6.
    QTest::newRow("Advance Vact: clock cuts the total, the active size shrinks with it")
        << int(FieldVact) << true << F(3840, 2160, 65, 4200, 16, 128, 2250, 10, 72)
        << F(3840, 2087, 65, 4200, 16, 128, 2175, 10, 72) << kAdvV << true;
    // 5.94e8 / (121 x 9999) = 490 leaves 443 lines: less than the lowest height.
    QTest::newRow("Advance Vact: clock leaves 443 lines, refused")
        << int(FieldVact) << true << F(1920, 1080, 121, 9999, 44, 148, 1125, 5, 36)
        << F(1920, 1080, 121, 9999, 44, 148, 1125, 5, 36) << 0u << true;
    // Sync and back porch of 128 + 512 lines exceed the 490-line total the clock allows, so no
    // height is left.
    QTest::newRow("Advance Vact: clock leaves no active size, refused")
        << int(FieldVact) << true << F(1920, 1080, 121, 9999, 44, 148, 1125, 128, 512)
        << F(1920, 1080, 121, 9999, 44, 148, 1125, 128, 512) << 0u << true;
    // 490 - 5 - 479 - 6 = 0: no height at all.
    QTest::newRow("Advance Vact: clock leaves exactly 0 lines, refused")
        << int(FieldVact) << true << F(1920, 1080, 121, 9999, 44, 148, 1125, 5, 479)
        << F(1920, 1080, 121, 9999, 44, 148, 1125, 5, 479) << 0u << true;
    // 4652 - 6 - 6 - 6 = 4634 is too high.
    QTest::newRow("Advance Vact: a total past the highest active size gives 2176")
        << int(FieldVact) << true << F(1920, 1080, 60, 2128, 16, 128, 4652, 6, 6)
        << F(1920, 2176, 60, 2128, 16, 128, 4652, 6, 6) << kAdvV << true;
    // 656 - 6 - 6 - 6 = 638 is too low; 656 holds 640 with its blanking.
    QTest::newRow("Advance Vact: a total that leaves 638 gives 640")
        << int(FieldVact) << true << F(1920, 640, 120, 2128, 16, 128, 656, 6, 6)
        << F(1920, 640, 120, 2128, 16, 128, 656, 6, 6) << kAdvV << true;
    // 5.94e8 / (60 x 9999) = 990 = 640 + 6 + 340 + 4: just room for 640.
    QTest::newRow("Advance Vact: clock leaves room for 640 exactly")
        << int(FieldVact) << true << F(1920, 1080, 60, 9999, 44, 148, 1125, 6, 340)
        << F(1920, 640, 60, 9999, 44, 148, 990, 6, 340) << kAdvV << true;
    // The vertical counterpart of the refused Hact row: Vbp 341 leaves 639 lines.
    QTest::newRow("Advance Vact: clock leaves a line less than 640 needs, refused")
        << int(FieldVact) << true << F(1920, 1080, 60, 9999, 44, 148, 1125, 6, 341)
        << F(1920, 1080, 60, 9999, 44, 148, 1125, 6, 341) << 0u << true;

    // Totals.
    QTest::newRow("H tot rises to hold the active size")
        << int(FieldHtotal) << false << F(1920, 1080, 60, 1000, 44, 148, 1125, 5, 36)
        << F(1920, 1080, 60, 2128, 44, 148, 1125, 5, 36) << unsigned(FieldHtotal) << true;
    // 5.94e8 / (60 x 1125) = 8800, already a multiple of 8.
    QTest::newRow("H tot cut to the pixel clock")
        << int(FieldHtotal) << false << F(1920, 1080, 60, 9999, 44, 148, 1125, 5, 36)
        << F(1920, 1080, 60, 8800, 44, 148, 1125, 5, 36) << unsigned(FieldHtotal) << true;
    // 2203 becomes 2200, which equals the reference row exactly.
    QTest::newRow("H tot rounded down to a multiple of 8")
        << int(FieldHtotal) << false << F(1920, 1080, 60, 2203, 44, 148, 1125, 5, 36) << hd
        << unsigned(FieldHtotal) << true;
    // A V tot of 0 turns off the clock limit for H tot, so 9999 is only rounded down to 9992.
    QTest::newRow("H tot with V tot 0: no clock limit")
        << int(FieldHtotal) << false << F(1920, 1080, 60, 9999, 44, 148, 0, 5, 36)
        << F(1920, 1080, 60, 9992, 44, 148, 0, 5, 36) << unsigned(FieldHtotal) << false;
    // The rebuilt V tot is 1125, the reference row's value.
    QTest::newRow("V tot rises to hold the active size")
        << int(FieldVtotal) << false << F(1920, 1080, 60, 2200, 44, 148, 100, 5, 36) << hd
        << unsigned(FieldVtotal) << true;
    // 5.94e8 / (60 x 2200) = 4500.
    QTest::newRow("V tot cut to the pixel clock")
        << int(FieldVtotal) << false << F(1920, 1080, 60, 2200, 44, 148, 9999, 5, 36)
        << F(1920, 1080, 60, 2200, 44, 148, 4500, 5, 36) << unsigned(FieldVtotal) << true;
    // With no rate there is no upper bound, and 9999 already holds the active size, so the field
    // comes back unchanged but still counts as rewritten.
    QTest::newRow("V tot with FPS 0: no clock limit")
        << int(FieldVtotal) << false << F(1920, 1080, 0, 2200, 44, 148, 9999, 5, 36)
        << F(1920, 1080, 0, 2200, 44, 148, 9999, 5, 36) << unsigned(FieldVtotal) << false;

    // Syncs and back porches.
    QTest::newRow("H Sync 3 becomes 8")
        << int(FieldHsync) << false << F(1920, 1080, 60, 2200, 3, 148, 1125, 5, 36)
        << F(1920, 1080, 60, 2200, 8, 148, 1125, 5, 36) << unsigned(FieldHsync) << true;
    // Horizontal sync is kept between 8 and 128.
    QTest::newRow("H Sync 200 becomes 128")
        << int(FieldHsync) << false << F(1920, 1080, 60, 4000, 200, 148, 1125, 5, 36)
        << F(1920, 1080, 60, 4000, 128, 148, 1125, 5, 36) << unsigned(FieldHsync) << true;
    // 2200 - 1920 - 148 = 132 blanking pixels. The rule keeps 20 of them back, which leaves 112, a
    // multiple of 8.
    QTest::newRow("H Sync limited by the blanking left, rounded to 8")
        << int(FieldHsync) << false << F(1920, 1080, 60, 2200, 130, 148, 1125, 5, 36)
        << F(1920, 1080, 60, 2200, 112, 148, 1125, 5, 36) << unsigned(FieldHsync) << true;
    QTest::newRow("Hbp 21 becomes 16")
        << int(FieldHbp) << false << F(1920, 1080, 60, 2200, 44, 21, 1125, 5, 36)
        << F(1920, 1080, 60, 2200, 44, 16, 1125, 5, 36) << unsigned(FieldHbp) << true;
    // Both 21 and 19 round down to 16, so the back porch goes down in steps of 8 rather than to
    // the nearest value.
    QTest::newRow("Hbp 19 becomes 16")
        << int(FieldHbp) << false << F(1920, 1080, 60, 2200, 44, 19, 1125, 5, 36)
        << F(1920, 1080, 60, 2200, 44, 16, 1125, 5, 36) << unsigned(FieldHbp) << true;
    QTest::newRow("Hbp 600 becomes 512 when the total allows")
        << int(FieldHbp) << false << F(1920, 1080, 60, 4000, 44, 600, 1125, 5, 36)
        << F(1920, 1080, 60, 4000, 44, 512, 1125, 5, 36) << unsigned(FieldHbp) << true;
    // 2200 - 1920 - 44 = 236, less the 20 kept back, gives 216.
    QTest::newRow("Hbp 600 limited by the total")
        << int(FieldHbp) << false << F(1920, 1080, 60, 2200, 44, 600, 1125, 5, 36)
        << F(1920, 1080, 60, 2200, 44, 216, 1125, 5, 36) << unsigned(FieldHbp) << true;
    // Vertical sync and back porch have a minimum of 4 lines, and neither is rounded to 8.
    QTest::newRow("V Sync 2 becomes 4")
        << int(FieldVsync) << false << F(1920, 1080, 60, 2200, 44, 148, 1125, 2, 36) << F(1920, 1080, 60, 2200, 44, 148, 1125, 4, 36)
        << unsigned(FieldVsync) << true;
    QTest::newRow("V Sync 200 becomes 128")
        << int(FieldVsync) << false << F(1920, 1080, 60, 2200, 44, 148, 2000, 200, 36)
        << F(1920, 1080, 60, 2200, 44, 148, 2000, 128, 36) << unsigned(FieldVsync) << true;
    // 1125 - 1080 - 36 = 9 lines of blanking, less the 4 kept back, leaves 5. That gives back the
    // reference row.
    QTest::newRow("V Sync limited by the blanking left")
        << int(FieldVsync) << false << F(1920, 1080, 60, 2200, 44, 148, 1125, 10, 36) << hd << unsigned(FieldVsync)
        << true;
    QTest::newRow("Vbp 1 becomes 4")
        << int(FieldVbp) << false << F(1920, 1080, 60, 2200, 44, 148, 1125, 5, 1)
        << F(1920, 1080, 60, 2200, 44, 148, 1125, 5, 4) << unsigned(FieldVbp) << true;
    QTest::newRow("Vbp 600 becomes 512 when the total allows")
        << int(FieldVbp) << false << F(1920, 1080, 60, 2200, 44, 148, 2000, 5, 600)
        << F(1920, 1080, 60, 2200, 44, 148, 2000, 5, 512) << unsigned(FieldVbp) << true;
    // 1125 - 1080 - 5 - 4 = 36.
    QTest::newRow("Vbp limited by the total")
        << int(FieldVbp) << false << F(1920, 1080, 60, 2200, 44, 148, 1125, 5, 100) << hd << unsigned(FieldVbp)
        << true;

    // Frame rate (the field then shows two decimals).
    QTest::newRow("FPS 200 at 1920 x 1080 becomes 121.00")
        << int(FieldFps) << false << F(1920, 1080, 200) << F(1920, 1080, 121) << unsigned(FieldFps) << true;
    // The rate window is 23 to 121 Hz, and a rate of 0 is raised the same way as 10.
    QTest::newRow("FPS 10 becomes 23.00")
        << int(FieldFps) << false << F(1920, 1080, 10) << F(1920, 1080, 23) << unsigned(FieldFps) << true;
    QTest::newRow("FPS 59.94 stays 59.94")
        << int(FieldFps) << false << F(1920, 1080, 59.94f) << F(1920, 1080, 59.94f) << unsigned(FieldFps) << true;
    QTest::newRow("FPS 0 becomes 23.00")
        << int(FieldFps) << false << F(1920, 1080, 0) << F(1920, 1080, 23) << unsigned(FieldFps) << true;
    // Default blanking gives 4304 x 2178. 5.94e8 / (4304 x 2178) = 63.366, shown as 63.37.
    QTest::newRow("FPS 200 at 4096 x 2160 is capped by the pixel clock")
        << int(FieldFps) << false << F(4096, 2160, 200) << F(4096, 2160, 63.37f) << unsigned(FieldFps) << true;
    // In Advance mode the clock bound replaces the 23 Hz floor: 5.94e8 / (9999 x 9999) = 5.94.
    QTest::newRow("FPS with Advance: totals 9999 x 9999 allow less than 23 Hz")
        << int(FieldFps) << true << F(1920, 1080, 60, 9999, 44, 148, 9999, 5, 36)
        << F(1920, 1080, 5.94f, 9999, 44, 148, 9999, 5, 36) << unsigned(FieldFps) << true;
    // Zero totals give no clock bound, so only the 23..121 window applies.
    QTest::newRow("FPS with Advance and zero totals: only the 23..121 window")
        << int(FieldFps) << true << F(1920, 1080, 200) << F(1920, 1080, 121) << unsigned(FieldFps) << false;
}

// Runs once per corrections_data row. It corrects the input and checks the fields, the rewritten
// mask and the clock flag.
void TstOutputTiming::corrections()
{
    QFETCH(int, edited);
    QFETCH(bool, advance);
    QFETCH(Fields, in);
    QFETCH(Fields, out);
    QFETCH(unsigned, rewritten);
    QFETCH(bool, clockLimited);

    // The column holds an int because the Field enum is not registered as a meta-type, so it is
    // cast back here.
    const Correction c = Correct(Field(edited), in, advance);
    QCOMPARE(shown(c.fields), shown(out));
    QCOMPARE(c.rewritten, rewritten);
    QCOMPARE(c.clockLimited, clockLimited);
    // Only a refused correction rewrites nothing.
    QCOMPARE(c.noRoomAtClock, rewritten == 0u);
}

// A rate is stored as hundredths in a 16-bit value.
void TstOutputTiming::storedFps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");
    // Read from the field's text as the dialog reads it; double precision
    // would give 5993 and 2996 for the first and third.
    QTest::newRow("59.94") << "59.94" << 5994;
    // Truncated, not rounded: 23.976 is stored as 2397.
    QTest::newRow("23.976") << "23.976" << 2397;
    QTest::newRow("29.97") << "29.97" << 2997;
    QTest::newRow("60") << "60" << 6000;
    QTest::newRow("50.00") << "50.00" << 5000;
    QTest::newRow("unreadable") << "abc" << 0;
    // 700.00 Hz is 70000 hundredths, which does not fit 16 bits, so only 4464 survives.
    QTest::newRow("700 keeps its low 16 bits") << "700" << (70000 & 0xFFFF);
}

void TstOutputTiming::storedFps()
{
    QFETCH(QString, text);
    QFETCH(int, stored);
    // QString::toFloat returns 0 for text it cannot read, so the "abc" row expects 0.
    QCOMPARE(int(StoredFps(text.toFloat())), stored);
}

// The reverse of storedFps. The expected texts show that trailing zero decimals are dropped: 6000
// becomes "60" and 12100 becomes "121".
void TstOutputTiming::fpsText_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("6000") << 6000 << "60";
    QTest::newRow("5994") << 5994 << "59.94";
    QTest::newRow("2397") << 2397 << "23.97";
    QTest::newRow("12100") << 12100 << "121";
    QTest::newRow("0") << 0 << "0";
    // 65535 is the largest stored value, shown as 655.35, the rate the refused clock rows above
    // use.
    QTest::newRow("65535") << 65535 << "655.35";
}

void TstOutputTiming::fpsText()
{
    QFETCH(int, stored);
    QFETCH(QString, text);
    QCOMPARE(FpsText(quint16(stored)), text);
}

// Ids 0 to 14 map to the button of the same index, and id 18 also maps to button 14. Ids 15 to 17
// and every id from 19 up give -1.
void TstOutputTiming::modeButtonOf_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<int>("button");
    QTest::newRow("first mode") << 0u << 0;
    QTest::newRow("last mode") << 13u << 13;
    QTest::newRow("14 is the custom button's index") << 14u << 14;
    QTest::newRow("empty row 15") << 15u << -1;
    QTest::newRow("empty row 17") << 17u << -1;
    QTest::newRow("custom") << 18u << 14;
    QTest::newRow("just past the table") << 19u << -1;
    // The largest quint32 checks that a far-out id gives -1 and does not wrap into a valid row.
    QTest::newRow("far past the table") << 0xFFFFFFFFu << -1;
}

void TstOutputTiming::modeButtonOf()
{
    QFETCH(quint32, id);
    QFETCH(int, button);
    QCOMPARE(ModeButtonOf(id), button);
}

// custom holds the size written into the record. The expected size shows when FrameSize uses it
// (id 18 only) and when it uses the table row.
void TstOutputTiming::frameSize_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QSize>("custom");
    QTest::addColumn<QSize>("size");
    QTest::newRow("3840 x 2160 60Hz") << 9u << QSize(1280, 720) << QSize(3840, 2160);
    QTest::newRow("custom takes the record's size") << 18u << QSize(1280, 720) << QSize(1280, 720);
    QTest::newRow("empty row shows nothing") << 15u << QSize(1280, 720) << QSize(0, 0);
    // Unlike ModeButtonOf, which returns -1 past the table, FrameSize falls back to row 0.
    QTest::newRow("past the table reads row 0") << 25u << QSize(1280, 720) << QSize(1920, 1080);
    QTest::newRow("huge id reads row 0") << 0xFFFFFFFFu << QSize(1280, 720) << QSize(1920, 1080);
}

// Builds a record with the given id and custom size, then checks the reported size and that the id
// is left as it was.
void TstOutputTiming::frameSize()
{
    QFETCH(quint32, id);
    QFETCH(QSize, custom);
    QFETCH(QSize, size);
    ResoCfgData reso;
    reso.DW_ResoId = id;
    // The sizes are narrowed to the record's 16-bit fields. All test sizes fit.
    reso.W_Hact = quint16(custom.width());
    reso.W_Vact = quint16(custom.height());
    QCOMPARE(FrameSize(reso), size);
    QCOMPARE(reso.DW_ResoId, id); // reading never repairs the record
}

void TstOutputTiming::resoCfgIndex()
{
    // Each pair is an input and its expected result. 3 is not listed, and 5, every negative number
    // and INT_MAX give -1.
    const int expected[][2] = {{0, 0}, {1, 2}, {2, 3}, {4, 5}, {5, -1}, {-1, -1}, {INT_MAX, -1}};
    for (const auto& e : expected)
        QCOMPARE(ResoCfgIndex(e[0]), e[1]);
}

// ClearLow3 reduces its argument modulo 65536 and then clears the three low bits. TruncToInt
// truncates toward zero and saturates at the int limits.
void TstOutputTiming::integerHelpers()
{
    QCOMPARE(ClearLow3(4563), 4560);
    QCOMPARE(ClearLow3(-8), 65528); // modulo 65536 first
    // 70000 - 65536 = 4464, already a multiple of 8.
    QCOMPARE(ClearLow3(70000), 4464);
    QCOMPARE(TruncToInt(4512.9f), 4512);
    QCOMPARE(TruncToInt(-3.7f), -3);
    QCOMPARE(TruncToInt(1e20f), INT_MAX);
    QCOMPARE(TruncToInt(-1e20f), INT_MIN);
    // NaN has no int value, and TruncToInt maps it to 0.
    QCOMPARE(TruncToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    QCOMPARE(TruncToInt(std::numeric_limits<float>::infinity()), INT_MAX);
}

// Builds main without a QApplication, so none of the code tested here may need one.
QTEST_APPLESS_MAIN(TstOutputTiming)

#include "tst_output_timing.moc"
