// Input tile: signal text, looks, click, rename and the drag payload that the
// layer canvas takes.

#define QTEST_QPA_MOUSE_HANDLING

#include "InputDragMimeData.h"
#include "InputSrcComponent.h"
#include "KovResources.h"
#include "MachineData.h"
#include "PaintCellCtrl.h"
#include "PicVideoCell.h"
#include "TestSupport.h"
#include "WidgetLook.h"

#include <QDrag>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

class TstInputTile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void numberAndCompactLayout();
    void signalText_data();
    void signalText();
    void selectionAndEnabledLooks();
    void clickEmitsOnce();
    void pressOutsideFrameNeverClicks();
    void compactTileDragsOncePerPress();
    void fullTileNeverDrags();
    void draggedPayloadOpensLayer();
    void renameFullTile();
    void renameHasALengthBound();
    void compactTileHasNoRename();
    void destroyedWhileRenaming();

private:
    QLabel* label(const char* name) const { return mTile->findChild<QLabel*>(name); }
    QFrame* frame() const { return mTile->findChild<QFrame*>("InputSrcFrame"); }
    QPoint frameCentre() const { return frame()->geometry().center(); }
    // A move with the left button held, delivered straight to the tile so the
    // drag it starts can be inspected before the event loop cleans it up.
    void heldMove(QPoint pos)
    {
        // The button is NoButton and the held buttons are LeftButton, as a real move with the left
        // button down reports.
        QMouseEvent ev(QEvent::MouseMove, pos, mTile->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
        QApplication::sendEvent(mTile.get(), &ev);
    }
    // Drags are found as children of the tile, so each one the tile starts must be parented to it.
    QList<QDrag*> drags() const { return mTile->findChildren<QDrag*>(); }

    std::unique_ptr<InputSrcComponent> mTile;
};

void TstInputTile::initTestCase()
{
    KovInitResources();
}

void TstInputTile::init()
{
    // 240 x 135 is the full tile's minimum size on the INPUT page. Id 3 is shown as "4".
    mTile = std::make_unique<InputSrcComponent>();
    mTile->resize(240, 135);
    mTile->SetId(3);
    mTile->SetInputType(5);
    mTile->SetInputPortStr("Input 4:DP");
    mTile->SetRenameStr("Stage");
    mTile->show();
    QVERIFY(QTest::qWaitForWindowExposed(mTile.get()));
}

void TstInputTile::cleanup()
{
    mTile.reset();
}

void TstInputTile::numberAndCompactLayout()
{
    // The number label shows the id plus one.
    QCOMPARE(label("mIdLabel")->text(), QString("4"));
    QCOMPARE(label("mIdLabel")->size(), QSize(32, 32));
    QCOMPARE(label("mTypeLabel")->size(), QSize(96, 36));
    mTile->SetInputTypeStr(":/res/Image/HDMI.png");
    QVERIFY(!label("mTypeLabel")->pixmap(Qt::ReturnByValue).isNull());

    // The compact look hides the name, resolution and icon, and enlarges the connector label.
    // Switching back restores all of them.
    mTile->SetSimple(true);
    QVERIFY(label("mRenameLabel")->isHidden());
    QVERIFY(label("mResoLabel")->isHidden());
    QVERIFY(label("mTypeLabel")->isHidden());
    QCOMPARE(label("mPortLabel")->font().pointSize(), 12);
    QCOMPARE(label("mPortLabel")->font().weight(), 80);

    mTile->SetSimple(false);
    QVERIFY(!label("mRenameLabel")->isHidden());
    QVERIFY(!label("mResoLabel")->isHidden());
    QVERIFY(!label("mTypeLabel")->isHidden());
    QCOMPARE(label("mPortLabel")->font().pointSize(), 10);
}

void TstInputTile::signalText_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("rate");
    QTest::addColumn<bool>("interlaced");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("border");

    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    // A width or height of zero or less always gives "NO SIGNAL" with a red number border,
    // whatever the rate or interlace. Any other case gives green.
    QTest::newRow("no width") << 0 << 1080 << 60.0f << false << "NO SIGNAL" << red;
    QTest::newRow("no height") << 1920 << 0 << 60.0f << false << "NO SIGNAL" << red;
    QTest::newRow("negative") << -1 << -1 << 60.0f << true << "NO SIGNAL" << red;
    QTest::newRow("progressive") << 1920 << 1080 << 60.0f << false << "1920 X 1080 60Hz" << green;
    QTest::newRow("interlaced doubles the height, drops the width")
        << 1920 << 540 << 59.94f << true << "1080 i 59.94Hz" << green;
    QTest::newRow("six significant digits") << 1280 << 720 << 59.9401f << false << "1280 X 720 59.9401Hz" << green;
}

void TstInputTile::signalText()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, rate);
    QFETCH(bool, interlaced);
    QFETCH(QString, text);
    QFETCH(QColor, border);

    // The text goes to the resolution label and the signal colour to the number label's border.
    mTile->SetSignal(width, height, rate, interlaced);
    QCOMPARE(label("mResoLabel")->text(), text);
    QCOMPARE(look::border(label("mIdLabel")), border);
}

void TstInputTile::selectionAndEnabledLooks()
{
    mTile->SetSignal(1920, 1080, 60.0f, false);
    const QColor orange(239, 156, 0);
    const QColor normal(64, 64, 64);
    const QColor grey(128, 128, 128);
    QCOMPARE(look::background(frame()), normal);
    QCOMPARE(look::border(frame()), normal);

    mTile->SelectInputSrc(true);
    QCOMPARE(look::border(frame()), orange);
    mTile->SelectInputSrc(false);
    QCOMPARE(look::background(frame()), normal);
    QCOMPARE(look::border(frame()), normal);

    mTile->SelectInputSrc(true);
    mTile->SetInputEnable(false);
    QVERIFY(!mTile->isEnabled());
    QCOMPARE(look::background(frame()), grey);
    QCOMPARE(look::border(frame()), grey);
    QCOMPARE(look::background(label("mIdLabel")), grey);
    QCOMPARE(look::border(label("mIdLabel")), grey);
    QCOMPARE(look::border(label("mResoLabel")), grey);

    // Enabled again: the selection shows, the number label keeps what it had
    // until the signal is shown again.
    mTile->SetInputEnable(true);
    QCOMPARE(look::border(frame()), orange);
    QCOMPARE(look::border(label("mIdLabel")), grey);
    QCOMPARE(look::border(label("mResoLabel")), normal);
    mTile->SetSignal(1920, 1080, 60.0f, false);
    QCOMPARE(look::border(label("mIdLabel")), QColor(0, 255, 0));
}

void TstInputTile::clickEmitsOnce()
{
    // A click emits the tile's id, 3, not the shown number.
    QSignalSpy clicks(mTile.get(), &InputSrcComponent::SigClickInputSrcEvent);
    QTest::mouseClick(mTile.get(), Qt::LeftButton, Qt::NoModifier, frameCentre());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 3);

    // A second release without a press in between is no click.
    QTest::mouseRelease(mTile.get(), Qt::LeftButton, Qt::NoModifier, frameCentre());
    QCOMPARE(clicks.count(), 1);

    // Other buttons do not click.
    QTest::mouseClick(mTile.get(), Qt::RightButton, Qt::NoModifier, frameCentre());
    QCOMPARE(clicks.count(), 1);
}

void TstInputTile::pressOutsideFrameNeverClicks()
{
    QSignalSpy clicks(mTile.get(), &InputSrcComponent::SigClickInputSrcEvent);
    // (1, 1) lies outside the frame. A press there must not arm a click, even when the release
    // lands inside the frame.
    QVERIFY(!frame()->geometry().contains(QPoint(1, 1)));
    QTest::mousePress(mTile.get(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseRelease(mTile.get(), Qt::LeftButton, Qt::NoModifier, frameCentre());
    QCOMPARE(clicks.count(), 0);
}

void TstInputTile::compactTileDragsOncePerPress()
{
    mTile->SetSimple(true);
    QSignalSpy clicks(mTile.get(), &InputSrcComponent::SigClickInputSrcEvent);
    const QPoint start = frameCentre();
    const int far = QApplication::startDragDistance();

    QTest::mousePress(mTile.get(), Qt::LeftButton, Qt::NoModifier, start);
    // One pixel short of the start-drag distance makes no drag. Reaching the distance exactly
    // makes one.
    heldMove(start + QPoint(far - 1, 0));
    QCOMPARE(drags().size(), 0);
    heldMove(start + QPoint(far, 0));
    QCOMPARE(drags().size(), 1);
    // Later moves in the same press start no second drag.
    heldMove(start + QPoint(far + 20, 10));
    heldMove(start + QPoint(far + 40, 20));
    QCOMPARE(drags().size(), 1);

    QDrag* drag = drags().first();
    QCOMPARE(drag->pixmap().size(), QSize(40, 40));
    // The hot spot lies inside the 40 x 40 pixmap.
    QCOMPARE(drag->hotSpot(), QPoint(15, 30));
    QVERIFY(InputDragMimeData::IsFromInputTile(drag->mimeData()));
    // The INFO payload is compared byte for byte. draggedPayloadOpensLayer shows what the canvas
    // reads from it.
    QCOMPARE(drag->mimeData()->data("INFO"), QByteArray::fromHex("0300000005000000"));
    QCOMPARE(drag->supportedActions(), Qt::LinkAction);

    QTest::mouseRelease(mTile.get(), Qt::LeftButton, Qt::NoModifier, start);
    // A press that became a drag never emits a click on release.
    QCOMPARE(clicks.count(), 0);

    // The next press may drag again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mousePress(mTile.get(), Qt::LeftButton, Qt::NoModifier, start);
    heldMove(start + QPoint(0, far + 5));
    QCOMPARE(drags().size(), 1);
    QTest::mouseRelease(mTile.get(), Qt::LeftButton, Qt::NoModifier, start);
}

void TstInputTile::fullTileNeverDrags()
{
    QSignalSpy clicks(mTile.get(), &InputSrcComponent::SigClickInputSrcEvent);
    const QPoint start = frameCentre();
    QTest::mousePress(mTile.get(), Qt::LeftButton, Qt::NoModifier, start);
    // The moves go up to 100 pixels across, well past any start distance, yet the full tile starts
    // no drag.
    for (int i = 1; i <= 10; ++i)
        heldMove(start + QPoint(i * 10, i * 3));
    QCOMPARE(drags().size(), 0);
    // The press never turned into a drag, so the release is a click.
    QTest::mouseRelease(mTile.get(), Qt::LeftButton, Qt::NoModifier, start);
    QCOMPARE(clicks.count(), 1);
}

void TstInputTile::draggedPayloadOpensLayer()
{
    mTile->SetSimple(true);
    const QPoint start = frameCentre();
    QTest::mousePress(mTile.get(), Qt::LeftButton, Qt::NoModifier, start);
    // 40 pixels along x is expected to pass the start-drag distance, so one drag exists.
    heldMove(start + QPoint(40, 0));
    QCOMPARE(drags().size(), 1);
    const QMimeData* mime = drags().first()->mimeData();

    PaintCellCtrl canvas;
    // The events go straight to the canvas with the drag's own mime data, so no platform drag loop
    // is needed.
    QDragEnterEvent enter(QPoint(5, 5), Qt::LinkAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::LinkAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &drop);
    QVERIFY(drop.isAccepted());
    // The drop creates the first layer cell, carrying the id (3) and type (5) the tile was given
    // in init.
    QVERIFY(canvas.GetLayerCell(0));
    QCOMPARE(canvas.GetLayerCell(0)->mInputId, 3);
    QCOMPARE(canvas.GetLayerCell(0)->mInputType, 5);
    QTest::mouseRelease(mTile.get(), Qt::LeftButton, Qt::NoModifier, start);
}

void TstInputTile::renameFullTile()
{
    LogCapture log;
    QSignalSpy renamed(mTile.get(), &InputSrcComponent::SigRenameInputSrc);
    const QPoint onName = label("mRenameLabel")->geometry().translated(10, 10).center();
    QTest::mouseDClick(mTile.get(), Qt::LeftButton, Qt::NoModifier, onName);
    // One double click on the name logs exactly one line.
    QCOMPARE(log.count("mouseDoubleClickEvent IPSRCRENAMELABEL"), 1);

    auto* edit = mTile->findChild<QLineEdit*>("mRenameEdit");
    QVERIFY(edit);
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->text(), QString("Stage"));
    // The whole old name is selected, so typed text replaces it and does not append to it.
    QCOMPARE(edit->selectedText(), QString("Stage"));

    QTest::keyClicks(edit, "Camera 2");
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!edit->isVisible());
    QCOMPARE(renamed.count(), 1);
    // The rename signal carries the tile id and the new text, and the label takes the new text
    // too.
    QCOMPARE(renamed.at(0).at(0).toInt(), 3);
    QCOMPARE(renamed.at(0).at(1).toString(), QString("Camera 2"));
    QCOMPARE(label("mRenameLabel")->text(), QString("Camera 2"));
    QVERIFY(label("mRenameLabel")->isVisible());

    // The editor is made once and reused.
    QTest::mouseDClick(mTile.get(), Qt::LeftButton, Qt::NoModifier, onName);
    // The second double click finds the existing editor, filled with the current name.
    QCOMPARE(mTile->findChildren<QLineEdit*>().size(), 1);
    QCOMPARE(edit->text(), QString("Camera 2"));
}

// Names of a million characters made every click on the tiles slow: the
// editor takes no more than the bound, whether typed or pasted, and says so once.
void TstInputTile::renameHasALengthBound()
{
    LogCapture log;
    QSignalSpy renamed(mTile.get(), &InputSrcComponent::SigRenameInputSrc);
    const QPoint onName = label("mRenameLabel")->geometry().translated(10, 10).center();
    QTest::mouseDClick(mTile.get(), Qt::LeftButton, Qt::NoModifier, onName);
    auto* edit = mTile->findChild<QLineEdit*>("mRenameEdit");
    QVERIFY(edit);

    // This inserts N - 2 'p's plus "asted text", where N is kMaxInputNameLength. Only "as" still
    // fits, leaving exactly N characters.
    edit->insert(QString(kMaxInputNameLength - 2, 'p') + QStringLiteral("asted text")); // as a paste does
    QCOMPARE(edit->text(), QString(kMaxInputNameLength - 2, 'p') + QStringLiteral("as"));
    QTest::keyClicks(edit, "typed");
    // Typing at the bound adds nothing, and the warning is logged only once across both attempts.
    QCOMPARE(edit->text().size(), kMaxInputNameLength);
    QCOMPARE(log.countContaining(QStringLiteral("Input 4: a name has at most")), 1);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.at(0).at(1).toString(), QString(kMaxInputNameLength - 2, 'p') + QStringLiteral("as"));

    // A name within the bound says nothing.
    log.clear();
    QTest::mouseDClick(mTile.get(), Qt::LeftButton, Qt::NoModifier, onName);
    // The field still holds the long name from before, so it is cleared before typing.
    edit->clear();
    QTest::keyClicks(edit, "Stage left");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(renamed.count(), 2);
    QCOMPARE(renamed.at(1).at(1).toString(), QStringLiteral("Stage left"));
    QCOMPARE(log.countContaining(QStringLiteral("a name has at most")), 0);
}

void TstInputTile::compactTileHasNoRename()
{
    const QPoint onName = label("mRenameLabel")->geometry().translated(10, 10).center();
    mTile->SetSimple(true);
    // The compact tile opens no editor: no QLineEdit is ever created.
    QTest::mouseDClick(mTile.get(), Qt::LeftButton, Qt::NoModifier, onName);
    QVERIFY(!mTile->findChild<QLineEdit*>());
}

// A tile can be closed and destroyed while its rename field has the focus:
// the field loses the focus as the tile is torn down, and that must not reach
// the half-destroyed tile as a rename.
void TstInputTile::destroyedWhileRenaming()
{
    // The test takes ownership, so it can delete the tile itself while the field has the focus.
    auto* tile = mTile.release();
    tile->activateWindow();
    // The window must be active, or the field could not take the focus and lose it again on
    // deletion.
    QVERIFY(QTest::qWaitForWindowActive(tile));
    const QPoint nameCentre = tile->findChild<QLabel*>("mRenameLabel")->geometry().translated(10, 10).center();
    QTest::mouseDClick(tile, Qt::LeftButton, Qt::NoModifier, nameCentre);
    auto* edit = tile->findChild<QLineEdit*>("mRenameEdit");
    QVERIFY(edit);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, " half typed");

    // The spy is attached after typing, so only a rename caused by the deletion would be counted.
    QSignalSpy renamed(tile, &InputSrcComponent::SigRenameInputSrc);
    delete tile;
    QCOMPARE(renamed.count(), 0);
}

QTEST_MAIN(TstInputTile)
#include "tst_input_tile.moc"
