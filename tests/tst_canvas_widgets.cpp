// The layer canvas and its cells, driven like the operator drives them: mouse
// presses, drags and double-clicks through the window system, and input tiles
// dropped on it. Under the offscreen platform the cells never paint, so only
// geometry and signals are checked here.

// Route QTest mouse events through the window so that a held button stays
// held during moves and double-clicks come out as the window system makes them.
#define QTEST_QPA_MOUSE_HANDLING

#include "InputDragMimeData.h"
#include "KovResources.h"
#include "PaintCellCtrl.h"
#include "PicVideoCell.h"
#include "TestSupport.h"

#include <QPushButton>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Fills only the id and type; every other dragInfo_Data field keeps what its default construction
// gives.
dragInfo_Data Info(int id, int type)
{
    dragInfo_Data info;
    info.InputId = id;
    info.InputType = type;
    return info;
}

// Formats as "(x,y wxh)", for example QRect(100,100,800,400) as "(100,100 800x400)", so expected
// signal logs compare as plain strings.
QString RectText(const QRect& r)
{
    return QString("(%1,%2 %3x%4)").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

// Every canvas signal, in the order it came.
class Recorder : public QObject
{
public:
    // Appends one line per emission of each connected canvas signal, in the order they arrive.
    // Bool arguments print as 0 or 1.
    explicit Recorder(PaintCellCtrl* c)
    {
        connect(c, &PaintCellCtrl::SigClickLayerCell, this, [this](int i) { log << QString("ClickLayer %1").arg(i); });
        connect(c, &PaintCellCtrl::SigClickCellEvent, this,
                [this](int id, int type) { log << QString("ClickCellEvent %1 %2").arg(id).arg(type); });
        connect(c, &PaintCellCtrl::SigMouseMoveLayerCell, this, [this](int i, QRect rc, bool send) {
            log << QString("MoveLayer %1 %2 %3").arg(i).arg(RectText(rc)).arg(send);
        });
        connect(c, &PaintCellCtrl::SigLayerCellOnOff, this,
                [this](int i, bool on) { log << QString("LayerOnOff %1 %2").arg(i).arg(on); });
        connect(c, &PaintCellCtrl::SigLayerInputSrcChange, this, [this](int l, int id, int type) {
            log << QString("LayerInput %1 %2 %3").arg(l).arg(id).arg(type);
        });
        connect(c, &PaintCellCtrl::SigClickOutputCell, this, [this](int i) { log << QString("ClickOutput %1").arg(i); });
        connect(c, &PaintCellCtrl::SigMouseMoveOPCell, this,
                [this](QRect rc) { log << QString("MoveOutput %1").arg(RectText(rc)); });
        connect(c, &PaintCellCtrl::SigOutputCellOnOff, this,
                [this](int i, bool on) { log << QString("OutputOnOff %1 %2").arg(i).arg(on); });
    }
    // Returns the lines so far and clears them, so each check sees only the signals since the
    // previous take().
    QStringList take()
    {
        QStringList l = log;
        log.clear();
        return l;
    }
    QStringList log;
};

// Result of a synthesized drag over the canvas and drop on it.
struct DropOutcome {
    // Whether the canvas accepted the drag-enter event.
    bool enterAccepted;
    bool dropAccepted;
};

// The enter event goes through sendEvent. The drop is delivered by calling event() directly, so it
// reaches the canvas even when the enter was refused.
DropOutcome DragAndDrop(PaintCellCtrl* canvas, const QMimeData* mime, QPoint pos)
{
    QDragEnterEvent enter(pos, Qt::LinkAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &enter);
    // The drop goes straight to the canvas: its own checks must hold even
    // when the drag manager would not route the drop there.
    QDropEvent drop(QPointF(pos), Qt::LinkAction, mime, Qt::LeftButton, Qt::NoModifier);
    // The cast reaches QObject::event, which is public, while QWidget::event is protected. The
    // virtual call still lands in the canvas's own handler.
    static_cast<QObject*>(canvas)->event(&drop);
    return { enter.isAccepted(), drop.isAccepted() };
}

int OpenLayers(PaintCellCtrl* canvas)
{
    int n = 0;
    // Relies on GetLayerCell returning null for the first index past the last cell, as the tests
    // check for indices with no cell.
    for (int i = 0; canvas->GetLayerCell(i); ++i)
        n += canvas->GetLayerCell(i)->mbOpened ? 1 : 0;
    return n;
}

} // namespace

class TstCanvasWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Each test gets a fresh 800 x 600 canvas, and cleanup() destroys it, so cells and locks never
    // carry over between tests.
    void init();
    void cleanup();

    // Opening, closing and the order of the signals.
    void newLayerCellTakesNextIndex();
    void reopeningSelectedCellAnnouncesIt();
    void closingMovesSelectionToFirstOpenCell();
    void closeButtonReportsLayerOff();
    void openingInsideRestrictionCentresHalfSize();
    void rectanglesOfNoSize();
    void outputCells();
    void hiddenCanvasAnnouncesNothing();
    void ratioChangeLaysCellsOut();

    // Mouse.
    void pressSelectsOnlyThatCell();
    void dragMovesAndReportsOnRelease();
    void releaseWithoutMoveReportsNothing();
    void leftEdgeDragStopsAtTwoPixels();
    void moveStopsAtRestriction();
    void moveIsClampedIntoLimits();
    void moveSnapsBesideNeighbour();
    void outputCellsSnapBeforeLayerCells();
    void lockedCellDoesNotMove();
    void outputCellDragReportsOutputRect();
    void heldCellIsNotMoved_data();
    void heldCellIsNotMoved();

    // Double-click fill and restore.
    void doubleClickFillsAndRestores();
    void doubleClickIgnoredWhenSizeLockedOrNoOutput();
    void doubleClickNeverRestoresEmptyRectangle();

    // Stacking.
    void orderLayerRaisesAndLowers();

    // Drops.
    void dropOpensLayerAtDropPoint();
    void dropReusesFirstClosedCell();
    void dropOnFullCanvasIsRefused();
    void dropOutsideOutputOpensCentredHalf();
    void refusedDrops_data();
    void refusedDrops();

private:
    void showCanvas();
    QPoint centreOf(const PicVideoCell* cell) const;
    // With QTEST_QPA_MOUSE_HANDLING these go through the window, so a move between press and
    // release carries the held left button.
    void press(QPoint p) { QTest::mousePress(mCanvas, Qt::LeftButton, Qt::NoModifier, p); }
    void moveTo(QPoint p) { QTest::mouseMove(mCanvas, p); }
    void release(QPoint p) { QTest::mouseRelease(mCanvas, Qt::LeftButton, Qt::NoModifier, p); }
    void drag(QPoint from, QPoint to)
    {
        press(from);
        moveTo(to);
        release(to);
    }

    // Owns the canvas until cleanup(); mCanvas is a plain pointer into it for the helpers.
    std::unique_ptr<PaintCellCtrl> mCanvasOwner;
    PaintCellCtrl* mCanvas = nullptr;
};

void TstCanvasWidgets::initTestCase()
{
    KovInitResources();
    quietOffscreenGl();
}

void TstCanvasWidgets::init()
{
    mCanvasOwner = std::make_unique<PaintCellCtrl>();
    mCanvas = mCanvasOwner.get();
    mCanvas->resize(800, 600);
}

void TstCanvasWidgets::cleanup()
{
    mCanvasOwner.reset();
    mCanvas = nullptr;
}

void TstCanvasWidgets::showCanvas()
{
    mCanvas->show();
    // Several tests depend on the canvas being shown: a hidden canvas announces no focus, as
    // hiddenCanvasAnnouncesNothing checks.
    QVERIFY(QTest::qWaitForWindowExposed(mCanvas));
}

QPoint TstCanvasWidgets::centreOf(const PicVideoCell* cell) const
{
    // Aims at the horizontal middle of the cell and 5 px below its vertical middle.
    return cell->geometry().topLeft() + QPoint(cell->width() / 2, cell->height() / 2 + 5);
}

void TstCanvasWidgets::newLayerCellTakesNextIndex()
{
    showCanvas();
    Recorder rec(mCanvas);
    const QRect rc(100, 100, 800, 400);
    // Index 5 is asked for, but the cell created is 0; only one cell exists afterwards.
    mCanvas->HandlerLayerCellOnOff(rc, 5, true, Info(2, 8), true);

    QVERIFY(mCanvas->GetLayerCell(0));
    QVERIFY(!mCanvas->GetLayerCell(1));
    QVERIFY(!mCanvas->GetLayerCell(5));
    PicVideoCell* cell = mCanvas->GetLayerCell(0);
    QCOMPARE(cell->mIndex, 0);
    QCOMPARE(cell->mCaption, QString("Layer 1: Input 3:SDI"));
    QCOMPARE(cell->GetShowRect(), rc);
    QVERIFY(cell->mbOpened && cell->mbSelected && !cell->mbOutput);
    // For a newly opened, selected cell, ClickCellEvent comes before ClickLayer, and MoveLayer
    // carries send flag 0.
    QCOMPARE(rec.take(), QStringList({ "LayerInput 0 2 8", "MoveLayer 0 (100,100 800x400) 0", "LayerOnOff 0 1",
                                       "ClickCellEvent 2 8", "ClickLayer 0" }));
}

void TstCanvasWidgets::reopeningSelectedCellAnnouncesIt()
{
    showCanvas();
    mCanvas->HandlerLayerCellOnOff(QRect(0, 0, 800, 400), 0, true, Info(0, 0), false);
    mCanvas->HandlerLayerCellOnOff(QRect(0, 0, 800, 400), 1, true, Info(1, 1), false);
    Recorder rec(mCanvas);

    mCanvas->HandlerLayerCellOnOff(QRect(8, 8, 80, 40), 1, true, Info(4, 4), true);
    // Reopening a cell that exists reports ClickLayer before ClickCellEvent, the reverse of a new
    // cell. Selecting cell 1 unselects cell 0.
    QCOMPARE(rec.take(), QStringList({ "LayerInput 1 4 4", "MoveLayer 1 (8,8 80x40) 0", "LayerOnOff 1 1",
                                       "ClickLayer 1", "ClickCellEvent 4 4" }));
    QVERIFY(!mCanvas->GetLayerCell(0)->mbSelected);
    QVERIFY(mCanvas->GetLayerCell(1)->mbSelected);
    QCOMPARE(mCanvas->GetLayerCell(1)->mCaption, QString("Layer 2: Input 5:DP"));

    // A refresh without selection only updates the cell.
    mCanvas->HandlerLayerCellOnOff(QRect(16, 16, 80, 40), 0, true, Info(3, 3), false);
    QCOMPARE(rec.take(), QStringList({ "LayerInput 0 3 3" }));
    QCOMPARE(mCanvas->GetLayerCell(0)->GetShowRect(), QRect(16, 16, 80, 40));
}

void TstCanvasWidgets::closingMovesSelectionToFirstOpenCell()
{
    showCanvas();
    for (int i = 0; i < 3; ++i)
        mCanvas->HandlerLayerCellOnOff(QRect(0, 0, 800, 400), i, true, Info(i, i), false);
    mCanvas->On_SigSelectLayerCell(1);
    // Cell 2 is closed first, so when cell 1 closes only cell 0 is left open.
    mCanvas->HandlerLayerCellOnOff(QRect(), 2, false, Info(0, 0), false);
    Recorder rec(mCanvas);

    // Closing the selected cell moves the selection to the first open cell and announces it. The
    // closed cell is hidden.
    mCanvas->HandlerLayerCellOnOff(QRect(), 1, false, Info(0, 0), false);
    QCOMPARE(rec.take(), QStringList({ "ClickLayer 0", "ClickCellEvent 0 0" }));
    QVERIFY(mCanvas->GetLayerCell(0)->mbSelected);
    QVERIFY(!mCanvas->GetLayerCell(1)->mbSelected);
    QVERIFY(!mCanvas->GetLayerCell(1)->isVisible());

    // Closing the last open cell emits nothing and leaves no cell selected.
    mCanvas->HandlerLayerCellOnOff(QRect(), 0, false, Info(0, 0), false);
    QVERIFY(rec.take().isEmpty());
    QVERIFY(!mCanvas->GetLayerCell(0)->mbSelected);
    QCOMPARE(OpenLayers(mCanvas), 0);
}

void TstCanvasWidgets::closeButtonReportsLayerOff()
{
    showCanvas();
    mCanvas->HandlerLayerCellOnOff(QRect(0, 0, 800, 400), 0, true, Info(0, 0), false);
    mCanvas->HandlerLayerCellOnOff(QRect(0, 0, 800, 400), 1, true, Info(1, 1), false);
    Recorder rec(mCanvas);

    // The close button reports LayerOnOff off and marks the cell closed.
    mCanvas->GetLayerCell(1)->mCloseBtn->click();
    QCOMPARE(rec.take(), QStringList({ "LayerOnOff 1 0" }));
    QVERIFY(!mCanvas->GetLayerCell(1)->mbOpened);

    // Closing through the canvas with selection reports it the same way.
    mCanvas->HandlerLayerCellOnOff(QRect(), 0, false, Info(0, 0), true);
    QCOMPARE(rec.take(), QStringList({ "LayerOnOff 0 0" }));
}

void TstCanvasWidgets::openingInsideRestrictionCentresHalfSize()
{
    mCanvas->HandlerLayerCellOnOff(QRect(0, 0, 800, 400), 0, true, Info(0, 0), false);
    // The restriction is set after the cell exists, so it applies from the next open.
    mCanvas->SetCellRestrictRect(0, QRect(0, 0, 1920, 1080));

    mCanvas->HandlerLayerCellOnOff(QRect(100, 100, 800, 400), 0, true, Info(0, 0), false);
    QCOMPARE(mCanvas->GetLayerCell(0)->GetShowRect(), QRect(100, 100, 800, 400));

    // 1500+800 = 2300 reaches past 1920, so the cell opens as the centred half of the restriction:
    // (480,270) to (1439,809).
    mCanvas->HandlerLayerCellOnOff(QRect(1500, 100, 800, 400), 0, true, Info(0, 0), false);
    QCOMPARE(mCanvas->GetLayerCell(0)->GetShowRect(), QRect(QPoint(480, 270), QPoint(1439, 809)));
}

void TstCanvasWidgets::rectanglesOfNoSize()
{
    LogCapture log;
    // A window of no size is a cell of no size, where the window stands,
    // also at the far corner of its limits.
    mCanvas->HandlerLayerCellOnOff(QRect(10, 10, 0, 0), 0, true, Info(0, 0), false);
    PicVideoCell* cell = mCanvas->GetLayerCell(0);
    QCOMPARE(cell->GetShowRect(), QRect(10, 10, 0, 0));
    QVERIFY(cell->geometry().isEmpty());
    mCanvas->SetCellRestrictRect(0, QRect(0, 0, 1920, 1080));
    mCanvas->HandlerLayerCellOnOff(QRect(1920, 1080, 0, 0), 0, true, Info(0, 0), false);
    QCOMPARE(cell->GetShowRect(), QRect(1920, 1080, 0, 0));
    QVERIFY(cell->geometry().isEmpty());
    QCOMPARE(log.countContaining("refused"), 0);

    // A negative size is refused.
    mCanvas->MoveLayerCell(QRect(50, 50, 400, 200), 0);
    // From (60,60) to (40,40) has a negative size, so it is refused. The cell keeps (50,50
    // 400x200), which shows as (6,6 50x25): 50/8 is 6.25, 400/8 = 50 and 200/8 = 25.
    mCanvas->MoveLayerCell(QRect(QPoint(60, 60), QPoint(40, 40)), 0);
    QCOMPARE(cell->GetShowRect(), QRect(50, 50, 400, 200));
    QCOMPARE(cell->geometry(), QRect(6, 6, 50, 25));
    QCOMPARE(log.countContaining("negative size refused"), 1);
    // With a size again, the cell keeps its smallest size on the screen.
    mCanvas->MoveLayerCell(QRect(50, 50, 4, 4), 0);
    QCOMPARE(cell->geometry().size(), QSize(2, 2));

    // Indices with no cell are ignored.
    mCanvas->MoveLayerCell(QRect(1, 1, 8, 8), 3);
    mCanvas->MoveLayerCell(QRect(1, 1, 8, 8), -1);
    QVERIFY(!mCanvas->GetLayerCell(3));
}

void TstCanvasWidgets::outputCells()
{
    showCanvas();
    Recorder rec(mCanvas);
    // Index 7 is asked for, output cell 0 is made, and a null rectangle gives 1920 x 1080. Opening
    // an output emits only ClickOutput.
    mCanvas->HandlerOutputCellOnOff(QRect(), 7, true);
    PicVideoCell* out = mCanvas->GetOutputCell(0);
    QVERIFY(out);
    QVERIFY(!mCanvas->GetOutputCell(1));
    QCOMPARE(out->mCaption, QString("Output1"));
    QCOMPARE(out->GetShowRect(), QRect(0, 0, 1920, 1080));
    QVERIFY(out->mbOutput && out->mbOpened && out->mbSelected);
    QCOMPARE(rec.take(), QStringList({ "ClickOutput 0" }));
    QCOMPARE(mCanvas->GetFocusCell(), out);

    mCanvas->HandlerOutputCellOnOff(QRect(0, 0, 3840, 2160), 0, true);
    QCOMPARE(out->GetShowRect(), QRect(0, 0, 3840, 2160));
    QCOMPARE(rec.take(), QStringList({ "ClickOutput 0" }));
    // SetSigFoucusCell announces the focused cell again, here the output.
    mCanvas->SetSigFoucusCell();
    QCOMPARE(rec.take(), QStringList({ "ClickOutput 0" }));

    out->mCloseBtn->click();
    QCOMPARE(rec.take(), QStringList({ "OutputOnOff 0 0" }));

    // Open then close: only the open's ClickOutput is emitted, and the close is silent.
    mCanvas->HandlerOutputCellOnOff(QRect(), 0, true);
    mCanvas->HandlerOutputCellOnOff(QRect(), 0, false);
    QVERIFY(!out->mbOpened);
    QCOMPARE(rec.take(), QStringList({ "ClickOutput 0" }));

    // Layer mode hides the outputs; the focus is then the layers'.
    mCanvas->LockPicOutputCell();
    QVERIFY(!out->isVisible());
    QVERIFY(!mCanvas->GetFocusCell());
}

void TstCanvasWidgets::hiddenCanvasAnnouncesNothing()
{
    mCanvas->HandlerLayerCellOnOff(QRect(0, 0, 800, 400), 0, true, Info(0, 0), true);
    mCanvas->LockPicOutputCell();
    Recorder rec(mCanvas);
    // The canvas is not shown yet, so re-announcing the focus emits nothing. Once it is shown, the
    // same call announces layer 0.
    mCanvas->SetSigFoucusCell();
    QVERIFY(rec.take().isEmpty());

    showCanvas();
    mCanvas->SetSigFoucusCell();
    QCOMPARE(rec.take(), QStringList({ "ClickLayer 0", "ClickCellEvent 0 0" }));
    QCOMPARE(mCanvas->GetFocusCell(), mCanvas->GetLayerCell(0));

    // An index with no cell unselects every cell.
    mCanvas->On_SigSelectLayerCell(9);
    QVERIFY(!mCanvas->GetFocusCell());
    QVERIFY(rec.take().isEmpty());
}

void TstCanvasWidgets::ratioChangeLaysCellsOut()
{
    LogCapture log;
    mCanvas->HandlerLayerCellOnOff(QRect(800, 400, 800, 400), 0, true, Info(0, 0), false);
    mCanvas->HandlerOutputCellOnOff(QRect(0, 0, 1920, 1080), 0, true);
    PicVideoCell* layer = mCanvas->GetLayerCell(0);
    PicVideoCell* out = mCanvas->GetOutputCell(0);
    // At ratio 8, device (800,400 800x400) shows as (100,50 100x50).
    QCOMPARE(layer->geometry(), QRect(100, 50, 100, 50));

    // A zero horizontal or a negative vertical ratio is refused. Each refusal logs one line
    // containing "ratio", and the layout stays at ratio 8.
    mCanvas->SetRatioHV(0.0, 8.0);
    mCanvas->SetRatioHV(8.0, -1.0);
    QCOMPARE(layer->geometry(), QRect(100, 50, 100, 50));
    QCOMPARE(log.countContaining("ratio"), 2);

    // At ratio 4, 800/4 = 200 and 400/4 = 100, and the output shows as 1920/4 = 480 by 1080/4 =
    // 270. Device rectangles do not change.
    mCanvas->SetRatioHV(4.0, 4.0);
    QCOMPARE(layer->geometry(), QRect(200, 100, 200, 100));
    QCOMPARE(out->geometry(), QRect(0, 0, 480, 270));
    QCOMPARE(layer->GetShowRect(), QRect(800, 400, 800, 400));

    // Cells opened later take the present ratio.
    mCanvas->HandlerLayerCellOnOff(QRect(400, 400, 400, 400), 1, true, Info(0, 0), false);
    // A later cell is laid out at ratio 4: 400/4 = 100.
    QCOMPARE(mCanvas->GetLayerCell(1)->geometry(), QRect(100, 100, 100, 100));
}

void TstCanvasWidgets::pressSelectsOnlyThatCell()
{
    mCanvas->HandlerLayerCellOnOff(QRect(0, 0, 800, 400), 0, true, Info(0, 0), false);
    mCanvas->HandlerLayerCellOnOff(QRect(1200, 0, 800, 400), 1, true, Info(6, 17), false);
    showCanvas();
    Recorder rec(mCanvas);

    PicVideoCell* cell1 = mCanvas->GetLayerCell(1);
    const QPoint c = centreOf(cell1);
    // A press and release without a move selects cell 1, unselects cell 0 and emits no MoveLayer.
    // The grab zone is back to LINE_NONE afterwards.
    press(c);
    release(c);
    QCOMPARE(rec.take(), QStringList({ "ClickLayer 1", "ClickCellEvent 6 17" }));
    QVERIFY(cell1->mbSelected);
    QVERIFY(!mCanvas->GetLayerCell(0)->mbSelected);
    QCOMPARE(cell1->mLineType, LINE_NONE);
}

void TstCanvasWidgets::dragMovesAndReportsOnRelease()
{
    mCanvas->HandlerLayerCellOnOff(QRect(800, 400, 800, 400), 0, true, Info(0, 0), false);
    showCanvas();
    PicVideoCell* cell = mCanvas->GetLayerCell(0);
    QCOMPARE(cell->geometry(), QRect(100, 50, 100, 50));
    Recorder rec(mCanvas);

    // (150,80) lies inside the cell (100..199 by 50..99), away from its edges, so the press grabs
    // LINE_CENTER.
    press(QPoint(150, 80));
    QCOMPARE(cell->mLineType, LINE_CENTER);
    moveTo(QPoint(160, 90));
    moveTo(QPoint(170, 100));
    // Two steps of (10,10) move the screen cell by (20,20). No move is reported until the release.
    QCOMPARE(cell->geometry(), QRect(120, 70, 100, 50));
    QCOMPARE(rec.take(), QStringList({ "ClickLayer 0", "ClickCellEvent 0 0" }));
    release(QPoint(170, 100));
    // The device rectangle is reported once, on release, with send flag 1: 800+20*8 = 960 and
    // 400+20*8 = 560. mPreShowRect holds the device rectangle before the last step: 800+80 = 880.
    QCOMPARE(rec.take(), QStringList({ "MoveLayer 0 (960,560 800x400) 1" }));
    QCOMPARE(cell->GetShowRect(), QRect(960, 560, 800, 400));
    QCOMPARE(cell->mPreShowRect, QRect(880, 480, 800, 400));
    QCOMPARE(cell->mLineType, LINE_NONE);
}

void TstCanvasWidgets::releaseWithoutMoveReportsNothing()
{
    mCanvas->HandlerLayerCellOnOff(QRect(800, 400, 800, 400), 0, true, Info(0, 0), true);
    showCanvas();
    Recorder rec(mCanvas);
    // A press and release at one point emits only the selection signals; the device rectangle
    // stays (800,400).
    press(QPoint(150, 80));
    release(QPoint(150, 80));
    QCOMPARE(rec.take(), QStringList({ "ClickLayer 0", "ClickCellEvent 0 0" }));
    QCOMPARE(mCanvas->GetLayerCell(0)->GetShowRect(), QRect(800, 400, 800, 400));
}

void TstCanvasWidgets::leftEdgeDragStopsAtTwoPixels()
{
    mCanvas->HandlerLayerCellOnOff(QRect(0, 0, 1920, 1080), 0, true, Info(0, 0), false);
    showCanvas();
    PicVideoCell* cell = mCanvas->GetLayerCell(0);
    QCOMPARE(cell->geometry(), QRect(0, 0, 240, 135));
    Recorder rec(mCanvas);

    // (3,60) is inside the left edge zone. A 300 px drag leaves a 2 px cell (238..239), which is
    // 16 device px: 1904..1919.
    press(QPoint(3, 60));
    QCOMPARE(cell->mLineType, LINE_LEFT);
    moveTo(QPoint(303, 60));
    release(QPoint(303, 60));
    QCOMPARE(cell->geometry(), QRect(QPoint(238, 0), QPoint(239, 134)));
    QCOMPARE(cell->GetShowRect(), QRect(QPoint(1904, 0), QPoint(1919, 1079)));
    QCOMPARE(rec.log.last(), QString("MoveLayer 0 (1904,0 16x1080) 1"));
}

void TstCanvasWidgets::moveStopsAtRestriction()
{
    mCanvas->HandlerLayerCellOnOff(QRect(960, 200, 800, 400), 0, true, Info(0, 0), false);
    mCanvas->SetCellRestrictRect(0, QRect(QPoint(800, 0), QPoint(1919, 1079)));
    showCanvas();
    PicVideoCell* cell = mCanvas->GetLayerCell(0);
    QCOMPARE(cell->geometry(), QRect(120, 25, 100, 50));

    // The restriction starts at device x 800, which is screen 100. A drag of -70 from 120 stops
    // there.
    drag(QPoint(170, 55), QPoint(100, 55));
    QCOMPARE(cell->geometry(), QRect(100, 25, 100, 50));
    QCOMPARE(cell->GetShowRect(), QRect(800, 200, 800, 400));

    // Without a restriction the cell stops at the canvas origin.
    mCanvas->SetCellRestrictRect(0, QRect());
    // With a null restriction the same kind of drag, -130, stops at screen 0 and device 0.
    drag(QPoint(150, 55), QPoint(20, 55));
    QCOMPARE(cell->geometry(), QRect(0, 25, 100, 50));
    QCOMPARE(cell->GetShowRect(), QRect(0, 200, 800, 400));
}

void TstCanvasWidgets::moveIsClampedIntoLimits()
{
    // 1001 device pixels show as 125 screen pixels; pushed against the right
    // edge the screen-to-device form would end one pixel past the output.
    mCanvas->HandlerLayerCellOnOff(QRect(0, 0, 1001, 500), 0, true, Info(0, 0), false);
    mCanvas->SetCellRestrictRect(0, QRect(QPoint(0, 0), QPoint(1919, 1079)));
    showCanvas();
    PicVideoCell* cell = mCanvas->GetLayerCell(0);
    // 1001/8 gives 125 and 500/8 = 62.5 gives 63.
    QCOMPARE(cell->geometry(), QRect(0, 0, 125, 63));
    Recorder rec(mCanvas);

    drag(QPoint(60, 30), QPoint(260, 30));
    // The cell stops with its screen right at 239 (left 115). The device is clamped by its own
    // size to 1920-1001 = 919, not to 115*8 = 920.
    QCOMPARE(cell->geometry(), QRect(115, 0, 125, 63));
    QCOMPARE(cell->GetShowRect(), QRect(919, 0, 1001, 500));
    QCOMPARE(rec.log.last(), QString("MoveLayer 0 (919,0 1001x500) 1"));
}

void TstCanvasWidgets::moveSnapsBesideNeighbour()
{
    mCanvas->HandlerLayerCellOnOff(QRect(0, 80, 800, 400), 0, true, Info(0, 0), false);
    mCanvas->HandlerLayerCellOnOff(QRect(960, 0, 960, 540), 1, true, Info(1, 1), false);
    showCanvas();
    PicVideoCell* a = mCanvas->GetLayerCell(0);
    // Cell a spans screen x 0..99. Neighbour b starts at 960/8 = 120 and is 960/8 = 120 wide,
    // 540/8 = 67.5 shown as 68 high.
    QCOMPARE(a->geometry(), QRect(0, 10, 100, 50));
    QCOMPARE(mCanvas->GetLayerCell(1)->geometry(), QRect(120, 0, 120, 68));
    Recorder rec(mCanvas);

    press(QPoint(50, 35));
    // A +17 move puts the right line at 117, 3 px from 120, so a snaps to left 20 with device left
    // 960-800 = 160.
    moveTo(QPoint(67, 35));
    QCOMPARE(a->mSnapMark, CanvasGeometry::kMarkRight);
    QCOMPARE(a->geometry(), QRect(20, 10, 100, 50));
    QCOMPARE(a->GetShowRect(), QRect(160, 80, 800, 400));

    // Still within the tolerance: the cell stays snapped.
    moveTo(QPoint(66, 35));
    QCOMPARE(a->geometry(), QRect(20, 10, 100, 50));
    release(QPoint(66, 35));
    // Releasing clears the snap mark and reports the snapped device rectangle.
    QCOMPARE(a->mSnapMark, CanvasGeometry::kMarkNone);
    QCOMPARE(rec.log.last(), QString("MoveLayer 0 (160,80 800x400) 1"));

    // A closed neighbour is no longer a candidate.
    mCanvas->HandlerLayerCellOnOff(QRect(), 1, false, Info(0, 0), false);
    // With b closed nothing snaps: -2 moves a from 20 to 18. mPreShowRect is the device rectangle
    // before that step.
    drag(QPoint(60, 35), QPoint(58, 35));
    QCOMPARE(a->geometry(), QRect(18, 10, 100, 50));
    QCOMPARE(a->mPreShowRect, QRect(160, 80, 800, 400));
}

void TstCanvasWidgets::outputCellsSnapBeforeLayerCells()
{
    // Layer B's left line (242) and the output's right line (240) are both
    // within reach of layer A's right line; the output is tried first.
    mCanvas->HandlerOutputCellOnOff(QRect(0, 0, 1920, 1080), 0, true);
    mCanvas->LockPicOutputCell();
    mCanvas->HandlerLayerCellOnOff(QRect(1000, 320, 800, 400), 0, true, Info(0, 0), false);
    mCanvas->HandlerLayerCellOnOff(QRect(1936, 0, 800, 400), 1, true, Info(1, 1), false);
    showCanvas();
    PicVideoCell* a = mCanvas->GetLayerCell(0);
    // A starts at 1000/8 = 125 and B at 1936/8 = 242. A +14 drag puts A's right line at 239: 1 px
    // from the output's 240 and 3 px from B's 242.
    QCOMPARE(a->geometry(), QRect(125, 40, 100, 50));
    QCOMPARE(mCanvas->GetLayerCell(1)->geometry(), QRect(242, 0, 100, 50));

    press(QPoint(175, 70));
    moveTo(QPoint(189, 70));
    QCOMPARE(a->mSnapMark, CanvasGeometry::kMarkRight);
    release(QPoint(189, 70));
    // Snapping to the output gives left 140 and device left 1920-800 = 1120.
    QCOMPARE(a->geometry(), QRect(140, 40, 100, 50));
    QCOMPARE(a->GetShowRect(), QRect(1120, 320, 800, 400));
}

void TstCanvasWidgets::lockedCellDoesNotMove()
{
    mCanvas->HandlerLayerCellOnOff(QRect(800, 400, 800, 400), 0, true, Info(0, 0), false);
    showCanvas();
    PicVideoCell* cell = mCanvas->GetLayerCell(0);
    QVERIFY(cell->mCloseBtn->isVisibleTo(cell));
    // Locking hides the close button. A drag on a locked cell only selects it.
    mCanvas->SetCellLock(0, true, false);
    QVERIFY(!cell->mCloseBtn->isVisibleTo(cell));
    Recorder rec(mCanvas);

    drag(QPoint(150, 80), QPoint(200, 120));
    QCOMPARE(cell->geometry(), QRect(100, 50, 100, 50));
    QCOMPARE(rec.take(), QStringList({ "ClickLayer 0", "ClickCellEvent 0 0" }));

    // A size lock still lets the cell move, but not resize.
    mCanvas->SetCellLock(0, false, false);
    QVERIFY(cell->mCloseBtn->isVisibleTo(cell));
    mCanvas->SetCellSizeLock(0, true);
    // (103,80) is on the left edge zone, which the size lock refuses. A centre drag of +10 still
    // moves the cell.
    drag(QPoint(103, 80), QPoint(60, 80));
    QCOMPARE(cell->geometry(), QRect(100, 50, 100, 50));
    drag(QPoint(150, 80), QPoint(160, 80));
    QCOMPARE(cell->geometry(), QRect(110, 50, 100, 50));
}

void TstCanvasWidgets::outputCellDragReportsOutputRect()
{
    mCanvas->HandlerOutputCellOnOff(QRect(0, 0, 1920, 1080), 0, true);
    showCanvas();
    PicVideoCell* out = mCanvas->GetOutputCell(0);
    QVERIFY(out->isVisible());
    Recorder rec(mCanvas);

    // An output drag reports ClickOutput on press and MoveOutput on release: 0+10*8 = 80.
    drag(QPoint(120, 60), QPoint(130, 70));
    QCOMPARE(rec.take(), QStringList({ "ClickOutput 0", "MoveOutput (80,80 1920x1080)" }));

    // A locked output reports only ClickOutput, and its device rectangle stays at (80,80).
    mCanvas->SetCellLock(0, true, true);
    drag(QPoint(130, 70), QPoint(150, 90));
    QCOMPARE(rec.take(), QStringList({ "ClickOutput 0" }));
    QCOMPARE(out->GetShowRect(), QRect(80, 80, 1920, 1080));
}

void TstCanvasWidgets::heldCellIsNotMoved_data()
{
    QTest::addColumn<bool>("output");   // an output cell outside layer mode, else a layer cell
    QTest::addColumn<QPoint>("drag");   // (0,0): pressed and held still
    QTest::addColumn<QRect>("given");   // device rectangle the program gives while held; null: none
    QTest::addColumn<QRect>("restrict"); // restrict rectangle given while held; null: none
    QTest::addColumn<bool>("closed");   // closed by the program while held
    QTest::addColumn<QPoint>("moveOn"); // moved on after that
    QTest::addColumn<QString>("released"); // what the release reports; empty: nothing
    QTest::addColumn<QRect>("after");   // the device rectangle once let go

    // The cell stands at (800,400 800x400), (100,50 100x50) on the screen; a
    // drag of (20,20) puts it at (960,560).
    const QPoint still;
    const QRect none;
    const QRect first(0, 0, 800, 400); // the answer to an earlier drop
    // The program's rectangle given during the drag is dropped. Moving on by (10,10) makes 30 px
    // in all: 800+240 = 1040 and 400+240 = 640.
    QTest::newRow("dragged, report, moved on")
        << false << QPoint(20, 20) << first << none << false << QPoint(10, 10)
        << "MoveLayer 0 (1040,640 800x400) 1" << QRect(1040, 640, 800, 400);
    // A given rectangle of another size is dropped too, and the release reports the dragged
    // position.
    QTest::newRow("dragged, report of another size, let go")
        << false << QPoint(20, 20) << QRect(0, 0, 400, 200) << none << false << QPoint()
        << "MoveLayer 0 (960,560 800x400) 1" << QRect(960, 560, 800, 400);
    // A restriction given while held is applied at release: 1280-800 = 480 and 720-400 = 320.
    QTest::newRow("dragged, output shrinks: kept inside it")
        << false << QPoint(20, 20) << none << QRect(0, 0, 1280, 720) << false << QPoint()
        << "MoveLayer 0 (480,320 800x400) 1" << QRect(480, 320, 800, 400);
    // A cell closed while dragged still reports its move at release and is hidden only then.
    QTest::newRow("dragged, closed: let go, then hidden")
        << false << QPoint(20, 20) << none << none << true << QPoint()
        << "MoveLayer 0 (960,560 800x400) 1" << QRect(960, 560, 800, 400);
    // A cell held still reports nothing on release, and the program's rectangle given while held
    // is applied then.
    QTest::newRow("held still, report: shown at the release")
        << false << still << QRect(0, 0, 400, 200) << none << false << QPoint() << "" << QRect(0, 0, 400, 200);
    QTest::newRow("held still, closed")
        << false << still << none << none << true << QPoint() << "" << QRect(800, 400, 800, 400);
    QTest::newRow("output dragged, report")
        << true << QPoint(20, 20) << QRect(0, 0, 1920, 1080) << none << false << QPoint(10, 10)
        << "MoveOutput (1040,640 800x400)" << QRect(1040, 640, 800, 400);
    QTest::newRow("output held still, report")
        << true << still << QRect(0, 0, 1920, 1080) << none << false << QPoint() << "" << QRect(0, 0, 1920, 1080);
}

void TstCanvasWidgets::heldCellIsNotMoved()
{
    QFETCH(bool, output);
    QFETCH(QPoint, drag);
    QFETCH(QRect, given);
    QFETCH(QRect, restrict);
    QFETCH(bool, closed);
    QFETCH(QPoint, moveOn);
    QFETCH(QString, released);
    QFETCH(QRect, after);

    const QRect start(800, 400, 800, 400);
    if (output)
        mCanvas->HandlerOutputCellOnOff(start, 0, true);
    else
        mCanvas->HandlerLayerCellOnOff(start, 0, true, Info(0, 0), false);
    showCanvas();
    PicVideoCell* cell = output ? mCanvas->GetOutputCell(0) : mCanvas->GetLayerCell(0);
    QCOMPARE(cell->geometry(), QRect(100, 50, 100, 50));
    Recorder rec(mCanvas);

    QPoint at(150, 80);
    press(at);
    // The press alone makes the cell held; the held checks below depend on it.
    QVERIFY(cell->IsHeld());
    at += drag;
    moveTo(at);
    const QRect heldScreen = cell->geometry();
    const QRect heldDevice = cell->GetShowRect();

    // The program speaks while the operator holds the cell: nothing moves.
    if (!given.isNull()) {
        if (output)
            mCanvas->MoveOutputCell(given, 0);
        else
            mCanvas->HandlerLayerCellOnOff(given, 0, true, Info(0, 0), false);
    }
    if (!restrict.isNull())
        mCanvas->SetCellRestrictRect(0, restrict);
    if (closed) {
        if (output)
            mCanvas->HandlerOutputCellOnOff(start, 0, false);
        else
            mCanvas->HandlerLayerCellOnOff(start, 0, false, Info(0, 0), false);
    }
    // While held, the program's rectangles, restriction and close change neither geometry nor
    // visibility.
    QCOMPARE(cell->geometry(), heldScreen);
    QCOMPARE(cell->GetShowRect(), heldDevice);
    QVERIFY(cell->isVisible());
    if (!moveOn.isNull()) {
        // The cell goes on following the pointer from where the operator has it.
        at += moveOn;
        moveTo(at);
        QCOMPARE(cell->geometry(), heldScreen.translated(moveOn));
    }
    // Discards the signals from the press and moves, so only what the release emits is compared.
    rec.take();

    release(at);
    QCOMPARE(rec.take(), released.isEmpty() ? QStringList() : QStringList{released});
    QVERIFY(!cell->IsHeld());
    QCOMPARE(cell->GetShowRect(), after);
    QCOMPARE(cell->isVisible(), !closed);
    if (!closed) {
        QRect screen;
        // Once let go, the screen geometry matches the device rectangle converted by the cell's
        // own DPToLP.
        cell->DPToLP(after, screen);
        QCOMPARE(cell->geometry(), screen);
    }

    // Let go, the program moves it at once.
    const QRect later(80, 80, 800, 400);
    // After release, program moves apply at once and emit no signal.
    if (output)
        mCanvas->MoveOutputCell(later, 0);
    else
        mCanvas->MoveLayerCell(later, 0);
    QCOMPARE(cell->GetShowRect(), later);
    QCOMPARE(rec.take(), QStringList());
}

void TstCanvasWidgets::doubleClickFillsAndRestores()
{
    mCanvas->HandlerOutputCellOnOff(QRect(0, 0, 1920, 1080), 0, true);
    mCanvas->HandlerOutputCellOnOff(QRect(1920, 0, 1920, 1080), 1, true);
    mCanvas->LockPicOutputCell();
    mCanvas->HandlerLayerCellOnOff(QRect(1600, 200, 800, 400), 0, true, Info(0, 0), false);
    // The restriction spans device 0..2999. The layer at 1600/8 = 200 shows at screen x 200.
    mCanvas->SetCellRestrictRect(0, QRect(QPoint(0, 0), QPoint(2999, 1079)));
    showCanvas();
    PicVideoCell* cell = mCanvas->GetLayerCell(0);
    QCOMPARE(cell->geometry(), QRect(200, 25, 100, 50));
    Recorder rec(mCanvas);

    // The first double-click fills the restriction, (0,0 3000x1080). Only MoveLayer lines are
    // compared, since selection signals also appear.
    QTest::mouseDClick(mCanvas, Qt::LeftButton, Qt::NoModifier, QPoint(250, 50));
    QCOMPARE(rec.log.filter("MoveLayer"), QStringList({ "MoveLayer 0 (0,0 3000x1080) 1" }));
    QCOMPARE(cell->GetShowRect(), QRect(QPoint(0, 0), QPoint(2999, 1079)));
    rec.take();

    // The second restores the rectangle from before the fill.
    QTest::mouseDClick(mCanvas, Qt::LeftButton, Qt::NoModifier, QPoint(250, 50));
    QCOMPARE(rec.log.filter("MoveLayer"), QStringList({ "MoveLayer 0 (1600,200 800x400) 1" }));
    QCOMPARE(cell->GetShowRect(), QRect(1600, 200, 800, 400));

    // A locked cell still fills.
    rec.take();
    // A full lock does not stop the fill.
    mCanvas->SetCellLock(0, true, false);
    QTest::mouseDClick(mCanvas, Qt::LeftButton, Qt::NoModifier, QPoint(250, 50));
    QCOMPARE(rec.log.filter("MoveLayer"), QStringList({ "MoveLayer 0 (0,0 3000x1080) 1" }));
}

void TstCanvasWidgets::doubleClickIgnoredWhenSizeLockedOrNoOutput()
{
    mCanvas->HandlerLayerCellOnOff(QRect(800, 400, 800, 400), 0, true, Info(0, 0), false);
    showCanvas();
    Recorder rec(mCanvas);
    // With no output cell the double-click moves nothing. With an output but a size lock it moves
    // nothing either.
    QTest::mouseDClick(mCanvas, Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    QVERIFY(rec.log.filter("MoveLayer").isEmpty());

    mCanvas->HandlerOutputCellOnOff(QRect(0, 0, 1920, 1080), 0, true);
    mCanvas->LockPicOutputCell();
    mCanvas->SetCellSizeLock(0, true);
    QTest::mouseDClick(mCanvas, Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    QVERIFY(rec.log.filter("MoveLayer").isEmpty());
    QCOMPARE(mCanvas->GetLayerCell(0)->GetShowRect(), QRect(800, 400, 800, 400));
}

void TstCanvasWidgets::doubleClickNeverRestoresEmptyRectangle()
{
    // A cell opened exactly over the output has no earlier rectangle to go
    // back to: it keeps the one it has.
    mCanvas->HandlerOutputCellOnOff(QRect(0, 0, 1920, 1080), 0, true);
    mCanvas->LockPicOutputCell();
    mCanvas->HandlerLayerCellOnOff(QRect(0, 0, 1920, 1080), 0, true, Info(0, 0), false);
    showCanvas();
    Recorder rec(mCanvas);

    // The fill reports the same rectangle again, and the cell keeps it rather than an empty one.
    QTest::mouseDClick(mCanvas, Qt::LeftButton, Qt::NoModifier, QPoint(120, 70));
    QCOMPARE(rec.log.filter("MoveLayer"), QStringList({ "MoveLayer 0 (0,0 1920x1080) 1" }));
    QCOMPARE(mCanvas->GetLayerCell(0)->GetShowRect(), QRect(0, 0, 1920, 1080));
}

void TstCanvasWidgets::orderLayerRaisesAndLowers()
{
    mCanvas->HandlerLayerCellOnOff(QRect(0, 0, 800, 400), 0, true, Info(0, 0), false);
    mCanvas->HandlerLayerCellOnOff(QRect(400, 200, 800, 400), 1, true, Info(1, 1), false);
    const QPoint overlap(60, 30);
    // The later cell is on top where both overlap; OrderLayer(0, true) raises cell 0 and false
    // lowers it again.
    QCOMPARE(mCanvas->childAt(overlap), mCanvas->GetLayerCell(1));
    mCanvas->OrderLayer(0, true);
    QCOMPARE(mCanvas->childAt(overlap), mCanvas->GetLayerCell(0));
    mCanvas->OrderLayer(0, false);
    QCOMPARE(mCanvas->childAt(overlap), mCanvas->GetLayerCell(1));
    // An index with no cell is expected to pass without failing the test.
    mCanvas->OrderLayer(7, true); // no such cell
}

void TstCanvasWidgets::dropOpensLayerAtDropPoint()
{
    showCanvas();
    Recorder rec(mCanvas);
    InputDragMimeData mime(Info(3, 5));
    const DropOutcome r = DragAndDrop(mCanvas, &mime, QPoint(10, 20));
    QVERIFY(r.enterAccepted);
    QVERIFY(r.dropAccepted);

    PicVideoCell* cell = mCanvas->GetLayerCell(0);
    QVERIFY(cell);
    // Drop point (10,20) times 8 gives device (80,160), at 1920 x 1080 since no restriction is
    // set.
    QCOMPARE(cell->GetShowRect(), QRect(80, 160, 1920, 1080));
    QCOMPARE(cell->mInputId, 3);
    QCOMPARE(cell->mInputType, 5);
    QCOMPARE(cell->mCaption, QString("Layer 1: Input 4:DP"));
    // A drop reports the same signals, in the same order, as opening a new selected cell.
    QCOMPARE(rec.take(), QStringList({ "LayerInput 0 3 5", "MoveLayer 0 (80,160 1920x1080) 0", "LayerOnOff 0 1",
                                       "ClickCellEvent 3 5", "ClickLayer 0" }));
}

void TstCanvasWidgets::dropReusesFirstClosedCell()
{
    for (int i = 0; i < 3; ++i)
        mCanvas->HandlerLayerCellOnOff(QRect(0, 0, 800, 400), i, true, Info(i, i), false);
    // With cells 0 and 2 closed, drops reopen 0, then 2, and only then add a new cell 3.
    mCanvas->HandlerLayerCellOnOff(QRect(), 0, false, Info(0, 0), false);
    mCanvas->HandlerLayerCellOnOff(QRect(), 2, false, Info(0, 0), false);
    InputDragMimeData mime(Info(7, 9));

    QVERIFY(DragAndDrop(mCanvas, &mime, QPoint(1, 1)).dropAccepted);
    QVERIFY(mCanvas->GetLayerCell(0)->mbOpened);
    QCOMPARE(mCanvas->GetLayerCell(0)->mInputId, 7);
    QVERIFY(!mCanvas->GetLayerCell(2)->mbOpened);

    QVERIFY(DragAndDrop(mCanvas, &mime, QPoint(1, 1)).dropAccepted);
    QVERIFY(mCanvas->GetLayerCell(2)->mbOpened);
    QVERIFY(!mCanvas->GetLayerCell(3));

    QVERIFY(DragAndDrop(mCanvas, &mime, QPoint(1, 1)).dropAccepted);
    QVERIFY(mCanvas->GetLayerCell(3));
    QCOMPARE(OpenLayers(mCanvas), 4);
}

void TstCanvasWidgets::dropOnFullCanvasIsRefused()
{
    InputDragMimeData mime(Info(1, 1));
    for (int i = 0; i < 4; ++i)
        QVERIFY(DragAndDrop(mCanvas, &mime, QPoint(i * 10, 0)).dropAccepted);
    Recorder rec(mCanvas);
    const DropOutcome r = DragAndDrop(mCanvas, &mime, QPoint(50, 50));
    QVERIFY(!r.dropAccepted);
    QVERIFY(rec.log.isEmpty());
    QVERIFY(!mCanvas->GetLayerCell(4));
    QCOMPARE(OpenLayers(mCanvas), 4);
}

void TstCanvasWidgets::dropOutsideOutputOpensCentredHalf()
{
    // As the LAYERS page sets it up: four cells limited to the output, all off.
    for (int i = 0; i < 4; ++i) {
        mCanvas->HandlerLayerCellOnOff(QRect(0, 0, 1920, 1080), i, true, Info(i, i), false);
        mCanvas->SetCellRestrictRect(i, QRect(0, 0, 1920, 1080));
        // Each cell is opened, restricted and closed, so the restriction stays on a closed cell.
        mCanvas->HandlerLayerCellOnOff(QRect(), i, false, Info(i, i), false);
    }
    InputDragMimeData mime(Info(0, 0));
    // Drop point (100,100) is device (800,800), which lies outside the output, so the reopened
    // cell 0 takes the centred half (480,270)-(1439,809).
    QVERIFY(DragAndDrop(mCanvas, &mime, QPoint(100, 100)).dropAccepted);
    QCOMPARE(mCanvas->GetLayerCell(0)->GetShowRect(), QRect(QPoint(480, 270), QPoint(1439, 809)));
    QCOMPARE(OpenLayers(mCanvas), 1);
}

void TstCanvasWidgets::refusedDrops_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("enterAccepted");
    QTest::addColumn<QString>("logPart");

    // A plain QMimeData with the right format is refused at enter and logs "no input tile".
    // Without the format it is refused with no log.
    QTest::newRow("forged: INFO from outside the program") << "foreign" << false << "no input tile";
    QTest::newRow("no INFO at all") << "noinfo" << false << "";
    // These payloads pass the enter check and are refused only at the drop, each with one log
    // line.
    QTest::newRow("short data") << "short" << true << "of 4 bytes";
    QTest::newRow("input id 12") << "id12" << true << "out of range";
    QTest::newRow("negative input id") << "idneg" << true << "out of range";
    QTest::newRow("input type 20") << "type20" << true << "out of range";
}

void TstCanvasWidgets::refusedDrops()
{
    QFETCH(QString, kind);
    QFETCH(bool, enterAccepted);
    QFETCH(QString, logPart);

    std::unique_ptr<QMimeData> mime;
    const QString format = QString::fromLatin1(kDragInfoMimeType);
    if (kind == "foreign") {
        mime = std::make_unique<QMimeData>();
        mime->setData(format, InputDragMimeData::Encode(Info(3, 5)));
    } else if (kind == "noinfo") {
        mime = std::make_unique<QMimeData>();
        mime->setText("3 5");
    } else if (kind == "short") {
        mime = std::make_unique<InputDragMimeData>(Info(3, 5));
        // Replaces the encoded payload with 4 zero bytes, which the canvas refuses at drop.
        mime->setData(format, QByteArray(4, '\0'));
    } else if (kind == "id12") {
        mime = std::make_unique<InputDragMimeData>(Info(12, 0));
    } else if (kind == "idneg") {
        mime = std::make_unique<InputDragMimeData>(Info(-1, 0));
    } else {
        mime = std::make_unique<InputDragMimeData>(Info(0, 20));
    }

    LogCapture log;
    Recorder rec(mCanvas);
    const DropOutcome r = DragAndDrop(mCanvas, mime.get(), QPoint(10, 10));
    QCOMPARE(r.enterAccepted, enterAccepted);
    QVERIFY(!r.dropAccepted);
    QVERIFY(!mCanvas->GetLayerCell(0));
    QVERIFY(rec.log.isEmpty());
    // Only rows with a log text check the log, expecting exactly one matching line.
    if (!logPart.isEmpty())
        QCOMPARE(log.countContaining(logPart), 1);
}

// Creates the application object the widgets need before running the tests.
QTEST_MAIN(TstCanvasWidgets)
#include "tst_canvas_widgets.moc"
