// Geometry of the layer canvas: conversions between device and screen
// rectangles, grab zones, drag steps, snapping and the device limits.

#include "CanvasGeometry.h"

#include <QtTest>

using namespace CanvasGeometry;

// Lets QTest table columns hold a LineType and QFETCH read it back.
Q_DECLARE_METATYPE(LineType)

class TstCanvasGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Each test slot has a _data twin that fills a table, and QtTest runs the slot once per row.
    void deviceToScreen_data();
    void deviceToScreen();
    void screenToDevice_data();
    void screenToDevice();
    void zoneAt_data();
    void zoneAt();
    void dragStep_data();
    void dragStep();
    void nextAnchor_data();
    void nextAnchor();
    void deviceAfterStep_data();
    void deviceAfterStep();
    void snap_data();
    void snap();
    void clampDevice_data();
    void clampDevice();
    void centredHalf_data();
    void centredHalf();
};

void TstCanvasGeometry::deviceToScreen_data()
{
    QTest::addColumn<QRect>("dev");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("screen");

    // At ratio 8, 1920/8 = 240 and 1080/8 = 135. The expected rectangle is written by its
    // inclusive corners, (0,0) to (239,134).
    QTest::newRow("full HD at 8") << QRect(0, 0, 1920, 1080) << 8.0 << QRect(QPoint(0, 0), QPoint(239, 134));
    // 1000/8 = 125, 800/8 = 100 and 400/8 = 50.
    QTest::newRow("left 1000 shows at 125") << QRect(1000, 0, 800, 400) << 8.0 << QRect(125, 0, 100, 50);
    // These rows pin positions: left values of 1 and 4 both map to 0, while 8 and 12 map to 1 and
    // 2. Sizes of 80 give 10.
    QTest::newRow("left below 2 is 0") << QRect(1, 1, 80, 80) << 8.0 << QRect(0, 0, 10, 10);
    QTest::newRow("v of exactly 1 is 0") << QRect(4, 4, 80, 80) << 8.0 << QRect(0, 0, 10, 10);
    QTest::newRow("v above 1 truncates") << QRect(8, 12, 80, 80) << 8.0 << QRect(1, 2, 10, 10);
    // Sizes round half up: 1001/8 = 125.125 gives 125, and 500/8 = 62.5 gives 63.
    QTest::newRow("size rounds half up") << QRect(0, 0, 1001, 500) << 8.0 << QRect(0, 0, 125, 63);
    // 4352/11 = 395.6 gives 396, and 2176/11 = 197.8 gives 198.
    QTest::newRow("AUX ratio 11") << QRect(0, 0, 4352, 2176) << 11.0 << QRect(0, 0, 396, 198);
    // QRect(0, 0, 0, 0) compares equal to QRect(), so the null input must come back null.
    QTest::newRow("null stays null") << QRect() << 8.0 << QRect(0, 0, 0, 0);
    // A zero or negative ratio leaves the rectangle exactly as given.
    QTest::newRow("zero ratio counts as 1") << QRect(10, 10, 100, 50) << 0.0 << QRect(10, 10, 100, 50);
    QTest::newRow("negative ratio counts as 1") << QRect(10, 10, 100, 50) << -8.0 << QRect(10, 10, 100, 50);
}

void TstCanvasGeometry::deviceToScreen()
{
    QFETCH(QRect, dev);
    QFETCH(double, ratio);
    QFETCH(QRect, screen);
    // Every row passes one ratio for both axes, so these rows do not tell the horizontal factor
    // from the vertical one.
    QCOMPARE(DeviceToScreen(dev, ratio, ratio), screen);
}

void TstCanvasGeometry::screenToDevice_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("dev");

    // Screen (1,1) maps to device (0,0), not 8. Sizes are 240*8 = 1920 and 135*8 = 1080.
    QTest::newRow("screen left 1 gives 0") << QRect(1, 1, 240, 135) << 8.0 << QRect(0, 0, 1920, 1080);
    QTest::newRow("plain") << QRect(125, 10, 10, 10) << 8.0 << QRect(1000, 80, 80, 80);
    // Positions 10*8.5 = 85. Sizes truncate: 33*8.5 = 280.5 gives 280, and 21*8.5 = 178.5 gives
    // 178.
    QTest::newRow("size truncated") << QRect(10, 10, 33, 21) << 8.5 << QRect(85, 85, 280, 178);
    QTest::newRow("zero ratio counts as 1") << QRect(10, 10, 33, 21) << 0.0 << QRect(10, 10, 33, 21);
}

void TstCanvasGeometry::screenToDevice()
{
    QFETCH(QRect, screen);
    QFETCH(double, ratio);
    QFETCH(QRect, dev);
    QCOMPARE(ScreenToDevice(screen, ratio, ratio), dev);
}

void TstCanvasGeometry::zoneAt_data()
{
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<bool>("lock");
    QTest::addColumn<bool>("sizeLock");
    // The zone column says which part of the cell a press at p grabs.
    QTest::addColumn<LineType>("zone");

    // A 240 x 135 cell.
    QTest::newRow("3 px from top-left") << QPoint(3, 3) << false << false << LINE_TOP_LEFT;
    QTest::newRow("bottom-left") << QPoint(3, 125) << false << false << LINE_BOTTOM_LEFT;
    QTest::newRow("top-right") << QPoint(230, 3) << false << false << LINE_TOP_RIGHT;
    QTest::newRow("bottom-right") << QPoint(230, 125) << false << false << LINE_BOTTOM_RIGHT;
    QTest::newRow("left") << QPoint(3, 60) << false << false << LINE_LEFT;
    QTest::newRow("top at (100,8)") << QPoint(100, 8) << false << false << LINE_TOP;
    QTest::newRow("right, last column") << QPoint(239, 60) << false << false << LINE_RIGHT;
    QTest::newRow("bottom, last row") << QPoint(100, 134) << false << false << LINE_BOTTOM;
    QTest::newRow("move at (100,60)") << QPoint(100, 60) << false << false << LINE_CENTER;
    // A size lock refuses every corner and edge but keeps the move. A full lock refuses the move
    // as well.
    QTest::newRow("size lock refuses a corner") << QPoint(3, 3) << false << true << LINE_NONE;
    QTest::newRow("size lock refuses an edge") << QPoint(100, 8) << false << true << LINE_NONE;
    QTest::newRow("size lock keeps the move") << QPoint(100, 60) << false << true << LINE_CENTER;
    QTest::newRow("lock refuses the move") << QPoint(100, 60) << true << false << LINE_NONE;
    QTest::newRow("lock refuses an edge") << QPoint(3, 60) << true << false << LINE_NONE;
}

void TstCanvasGeometry::zoneAt()
{
    QFETCH(QPoint, p);
    QFETCH(bool, lock);
    QFETCH(bool, sizeLock);
    QFETCH(LineType, zone);
    // Width and height are passed separately, then lock and then sizeLock.
    QCOMPARE(ZoneAt(p, 240, 135, lock, sizeLock), zone);
}

void TstCanvasGeometry::dragStep_data()
{
    QTest::addColumn<LineType>("zone");
    QTest::addColumn<QRect>("geo");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("restrict");
    QTest::addColumn<QRect>("result");

    // The cell's inclusive right is 20+240-1 = 259 and its bottom is 20+135-1 = 154. The area
    // spans 0..479 by 0..269.
    const QRect cell(20, 20, 240, 135);
    const QRect area(QPoint(0, 0), QPoint(479, 269));
    // Moving the left edge 300 px would carry it past the right edge at 259. It stops at 258,
    // leaving a cell 2 px wide (258..259).
    QTest::newRow("left edge 300 px right leaves 2 px")
        << LINE_LEFT << cell << QPoint(300, 0) << QRect() << QRect(QPoint(258, 20), QPoint(259, 154));
    // The same 2 px floor applies vertically: the top stops at 153 against the bottom at 154.
    QTest::newRow("top edge past the bottom leaves 2 px")
        << LINE_TOP << cell << QPoint(0, 500) << QRect() << QRect(QPoint(20, 153), QPoint(259, 154));
    // The right edge moved -400 stops at 21, two columns from the left at 20.
    QTest::newRow("right edge past the left leaves 2 px")
        << LINE_RIGHT << cell << QPoint(-400, 0) << QRect() << QRect(QPoint(20, 20), QPoint(21, 154));
    // 259+400 = 659 is cut to the area's right at 479. The next row shows it goes uncut without a
    // restriction.
    QTest::newRow("right edge stops at the restriction")
        << LINE_RIGHT << cell << QPoint(400, 0) << area << QRect(QPoint(20, 20), QPoint(479, 154));
    QTest::newRow("right edge free without restriction")
        << LINE_RIGHT << cell << QPoint(400, 0) << QRect() << QRect(QPoint(20, 20), QPoint(659, 154));
    // A corner moves both of its edges: the right to 259+10 = 269 and the bottom to 154-5 = 149.
    QTest::newRow("corner drags two edges")
        << LINE_BOTTOM_RIGHT << cell << QPoint(10, -5) << QRect() << QRect(QPoint(20, 20), QPoint(269, 149));
    // The top-left corner moved by (-50,-50) would reach (-30,-30). It is stopped at the
    // restriction's corner (10,5), and the opposite corner stays fixed.
    QTest::newRow("left edge stops at the restriction")
        << LINE_TOP_LEFT << cell << QPoint(-50, -50) << QRect(QPoint(10, 5), QPoint(479, 269))
        << QRect(QPoint(10, 5), QPoint(259, 154));
    QTest::newRow("left edge stops at 0 without restriction")
        << LINE_TOP_LEFT << cell << QPoint(-50, -50) << QRect() << QRect(QPoint(0, 0), QPoint(259, 154));
    // A move keeps the width: left 20-50 = -30 is lifted to the restriction's 10 and the width
    // stays 240.
    QTest::newRow("move left past the restriction keeps the width")
        << LINE_CENTER << cell << QPoint(-50, 0) << QRect(QPoint(10, 0), QPoint(479, 269))
        << QRect(10, 20, 240, 135);
    QTest::newRow("move left stops at 0 without restriction")
        << LINE_CENTER << cell << QPoint(-50, -50) << QRect() << QRect(0, 0, 240, 135);
    // Moving by (500,500) is stopped where the cell's right and bottom meet 479 and 269: left
    // 479-240+1 = 240 and top 269-135+1 = 135.
    QTest::newRow("move right stops at the restriction")
        << LINE_CENTER << cell << QPoint(500, 500) << area << QRect(240, 135, 240, 135);
    // A cell 600 wide cannot fit in 480, so it is placed at the restriction's left, 0.
    QTest::newRow("cell wider than the restriction sits at its left")
        << LINE_CENTER << QRect(20, 20, 600, 100) << QPoint(5, 0) << area << QRect(0, 20, 600, 100);
    QTest::newRow("move without restriction is free")
        << LINE_CENTER << cell << QPoint(500, 500) << QRect() << QRect(520, 520, 240, 135);
    // The restriction's right is left of its left, so it is invalid. The moved cell still stops at
    // 0, not at -50.
    QTest::newRow("an invalid restriction never allows negative edges")
        << LINE_CENTER << cell << QPoint(-100, -100) << QRect(QPoint(-50, -50), QPoint(-60, -60))
        << QRect(0, 0, 240, 135);
    // With LINE_NONE the rectangle comes back unchanged, whatever the delta.
    QTest::newRow("no zone changes nothing") << LINE_NONE << cell << QPoint(50, 50) << QRect() << cell;
}

void TstCanvasGeometry::dragStep()
{
    QFETCH(LineType, zone);
    QFETCH(QRect, geo);
    QFETCH(QPoint, delta);
    QFETCH(QRect, restrict);
    QFETCH(QRect, result);
    // The arguments are the zone, the geometry before the step, the pointer delta and the
    // restriction, where null means none.
    QCOMPARE(DragStep(zone, geo, delta, restrict), result);
}

void TstCanvasGeometry::nextAnchor_data()
{
    QTest::addColumn<LineType>("zone");
    QTest::addColumn<QPoint>("next");

    // Anchor (10,10), pointer at (30,40).
    QTest::newRow("move keeps the anchor") << LINE_CENTER << QPoint(10, 10);
    QTest::newRow("left keeps the anchor") << LINE_LEFT << QPoint(10, 10);
    QTest::newRow("right follows x") << LINE_RIGHT << QPoint(30, 10);
    QTest::newRow("bottom follows y") << LINE_BOTTOM << QPoint(10, 40);
    QTest::newRow("bottom-right follows both") << LINE_BOTTOM_RIGHT << QPoint(30, 40);
    QTest::newRow("top-right follows x") << LINE_TOP_RIGHT << QPoint(30, 10);
    QTest::newRow("bottom-left follows y") << LINE_BOTTOM_LEFT << QPoint(10, 40);
}

void TstCanvasGeometry::nextAnchor()
{
    QFETCH(LineType, zone);
    QFETCH(QPoint, next);
    // Every row uses anchor (10,10) and pointer (30,40), so a followed coordinate reads 30 for x
    // or 40 for y.
    QCOMPARE(NextAnchor(zone, QPoint(10, 10), QPoint(30, 40)), next);
}

void TstCanvasGeometry::deviceAfterStep_data()
{
    QTest::addColumn<LineType>("zone");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("oldDevice");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("dev");

    // On a move, the screen origin (10,10) times 8 gives (80,80), and the size comes from
    // oldDevice, 1001 x 500, even though 125*8 would give 1000.
    QTest::newRow("a move keeps the device size")
        << LINE_CENTER << QRect(10, 10, 125, 63) << QRect(0, 0, 1001, 500) << 8.0 << QRect(80, 80, 1001, 500);
    // On a resize the size comes from the screen rectangle: 33*8.5 = 280.5 gives 280, and 21*8.5 =
    // 178.5 gives 178.
    QTest::newRow("a resize takes screen size x ratio, truncated")
        << LINE_RIGHT << QRect(10, 10, 33, 21) << QRect(85, 85, 100, 100) << 8.5 << QRect(85, 85, 280, 178);
}

void TstCanvasGeometry::deviceAfterStep()
{
    QFETCH(LineType, zone);
    QFETCH(QRect, screen);
    QFETCH(QRect, oldDevice);
    QFETCH(double, ratio);
    QFETCH(QRect, dev);
    QCOMPARE(DeviceAfterStep(zone, screen, oldDevice, ratio, ratio), dev);
}

void TstCanvasGeometry::snap_data()
{
    QTest::addColumn<LineType>("zone");
    QTest::addColumn<QRect>("screen");    // moving cell after the step
    QTest::addColumn<QRect>("oldDevice"); // moving cell before the step
    QTest::addColumn<QRect>("candScreen");
    QTest::addColumn<QRect>("candDevice");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QRect>("newScreen");
    QTest::addColumn<QRect>("newDevice");

    // Neighbours at ratio 8: the upper right quarter, the lower right quarter
    // and the upper left quarter of a 1920 x 1080 output.
    const QRect upperRight(120, 0, 120, 68);
    const QRect upperRightDev(960, 0, 960, 540);
    const QRect lowerRight(QPoint(120, 68), QPoint(239, 135));
    const QRect lowerRightDev(960, 540, 960, 540);
    const QRect upperLeft(0, 0, 120, 68);
    const QRect upperLeftDev(0, 0, 960, 544);
    // dev800 is the device rectangle of the moving cell before the step. Expected device
    // rectangles in the rows come from the neighbour's device edges, not from screen times 8.
    const QRect dev800(136, 80, 800, 400);

    // The moving cell's right line is 17+100 = 117, which is 3 px from the neighbour's left line
    // at 120. The cell shifts to left 20, and its device left becomes 960-800 = 160 at the old
    // width.
    QTest::newRow("right line 3 px from a left line snaps beside it, width kept")
        << LINE_CENTER << QRect(17, 10, 100, 50) << dev800 << upperRight << upperRightDev << true << kMarkRight
        << QRect(20, 10, 100, 50) << QRect(160, 80, 800, 400);
    // Left 15 gives a right line of 115, 5 px off, which snaps. Left 14 in the next row is 6 px
    // off and misses.
    QTest::newRow("tolerance: 5 px still snaps")
        << LINE_CENTER << QRect(15, 10, 100, 50) << dev800 << upperRight << upperRightDev << true << kMarkRight
        << QRect(20, 10, 100, 50) << QRect(160, 80, 800, 400);
    QTest::newRow("tolerance: 6 px does not")
        << LINE_CENTER << QRect(14, 10, 100, 50) << dev800 << upperRight << upperRightDev << false << kMarkNone
        << QRect() << QRect();
    // Left 20 gives a right line of exactly 120, a distance of 0, which still counts as a hit with
    // a mark.
    QTest::newRow("right line is R+1: touching already counts as 0 px")
        << LINE_CENTER << QRect(20, 10, 100, 50) << dev800 << upperRight << upperRightDev << true << kMarkRight
        << QRect(20, 10, 100, 50) << QRect(160, 80, 800, 400);
    // The cell spans y 80..129 and the neighbour spans y 0..67; without a vertical overlap the
    // side test misses.
    QTest::newRow("side test needs a vertical overlap")
        << LINE_CENTER << QRect(17, 80, 100, 50) << dev800 << upperRight << upperRightDev << false << kMarkNone
        << QRect() << QRect();
    // The corner (118,66) is 2 px from the neighbour's corner (120,68) on both axes, so the cell
    // moves by (2,2). The device lands at 960-800 = 160 and 540-400 = 140.
    QTest::newRow("bottom-right corner to the top-left corner")
        << LINE_CENTER << QRect(18, 16, 100, 50) << dev800 << lowerRight << lowerRightDev << true
        << kMarkBottomRight << QRect(20, 18, 100, 50) << QRect(160, 140, 800, 400);
    // The top at 2 is near the neighbour's top at 0, and the right line at 118 is near 120. Both
    // are in reach, so the corner mark wins and the cell goes to (20,0).
    QTest::newRow("corner test runs before the side test")
        << LINE_CENTER << QRect(18, 2, 100, 50) << QRect(144, 16, 800, 400) << upperRight << upperRightDev << true
        << kMarkTopRight << QRect(20, 0, 100, 50) << QRect(160, 0, 800, 400);
    // When the bottom edge is dragged, the screen changes only its bottom, to 67, and its right
    // stays at 117. The device snaps its right and bottom to 959 and 539 and keeps its left and
    // top.
    QTest::newRow("bottom edge drag: only the bottom jumps, device right snaps too")
        << LINE_BOTTOM << QRect(18, 16, 100, 50) << QRect(144, 128, 800, 400) << lowerRight << lowerRightDev
        << true << kMarkBottomRight << QRect(QPoint(18, 16), QPoint(117, 67))
        << QRect(QPoint(144, 128), QPoint(959, 539));
    // The snapped right line is not the one being dragged, so the whole cell shifts to left 20.
    // The device keeps its 400 height: 80..399.
    QTest::newRow("resize that drags no snapped edge shifts the whole cell")
        << LINE_BOTTOM << QRect(17, 10, 100, 40) << dev800 << upperRight << upperRightDev << true << kMarkRight
        << QRect(20, 10, 100, 40) << QRect(QPoint(160, 80), QPoint(959, 399));
    // Only the right edge moves, to 119, so the right line meets 120. The device right becomes 959
    // and the device left stays at 144.
    QTest::newRow("right edge drag snaps the right edge only")
        << LINE_RIGHT << QRect(18, 10, 100, 50) << QRect(144, 80, 800, 400) << upperRight << upperRightDev << true
        << kMarkRight << QRect(QPoint(18, 10), QPoint(119, 59)) << QRect(QPoint(144, 80), QPoint(959, 479));
    // The left line at 123 is 3 px from upperLeft's right line at 120, so the left becomes 120 and
    // the device left becomes 960.
    QTest::newRow("left line to a right line: beside right")
        << LINE_CENTER << QRect(123, 10, 100, 50) << QRect(984, 80, 800, 400) << upperLeft << upperLeftDev << true
        << kMarkLeft << QRect(120, 10, 100, 50) << QRect(960, 80, 800, 400);
    QTest::newRow("bottom side: aligned bottom")
        << LINE_CENTER << QRect(130, 20, 60, 45) << QRect(1040, 160, 480, 360) << upperRight
        << QRect(960, 0, 960, 544) << true << kMarkBottom << QRect(130, 23, 60, 45) << QRect(1040, 184, 480, 360);
    QTest::newRow("top side: aligned top")
        << LINE_CENTER << QRect(130, 3, 60, 30) << QRect(1040, 24, 480, 240) << upperRight << upperRightDev << true
        << kMarkTop << QRect(130, 0, 60, 30) << QRect(1040, 0, 480, 240);
    // The candidate's device left of 500 gives 500-800 = -300. That is lifted to 0, and the width
    // stays 800.
    QTest::newRow("device left below 0 becomes 0 at the old width")
        << LINE_CENTER << QRect(17, 10, 100, 50) << dev800 << upperRight << QRect(500, 0, 960, 540) << true
        << kMarkRight << QRect(20, 10, 100, 50) << QRect(0, 80, 800, 400);
    // A hit with kMarkRight would move the cell left of 0, so both rectangles come back unchanged.
    QTest::newRow("a snap never pushes the cell off the canvas")
        << LINE_CENTER << QRect(0, 10, 3, 20) << QRect(0, 80, 24, 160) << upperLeft << upperLeftDev << true
        << kMarkRight << QRect(0, 10, 3, 20) << QRect(0, 80, 24, 160);
}

void TstCanvasGeometry::snap()
{
    QFETCH(LineType, zone);
    QFETCH(QRect, screen);
    QFETCH(QRect, oldDevice);
    QFETCH(QRect, candScreen);
    QFETCH(QRect, candDevice);
    QFETCH(bool, hit);
    QFETCH(int, mark);
    QFETCH(QRect, newScreen);
    QFETCH(QRect, newDevice);

    // Every row uses ratio 8 on both axes.
    const SnapResult r = SnapToCell(zone, screen, oldDevice, candScreen, candDevice, 8.0, 8.0);
    QCOMPARE(r.hit, hit);
    QCOMPARE(r.mark, mark);
    // The rectangles are compared only on a hit; rows that miss carry null rectangles that are
    // never read.
    if (hit) {
        QCOMPARE(r.screen, newScreen);
        QCOMPARE(r.device, newDevice);
    }
}

void TstCanvasGeometry::clampDevice_data()
{
    QTest::addColumn<QRect>("dev");
    QTest::addColumn<QRect>("restrict");
    QTest::addColumn<bool>("keepSize");
    QTest::addColumn<QRect>("result");

    // The output spans 0..1919 by 0..1079 inclusive.
    const QRect output(QPoint(0, 0), QPoint(1919, 1079));
    QTest::newRow("inside stays") << QRect(100, 100, 800, 400) << output << true << QRect(100, 100, 800, 400);
    // 920+1001 = 1921 ends past 1920, so the cell shifts back to 1920-1001 = 919 with its size
    // kept.
    QTest::newRow("move past the right is shifted back, size kept")
        << QRect(920, 0, 1001, 500) << output << true << QRect(919, 0, 1001, 500);
    // A width of 4000 cannot fit even when keeping the size, so it shrinks to 1920 at left 0.
    QTest::newRow("move larger than the limits shrinks to them")
        << QRect(10, 10, 4000, 500) << output << true << QRect(0, 10, 1920, 500);
    // Without keepSize the right is cut at 1919 and the left stays at 920.
    QTest::newRow("resize past the right is cut")
        << QRect(920, 0, 1001, 500) << output << false << QRect(QPoint(920, 0), QPoint(1919, 499));
    // Even without keepSize, a rectangle wholly outside is pulled in at its own size: 1920-100 =
    // 1820.
    QTest::newRow("resize wholly outside keeps its size inside")
        << QRect(2000, 0, 100, 100) << output << false << QRect(1820, 0, 100, 100);
    // A null restriction only lifts negative edges to 0. The next row shows that nothing far right
    // is pulled back.
    QTest::newRow("no restriction: only negative edges move")
        << QRect(-10, -20, 100, 100) << QRect() << true << QRect(0, 0, 100, 100);
    QTest::newRow("no restriction: far right is fine")
        << QRect(5000, 5000, 100, 100) << QRect() << true << QRect(5000, 5000, 100, 100);
    // An empty rectangle grows to 1 x 1 at its own origin.
    QTest::newRow("empty becomes one pixel") << QRect(10, 10, 0, 0) << output << false << QRect(10, 10, 1, 1);
}

void TstCanvasGeometry::clampDevice()
{
    QFETCH(QRect, dev);
    QFETCH(QRect, restrict);
    QFETCH(bool, keepSize);
    QFETCH(QRect, result);
    QCOMPARE(ClampDevice(dev, restrict, keepSize), result);
}

void TstCanvasGeometry::centredHalf_data()
{
    QTest::addColumn<QRect>("restrict");
    QTest::addColumn<QRect>("result");

    // The half of 1920 x 1080 is 960 x 540, centred: left 480, top 270, inclusive corner
    // (1439,809).
    QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << QRect(QPoint(480, 270), QPoint(1439, 809));
    // The half is 200 x 100, placed at 100+(400-200)/2 = 200 and 50+(200-100)/2 = 100.
    QTest::newRow("offset") << QRect(100, 50, 400, 200) << QRect(200, 100, 200, 100);
    // Halving a 1 x 1 rectangle would leave 0 x 0, but 1 x 1 is expected.
    QTest::newRow("one pixel never gives an empty rectangle") << QRect(7, 7, 1, 1) << QRect(7, 7, 1, 1);
}

void TstCanvasGeometry::centredHalf()
{
    QFETCH(QRect, restrict);
    QFETCH(QRect, result);
    QCOMPARE(CentredHalf(restrict), result);
}

// No application object is created, since these functions need none.
QTEST_APPLESS_MAIN(TstCanvasGeometry)
#include "tst_canvas_geometry.moc"
