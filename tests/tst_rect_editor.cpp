// Rectangle editor: placing the edited rectangle, zones, minimum size, moves
// against the edges and what SigRealSize reports.

#define QTEST_QPA_MOUSE_HANDLING

#include "ResizeShowComponent.h"
#include "TestSupport.h"

#include <QFrame>
#include <QtTest>

#include <memory>

class TstRectEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scalesAndPlacement();
    void placementClampsToBase();
    void clickWithoutMoveReportsOnce();
    void rightEdgeStopsAtLastColumn();
    void leftEdgeKeepsMinimumSize();
    void moveAgainstRightEdgeEndsAtBaseRight();
    void moveAgainstLeftEdgeStartsAtBaseLeft();
    void pressOutsideZonesChangesNothing();
    void bottomEdgeTouchesOnlyVertical();
    void emptyBaseOrWidgetKeepsScale();
    void realLeftNeverNegative();
    void heldFrameIsNotMoved_data();
    void heldFrameIsNotMoved();

private:
    // The displayed rectangle is taken to be the editor's QFrame child.
    QFrame* frame() const { return mEditor->findChild<QFrame*>(); }
    void setUp(QRect base, QRect real)
    {
        mEditor->SetBaseRealRc(base);
        mEditor->SetRealRc(real);
    }
    // A single move between press and release gives one intermediate report followed by the report
    // on release.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(mEditor, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(mEditor, to);
        QTest::mouseRelease(mEditor, Qt::LeftButton, Qt::NoModifier, to);
    }
    // The first signal argument is the real rectangle. The second is a bool that is false for
    // reports during a move and true for the report on release.
    static QRect lastRect(const QSignalSpy& spy) { return spy.last().at(0).toRect(); }

    // The editor sits in a larger window so drags can leave it.
    std::unique_ptr<QWidget> mHost;
    // The editor is a child of mHost and is deleted with it, which is why cleanup only clears the
    // pointer.
    ResizeShowComponent* mEditor = nullptr;
};

void TstRectEditor::init()
{
    mHost = std::make_unique<QWidget>();
    // The host is wider and taller than the 400×225 editor, so a drag to x = 600 still lands
    // inside the window.
    mHost->resize(700, 400);
    mEditor = new ResizeShowComponent(mHost.get());
    mEditor->setGeometry(0, 0, 400, 225);
    mHost->show();
    QVERIFY(QTest::qWaitForWindowExposed(mHost.get()));
}

void TstRectEditor::cleanup()
{
    mHost.reset();
    mEditor = nullptr;
}

void TstRectEditor::scalesAndPlacement()
{
    QSignalSpy spy(mEditor, &ResizeShowComponent::SigRealSize);
    setUp(QRect(QPoint(0, 0), QPoint(1919, 1079)), QRect(QPoint(100, 100), QPoint(1099, 599)));
    // At a scale of 4.8 the values are truncated: 100 / 4.8 = 20.8 gives 20, 1000 / 4.8 ≈ 208.3
    // gives 208, and 500 / 4.8 ≈ 104.2 gives 104. Setting the rectangles emits nothing.
    QCOMPARE(frame()->geometry(), QRect(20, 20, 208, 104));
    QCOMPARE(spy.count(), 0);

    // A new widget size places the frame again from the same rectangle.
    mEditor->resize(800, 450);
    // At 800×450 the scale is 2.4: 100 / 2.4 ≈ 41.7 gives 41 and 1000 / 2.4 ≈ 416.7 gives 416.
    QCOMPARE(frame()->geometry(), QRect(41, 41, 416, 208));
}

void TstRectEditor::placementClampsToBase()
{
    QSignalSpy spy(mEditor, &ResizeShowComponent::SigRealSize);
    setUp(QRect(0, 0, 1920, 1080), QRect(-100, -50, 3000, 2000));
    QTest::mouseClick(mEditor, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    QCOMPARE(spy.count(), 1);
    // The oversized rectangle is reported clamped to the whole base, even though the click did not
    // move anything.
    QCOMPARE(lastRect(spy), QRect(QPoint(0, 0), QPoint(1919, 1079)));
}

void TstRectEditor::clickWithoutMoveReportsOnce()
{
    setUp(QRect(0, 0, 1920, 1080), QRect(480, 480, 960, 480));
    QSignalSpy spy(mEditor, &ResizeShowComponent::SigRealSize);
    QTest::mouseClick(mEditor, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(lastRect(spy), QRect(480, 480, 960, 480));
    QCOMPARE(spy.last().at(1).toBool(), true);
}

void TstRectEditor::rightEdgeStopsAtLastColumn()
{
    // Scales are single precision (1920 / 400 is a little above 4.8), so
    // positions here stay clear of exact multiples.
    setUp(QRect(0, 0, 1920, 1080), QRect(482, 482, 965, 482));
    // 482 / 4.8 gives 100 and 965 / 4.8 gives a width of 201, so the right edge is at 300.
    QCOMPARE(frame()->geometry(), QRect(QPoint(100, 100), QPoint(300, 199)));
    QSignalSpy spy(mEditor, &ResizeShowComponent::SigRealSize);
    // The press at 298 falls on the frame's right edge, and the pointer finishes beyond the
    // editor's width of 400.
    drag(QPoint(298, 150), QPoint(600, 150));
    QCOMPARE(frame()->geometry().right(), 399);
    QCOMPARE(frame()->geometry().left(), 100);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(1).toBool(), false);
    QCOMPARE(spy.at(1).at(1).toBool(), true);
    // The horizontal values are recomputed from pixels, 100 × 4.8 = 480 and a width of 300 × 4.8 =
    // 1440, while the untouched vertical values stay at 482.
    QCOMPARE(lastRect(spy), QRect(480, 482, 1440, 482));
}

void TstRectEditor::leftEdgeKeepsMinimumSize()
{
    // Frame right at 300; the minimum of 64 real units is 13.33 pixels.
    setUp(QRect(QPoint(0, 0), QPoint(1919, 1079)), QRect(482, 482, 965, 482));
    mEditor->SetMinHV(64, 64);
    QCOMPARE(frame()->geometry(), QRect(QPoint(100, 100), QPoint(300, 199)));
    QSignalSpy spy(mEditor, &ResizeShowComponent::SigRealSize);
    drag(QPoint(102, 150), QPoint(350, 150));
    // The left edge stops at 287, 13 pixels before the right edge at 300, which keeps a width of
    // 14 pixels.
    QCOMPARE(frame()->geometry(), QRect(QPoint(287, 100), QPoint(300, 199)));
    // 287 × 4.8 ≈ 1377.6 rounds to 1378, and 14 × 4.8 ≈ 67.2 gives 67, so the reported width stays
    // above the minimum of 64.
    QCOMPARE(lastRect(spy), QRect(1378, 482, 67, 482));
}

void TstRectEditor::moveAgainstRightEdgeEndsAtBaseRight()
{
    setUp(QRect(QPoint(0, 0), QPoint(1919, 1079)), QRect(482, 482, 965, 482));
    QSignalSpy spy(mEditor, &ResizeShowComponent::SigRealSize);
    drag(QPoint(150, 150), QPoint(450, 150));
    QCOMPARE(frame()->geometry().right(), 399);
    QCOMPARE(frame()->width(), 201);
    // A move keeps the real size at 965×482 and recomputes only the position. Left is 199 × 4.8 ≈
    // 955 and top is 100 × 4.8 = 480, which puts the right edge at exactly 1919.
    QCOMPARE(lastRect(spy), QRect(955, 480, 965, 482));
    QCOMPARE(lastRect(spy).right(), 1919);
}

void TstRectEditor::moveAgainstLeftEdgeStartsAtBaseLeft()
{
    setUp(QRect(QPoint(0, 0), QPoint(1919, 1079)), QRect(482, 482, 965, 482));
    QSignalSpy spy(mEditor, &ResizeShowComponent::SigRealSize);
    drag(QPoint(150, 150), QPoint(20, 100));
    // The drag by (−130, −50) would put left at −30, so it clamps to 0, while top moves to 50.
    QCOMPARE(frame()->geometry().topLeft(), QPoint(0, 50));
    // Top 50 × 4.8 gives 240.
    QCOMPARE(lastRect(spy), QRect(0, 240, 965, 482));
}

void TstRectEditor::pressOutsideZonesChangesNothing()
{
    setUp(QRect(0, 0, 1920, 1080), QRect(482, 482, 965, 482));
    QSignalSpy spy(mEditor, &ResizeShowComponent::SigRealSize);
    // The press at (20, 20) lies outside the frame, which starts at 100, so the move has no
    // effect.
    drag(QPoint(20, 20), QPoint(200, 150));
    QCOMPARE(frame()->geometry(), QRect(QPoint(100, 100), QPoint(300, 199)));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(lastRect(spy), QRect(482, 482, 965, 482));
    QCOMPARE(spy.last().at(1).toBool(), true);
}

void TstRectEditor::bottomEdgeTouchesOnlyVertical()
{
    // A horizontal position that the frame cannot show exactly stays as given.
    setUp(QRect(0, 0, 1920, 1080), QRect(483, 482, 961, 482));
    QSignalSpy spy(mEditor, &ResizeShowComponent::SigRealSize);
    // The press at y = 197 is in the bottom zone of the frame, which ends at 199, and the drag
    // moves that edge down by 10 pixels.
    drag(QPoint(150, 197), QPoint(150, 207));
    // Only the vertical values change: top 100 × 4.8 = 480 and a height of 110 × 4.8 = 528. The
    // horizontal 483 and 961, which 4.8 does not divide, come back exactly as given.
    QCOMPARE(lastRect(spy), QRect(483, 480, 961, 528));
}

void TstRectEditor::emptyBaseOrWidgetKeepsScale()
{
    LogCapture log;
    setUp(QRect(0, 0, 1920, 1080), QRect(480, 480, 960, 480));
    mEditor->SetBaseRealRc(QRect());
    mEditor->SetMinHV(64, 64);
    // An empty base and the later minimum update each keep the previous scale, and each logs that
    // they did.
    QVERIFY(log.countContaining("scale kept") >= 2);

    ResizeShowComponent empty(mHost.get());
    empty.setGeometry(0, 0, 0, 0);
    empty.SetBaseRealRc(QRect(0, 0, 1920, 1080));
    empty.SetRealRc(QRect(0, 0, 640, 360));
    empty.SetMinHV(64, 64);
    // The starting scale of 10 still applies.
    QCOMPARE(empty.findChild<QFrame*>()->geometry(), QRect(0, 0, 64, 36));
}

void TstRectEditor::realLeftNeverNegative()
{
    // The base shrinks under a rectangle the dialog has not placed again.
    setUp(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080));
    // The real rectangle still covers the old 1920×1080 base, which is twice the new base.
    mEditor->SetBaseRealRc(QRect(0, 0, 960, 540));
    QSignalSpy spy(mEditor, &ResizeShowComponent::SigRealSize);
    drag(QPoint(200, 100), QPoint(210, 100));
    // At least one move report and the release report are expected.
    QVERIFY(spy.count() >= 2);
    QCOMPARE(lastRect(spy).left(), 0);
    QVERIFY(lastRect(spy).top() >= 0);
}

void TstRectEditor::heldFrameIsNotMoved_data()
{
    // dx is the horizontal distance of each pointer move, applied before and after the dialog's
    // refresh.
    QTest::addColumn<int>("dx");     // the drag; 0: pressed and held still
    QTest::addColumn<QRect>("given"); // rectangle the dialog gives while held
    QTest::addColumn<QRect>("base");  // base given with it; null: none

    QTest::newRow("dragged, report") << 20 << QRect(0, 0, 960, 540) << QRect();
    QTest::newRow("dragged, smaller base") << 20 << QRect(0, 0, 480, 270) << QRect(0, 0, 960, 540);
    QTest::newRow("held still, report") << 0 << QRect(0, 0, 960, 540) << QRect();
    QTest::newRow("held still, smaller base") << 0 << QRect(0, 0, 480, 270) << QRect(0, 0, 960, 540);
}

void TstRectEditor::heldFrameIsNotMoved()
{
    QFETCH(int, dx);
    QFETCH(QRect, given);
    QFETCH(QRect, base);

    setUp(QRect(0, 0, 1920, 1080), QRect(482, 482, 965, 482));
    QSignalSpy spy(mEditor, &ResizeShowComponent::SigRealSize);
    QPoint at(150, 150);
    QTest::mousePress(mEditor, Qt::LeftButton, Qt::NoModifier, at);
    if (dx) {
        at += QPoint(dx, 0);
        QTest::mouseMove(mEditor, at);
    }
    // This captures the frame and real rectangle as the operator holds them, before the dialog's
    // refresh.
    const QRect heldFrame = frame()->geometry();
    const QRect heldRc = mEditor->RealRc();

    // The dialog refreshes the editor from a report, in its usual order.
    if (!base.isNull())
        mEditor->SetBaseRealRc(base);
    mEditor->SetRealRc(given);
    mEditor->SetMinHV(64, 64);
    // While the button is held, none of the setters move the frame or change the real rectangle.
    QCOMPARE(frame()->geometry(), heldFrame);
    QCOMPARE(mEditor->RealRc(), heldRc);
    if (dx) {
        // The frame follows the pointer from where the operator has it.
        at += QPoint(dx, 0);
        QTest::mouseMove(mEditor, at);
        QCOMPARE(frame()->geometry(), heldFrame.translated(dx, 0));
    }
    const QRect dragged = mEditor->RealRc();
    spy.clear();

    QTest::mouseRelease(mEditor, Qt::LeftButton, Qt::NoModifier, at);
    // The operator's rectangle (inside the base as it is now), or, held
    // still, the one given.
    const QRect expected = dx ? (base.isNull() ? dragged : dragged.intersected(base)) : given;
    QCOMPARE(spy.count(), 1);
    QCOMPARE(lastRect(spy), expected);
    QCOMPARE(spy.last().at(1).toBool(), true);
    QCOMPARE(mEditor->RealRc(), expected);
    QCOMPARE(mEditor->BaseRealRc(), base.isNull() ? QRect(0, 0, 1920, 1080) : base);
    // The scale comes from the base now in effect, and the frame is placed by truncating real /
    // scale.
    const float scale = float(mEditor->BaseRealRc().width()) / float(mEditor->width());
    QCOMPARE(frame()->geometry().left(), int(expected.left() / scale));
    QCOMPARE(frame()->geometry().width(), int(expected.width() / scale));

    // Let go, the dialog places it at once.
    mEditor->SetRealRc(QRect(10, 10, 200, 100));
    // Once the button is released, a new rectangle applies immediately.
    QCOMPARE(mEditor->RealRc(), QRect(10, 10, 200, 100));
}

QTEST_MAIN(TstRectEditor)
#include "tst_rect_editor.moc"
