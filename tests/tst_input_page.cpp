// The INPUT page and the side input list on the offscreen platform with a
// hub of their own: both layouts, the tiles following the device's signal
// reports (and nothing else), selection by click and by a canvas cell,
// renaming, the EDID tab per connector and the RGB range buttons with the
// bytes they send.

#define QTEST_QPA_MOUSE_HANDLING

#include "EdidDlg.h"
#include "ImageCrop.h"
#include "InputSrcComponent.h"
#include "KOV_InputSetDlg.h"
#include "KOV_InputSrcDlg.h"
#include "KovResources.h"
#include "PageHub.h"
#include "SimFrame.h"
#include "SimState.h"
#include "TestSupport.h"
#include "WidgetLook.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

using pagehub::Sent;

namespace {

// Reads a tile's label by object name; the tests tell each part of a tile apart only by these
// names.
QString labelText(InputSrcComponent* tile, const char* name)
{
    return tile->findChild<QLabel*>(name)->text();
}

// The type icon counts as shown when mTypeLabel holds a non-null pixmap. An enabled tile with a
// signal has one; a "NONE" tile has none.
bool hasIcon(InputSrcComponent* tile)
{
    return !tile->findChild<QLabel*>("mTypeLabel")->pixmap(Qt::ReturnByValue).isNull();
}

// Selection is read from the frame's border colour. Orange (239, 156, 0) is the selected look, the
// same colour the tile's own looks test expects after SelectInputSrc(true).
bool isSelected(InputSrcComponent* tile)
{
    return look::border(tile->findChild<QFrame*>("InputSrcFrame")) == QColor(239, 156, 0);
}

void click(InputSrcComponent* tile)
{
    // The frame's geometry is used as a point on the tile, so the click lands inside the frame,
    // where a press can become a click.
    const QPoint centre = tile->findChild<QFrame*>("InputSrcFrame")->geometry().center();
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, centre);
}

} // namespace

// init and cleanup give each test a fresh hub and a fresh pair of pages, so no selection, name or
// sent frame carries over from one test to the next.
class TstInputPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startShowsNoSignalAnywhere();
    void layouts();
    void signalReports_data();
    void signalReports();
    void reportOutsideTheSlotsIsIgnored();
    void clickSelectsPerPage();
    void cellClickSelectsQuietly();
    void renameKeepsTheNameAndSendsNothing();
    void edidTabFollowsTheConnector_data();
    void edidTabFollowsTheConnector();
    void rgbRange_data();
    void rgbRange();
    void rgbRangeFollowsInputAndReport();
    void uiRefreshAll();
    void languageChange();

private:
    // The machine record that both pages read. Tests write to it directly to set up names, port
    // types, crop values and ranges before they select or refresh.
    MachineData* record() const { return _hub->GetCurrentMachineData(); }
    KOV_InputSetDlg* panel() const { return _grid->GetInputSetDlg(); }
    QPushButton* rangeButton(const char* name) const
    {
        // The range buttons are searched only inside the panel's direct-child "groupBox". The
        // image crop and EDID views have their own "pushButton_2", and a search of the whole panel
        // could return one of those instead.
        return panel()->findChild<QGroupBox*>("groupBox", Qt::FindDirectChildrenOnly)->findChild<QPushButton*>(name);
    }
    void signalReport(int slot, const std::function<void(sim::SimInput&)>& edit);

    pagehub::Hub _hub;
    // Owns both pages. The hub is a separate member because the pages hold only its raw pointer.
    std::unique_ptr<QWidget> _host;
    KOV_InputSrcDlg* _grid = nullptr;
    KOV_InputSrcDlg* _list = nullptr;
};

void TstInputPage::initTestCase()
{
    KovInitResources();
}

void TstInputPage::init()
{
    // Both pages share one hub, so one device report reaches both of them. The grid takes ten
    // parts of the row and the list takes one part at a fixed width.
    _hub = pagehub::makeHub();
    _host = std::make_unique<QWidget>();
    auto* row = new QHBoxLayout(_host.get());
    _grid = new KOV_InputSrcDlg(_host.get(), _hub.get());
    _grid->SetInputLayout(INPUT_LAYOUT_GRID);
    _list = new KOV_InputSrcDlg(_host.get(), _hub.get());
    _list->SetInputLayout(INPUT_LAYOUT_LIST);
    _list->setFixedWidth(KOV_InputSrcDlg::kListWidth);
    row->addWidget(_grid, 10);
    row->addWidget(_list, 1);
    _host->resize(1280, 1000);
    // The window is shown and exposed before any test runs, so the geometry checks in layouts
    // compare real, laid-out positions.
    _host->show();
    QVERIFY(QTest::qWaitForWindowExposed(_host.get()));
}

void TstInputPage::cleanup()
{
    // The host goes first. Its pages hold the raw hub pointer and must be gone before the hub is
    // destroyed.
    _host.reset();
    _hub.reset();
}

void TstInputPage::signalReport(int slot, const std::function<void(sim::SimInput&)>& edit)
{
    // Each report starts from a default SimState, and the callback changes only this slot's input.
    // A report therefore describes the slot from scratch: one that sets only exists = 0 also sends
    // default resolution fields.
    sim::SimState s;
    edit(s.inputs[slot]);
    pagehub::report(*_hub, sim::kRepInputSignal, s.inputSignalReport(slot));
}

void TstInputPage::startShowsNoSignalAnywhere()
{
    // In a fresh hub the slots show four HDMI, then four DP, then four SDI connectors. A slot with
    // no name shows its connector on the rename label too.
    const QStringList connectors = {"HDMI", "HDMI", "HDMI", "HDMI", "DP", "DP", "DP", "DP", "SDI", "SDI", "SDI", "SDI"};
    for (KOV_InputSrcDlg* page : {_grid, _list}) {
        for (int i = 0; i < KOV_InputSrcDlg::kTileCount; ++i) {
            InputSrcComponent* tile = page->Tile(i);
            QCOMPARE(labelText(tile, "mIdLabel"), QString::number(i + 1));
            QCOMPARE(labelText(tile, "mResoLabel"), QStringLiteral("NO SIGNAL"));
            QCOMPARE(labelText(tile, "mPortLabel"), connectors[i]);
            QCOMPARE(labelText(tile, "mRenameLabel"), connectors[i]);
            // At start only the first tile is selected, on the grid and on the list alike.
            QCOMPARE(isSelected(tile), i == 0);
        }
    }
    // Building and showing the pages sends nothing to the device.
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TstInputPage::layouts()
{
    // The INPUT tab: full tiles in three rows of four, the settings panel below.
    QVERIFY(panel()->isVisible());
    QCOMPARE(panel()->maximumHeight(), 256);
    QVERIFY(!_grid->Tile(0)->findChild<QLabel*>("mResoLabel")->isHidden());
    QCOMPARE(_grid->Tile(0)->minimumSize(), QSize(240, 135));
    // Tiles 5 and 6 share a top edge. Tile 4 sits below tile 3 and to its left, so a row ends
    // after every fourth tile.
    QCOMPARE(_grid->Tile(5)->geometry().top(), _grid->Tile(6)->geometry().top());
    QVERIFY(_grid->Tile(4)->geometry().top() > _grid->Tile(3)->geometry().top());
    QVERIFY(_grid->Tile(4)->geometry().left() < _grid->Tile(3)->geometry().left());
    // The panel starts below the bottom of the last tile.
    QVERIFY(panel()->geometry().top() > _grid->Tile(11)->geometry().bottom());
    auto* tabs = panel()->GetTabWidget();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Image Crop"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("EDID"));
    QCOMPARE(rangeButton("pushButton")->text(), QStringLiteral("Auto"));
    QCOMPARE(rangeButton("pushButton_2")->text(), QStringLiteral("0-255"));
    QCOMPARE(rangeButton("pushButton_3")->text(), QStringLiteral("16-235"));

    // The side list: one column of compact tiles; its panel exists but stays hidden.
    QCOMPARE(_list->width(), 140);
    QVERIFY(!_list->GetInputSetDlg()->isVisible());
    for (int i = 0; i < KOV_InputSrcDlg::kTileCount; ++i) {
        QVERIFY(_list->Tile(i)->findChild<QLabel*>("mResoLabel")->isHidden());
        QVERIFY(_list->Tile(i)->height() >= 72);
        if (i)
            QVERIFY(_list->Tile(i)->geometry().top() > _list->Tile(i - 1)->geometry().top());
    }

    // Any other layout arranges nothing.
    KOV_InputSrcDlg other(nullptr, _hub.get());
    // 7 is not one of the named layouts, so no layout is installed on the page.
    other.SetInputLayout(INPUT_LAYOUT(7));
    QVERIFY(!other.layout());
}

void TstInputPage::signalReports_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("exists");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("interlace");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reso");
    QTest::addColumn<QString>("connector");
    QTest::addColumn<QString>("shownName");

    // The first seven columns fill one slot's SimInput and its stored name. The last three are
    // what both pages must then show.
    QTest::newRow("HDMI 1920 x 1080 60") << 0 << 0 << 1 << 1920 << 1080 << 60 << 0 << "" << "1920 X 1080 60Hz"
                                         << "HDMI" << "HDMI";
    // An interlaced report gives the field height. 540 is shown as 1080 i, with no width.
    QTest::newRow("interlaced doubles the field height") << 1 << 1 << 1 << 1920 << 540 << 60 << 1 << ""
                                                         << "1080 i 60Hz" << "HDMI" << "HDMI";
    QTest::newRow("a named DP input shows its name") << 5 << 17 << 1 << 3840 << 2160 << 30 << 0 << "Stage"
                                                     << "3840 X 2160 30Hz" << "DP" << "Stage";
    QTest::newRow("SDI port on slot 2") << 2 << 9 << 1 << 1280 << 720 << 50 << 0 << "" << "1280 X 720 50Hz"
                                        << "SDI" << "SDI";
    // With exists = 0 the stored name "Cam" is not shown. Both the connector label and the name
    // label say "NONE", and the tile is disabled.
    QTest::newRow("no signal") << 7 << 7 << 0 << 1920 << 1080 << 60 << 0 << "Cam" << "NO SIGNAL" << "NONE"
                               << "NONE";
}

void TstInputPage::signalReports()
{
    QFETCH(int, slot);
    QFETCH(int, port);
    QFETCH(int, exists);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, fps);
    QFETCH(int, interlace);
    QFETCH(QString, name);
    QFETCH(QString, reso);
    QFETCH(QString, connector);
    QFETCH(QString, shownName);

    // The name is stored before the report, because the tile reads it only when that report
    // refreshes the tile.
    record()->InputPortCfg[slot].InputRename = name;
    signalReport(slot, [&](sim::SimInput& in) {
        in.portType = uint8_t(port);
        in.exists = uint8_t(exists);
        in.signalHact = uint16_t(width);
        in.signalVact = uint16_t(height);
        in.fps = uint8_t(fps);
        in.interlace = uint8_t(interlace);
    });
    // Both pages show the report.
    for (KOV_InputSrcDlg* page : {_grid, _list}) {
        InputSrcComponent* tile = page->Tile(slot);
        QCOMPARE(labelText(tile, "mResoLabel"), reso);
        QCOMPARE(labelText(tile, "mPortLabel"), connector);
        QCOMPARE(labelText(tile, "mRenameLabel"), shownName);
        QCOMPARE(hasIcon(tile), exists != 0);
        QCOMPARE(tile->isEnabled(), exists != 0);
    }
    // The other tiles are untouched.
    QCOMPARE(labelText(_grid->Tile(slot == 0 ? 11 : 0), "mResoLabel"), QStringLiteral("NO SIGNAL"));
    QVERIFY(pagehub::sent(*_hub).isEmpty());

    // The signal goes: the tile says so.
    if (exists) {
        // The report replaces the earlier one. Only exists is cleared, so the tile goes back to
        // "NO SIGNAL" and "NONE" and is disabled.
        signalReport(slot, [&](sim::SimInput& in) { in.exists = 0; });
        QCOMPARE(labelText(_grid->Tile(slot), "mResoLabel"), QStringLiteral("NO SIGNAL"));
        QCOMPARE(labelText(_grid->Tile(slot), "mRenameLabel"), QStringLiteral("NONE"));
        QVERIFY(!_grid->Tile(slot)->isEnabled());
    }
}

void TstInputPage::reportOutsideTheSlotsIsIgnored()
{
    // 12 and -1 lie just past each end of the twelve slots. Neither may change any tile.
    _grid->On_SigUIRefreshInputSignal(12);
    _grid->On_SigUIRefreshInputSignal(-1);
    for (int i = 0; i < KOV_InputSrcDlg::kTileCount; ++i)
        QCOMPARE(labelText(_grid->Tile(i), "mResoLabel"), QStringLiteral("NO SIGNAL"));
}

void TstInputPage::clickSelectsPerPage()
{
    QSignalSpy gridClicks(_grid, &KOV_InputSrcDlg::SigClickInputSrc);
    QSignalSpy listClicks(_list, &KOV_InputSrcDlg::SigClickInputSrc);
    // A crop value is seeded for input 6, so the panel's crop field reading "123" proves the click
    // loaded input 6's values and not only its id.
    record()->InputCropCfg[6].W_CropHs = 123;

    click(_grid->Tile(6));
    QCOMPARE(gridClicks.count(), 1);
    // The signal carries the clicked tile's index.
    QCOMPARE(gridClicks[0][0].toInt(), 6);
    QVERIFY(isSelected(_grid->Tile(6)));
    QVERIFY(!isSelected(_grid->Tile(0)));
    QCOMPARE(panel()->inputId(), 6);
    QCOMPARE(panel()->GetImageCrop()->InputId(), 6);
    QCOMPARE(panel()->GetEdidDlg()->InputId(), 6);
    QCOMPARE(panel()->GetImageCrop()->findChild<QLineEdit*>("lineEdit")->text(), QStringLiteral("123"));

    // The side list keeps its own selection.
    QVERIFY(isSelected(_list->Tile(0)));
    click(_list->Tile(9));
    QCOMPARE(listClicks.count(), 1);
    QCOMPARE(listClicks[0][0].toInt(), 9);
    QVERIFY(isSelected(_list->Tile(9)));
    QCOMPARE(_list->GetInputSetDlg()->inputId(), 9);
    // A click on the list changes neither the grid's selection nor its signal count.
    QVERIFY(isSelected(_grid->Tile(6)));
    QCOMPARE(gridClicks.count(), 1);
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TstInputPage::cellClickSelectsQuietly()
{
    QSignalSpy listClicks(_list, &KOV_InputSrcDlg::SigClickInputSrc);
    // A canvas cell selects tile 3 on the list but emits no SigClickInputSrc, and the panel stays
    // on input 0.
    _list->On_SigClickCellEvent(3, 14);
    QVERIFY(isSelected(_list->Tile(3)));
    QVERIFY(!isSelected(_list->Tile(0)));
    QCOMPARE(listClicks.count(), 0);
    QCOMPARE(_list->GetInputSetDlg()->inputId(), 0); // the panel does not follow
    _list->On_SigClickCellEvent(40, 0);              // no such input: nothing changes
    QVERIFY(isSelected(_list->Tile(3)));
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TstInputPage::renameKeepsTheNameAndSendsNothing()
{
    // Tile 4 is given a live DP signal first, because a tile with no signal is disabled and a
    // disabled widget gets no mouse events.
    signalReport(4, [](sim::SimInput& in) {
        in.portType = 4;
        in.exists = 1;
        in.signalHact = 1920;
        in.signalVact = 1080;
        in.fps = 60;
    });
    InputSrcComponent* tile = _grid->Tile(4);
    const QPoint onName = tile->findChild<QLabel*>("mRenameLabel")->geometry().translated(10, 10).center();
    QTest::mouseDClick(tile, Qt::LeftButton, Qt::NoModifier, onName);
    auto* edit = tile->findChild<QLineEdit*>("mRenameEdit");
    QVERIFY(edit && edit->isVisible());
    QTest::keyClicks(edit, "Camera 2");
    QTest::keyClick(edit, Qt::Key_Return);
    // The new name is written straight into the record and is not sent to the device.
    QCOMPARE(record()->InputPortCfg[4].InputRename, QStringLiteral("Camera 2"));
    QVERIFY(pagehub::sent(*_hub).isEmpty());

    // The side list shows the name at its next refresh of that tile.
    QCOMPARE(labelText(_list->Tile(4), "mRenameLabel"), QStringLiteral("DP"));
    // The same report again is what makes the list reread the stored name.
    signalReport(4, [](sim::SimInput& in) {
        in.portType = 4;
        in.exists = 1;
        in.signalHact = 1920;
        in.signalVact = 1080;
        in.fps = 60;
    });
    QCOMPARE(labelText(_list->Tile(4), "mRenameLabel"), QStringLiteral("Camera 2"));

    // An empty name shows the connector again after the next refresh.
    QTest::mouseDClick(tile, Qt::LeftButton, Qt::NoModifier, onName);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(record()->InputPortCfg[4].InputRename.isEmpty());
    // Only a refresh turns an empty stored name back into the connector text.
    _grid->On_SigUIRefreshInputSignal(4);
    QCOMPARE(labelText(tile, "mRenameLabel"), QStringLiteral("DP"));
}

void TstInputPage::edidTabFollowsTheConnector_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("edid");

    // By the row names, HDMI and DP ports keep the EDID tab and SDI ports lose it, up to port 19.
    QTest::newRow("HDMI 1") << 0 << true;
    QTest::newRow("DP 4") << 7 << true;
    QTest::newRow("SDI 1") << 8 << false;
    QTest::newRow("SDI 4") << 11 << false;
    QTest::newRow("HDMI 5") << 12 << true;
    QTest::newRow("DP 8") << 19 << true;
}

void TstInputPage::edidTabFollowsTheConnector()
{
    QFETCH(int, port);
    QFETCH(bool, edid);

    QTabWidget* tabs = panel()->GetTabWidget();
    // The port type is set before the click, because the panel reads it when the input is
    // selected.
    record()->InputPortCfg[3].DW_PortType = quint32(port);
    // EDID is made the current tab first. When the new port has no EDID, the panel must switch to
    // the crop tab.
    tabs->setCurrentIndex(KOV_InputSetDlg::kTabEdid);
    click(_grid->Tile(3));
    QCOMPARE(tabs->isTabEnabled(KOV_InputSetDlg::kTabEdid), edid);
    QCOMPARE(panel()->GetEdidDlg()->isEnabled(), edid);
    QCOMPARE(tabs->currentIndex(), edid ? int(KOV_InputSetDlg::kTabEdid) : int(KOV_InputSetDlg::kTabCrop));

    // A port without a connector leaves the tab as it was.
    record()->InputPortCfg[10].DW_PortType = 25;
    click(_grid->Tile(10));
    QCOMPARE(tabs->isTabEnabled(KOV_InputSetDlg::kTabEdid), edid);
}

void TstInputPage::rgbRange_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("byte");   // payload byte of the slot's pair
    QTest::addColumn<int>("packed"); // with slot's partner at 2 ("0-255")

    QTest::newRow("slot 0 16-235") << 0 << "pushButton_3" << 1 << 19 << 0x12;
    QTest::newRow("slot 1 Auto") << 1 << "pushButton" << 0 << 19 << 0x20;
    QTest::newRow("slot 11 0-255") << 11 << "pushButton_2" << 2 << 24 << 0x22;
}

void TstInputPage::rgbRange()
{
    QFETCH(int, slot);
    QFETCH(QString, button);
    QFETCH(int, value);
    QFETCH(int, byte);
    QFETCH(int, packed);

    // The slot shares a payload byte with its neighbour: 0 with 1, and 11 with 10.
    const int partner = slot ^ 1;
    record()->B_InputColorRange[partner] = 2;
    // 5 matches no button, so a checked button afterwards can only come from the click.
    record()->B_InputColorRange[slot] = 5; // no button shows this
    click(_grid->Tile(slot));
    QTest::mouseClick(rangeButton(qPrintable(button)), Qt::LeftButton);
    QCOMPARE(int(record()->B_InputColorRange[slot]), value);
    QVERIFY(rangeButton(qPrintable(button))->isChecked());
    const QVector<Sent> frames = pagehub::sent(*_hub, sim::kCmdSetInputRgbRange);
    QCOMPARE(frames.size(), 1);
    // In the rows, the byte is 19 + slot / 2 (slot 11 gives 24). The even slot's range is in the
    // high nibble and the odd slot's in the low nibble. Slot 0 at 1 with partner 2 gives 0x12;
    // slot 1 at 0 with partner 2 gives 0x20.
    QCOMPARE(int(frames[0].p[byte]), packed);
    // Bytes 19 to 24 hold the twelve slots two per byte. Every pair other than this one is sent as
    // zero.
    for (int k = 19; k <= 24; ++k)
        if (k != byte)
            QCOMPARE(int(frames[0].p[k]), 0);
    QCOMPARE(int(frames[0].p[0]), 0x55);
    QCOMPARE(frames[0].ip, pagehub::kDeviceIp);
}

void TstInputPage::rgbRangeFollowsInputAndReport()
{
    // From the rgbRange rows, 0 is Auto, 1 is 16-235 and 2 is 0-255. 9 matches no button.
    record()->B_InputColorRange[2] = 1;
    record()->B_InputColorRange[3] = 2;
    record()->B_InputColorRange[4] = 9;
    click(_grid->Tile(2));
    QVERIFY(rangeButton("pushButton_3")->isChecked());
    click(_grid->Tile(3));
    QVERIFY(rangeButton("pushButton_2")->isChecked());
    click(_grid->Tile(4)); // a value no button shows: they stay as they were
    QVERIFY(rangeButton("pushButton_2")->isChecked());

    // The whole-state report shows the device's range for the current input.
    click(_grid->Tile(0));
    sim::SimState s;
    s.global.inputColorRange[0] = 1;
    pagehub::report(*_hub, sim::kRepGlobal, s.globalReport());
    QVERIFY(rangeButton("pushButton_3")->isChecked());
    QVERIFY(!rangeButton("pushButton")->isChecked());
    // Receiving reports sends nothing back.
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TstInputPage::uiRefreshAll()
{
    // Tile 7 is selected first, so the reset to tile 0 after UiRefreshAll can be seen.
    click(_grid->Tile(7));
    record()->InputPortCfg[2].B_InputPortExist = 1;
    record()->InputPortCfg[2].DW_PortType = 16;
    record()->InputPortCfg[2].InputRename = "Lectern";
    record()->InputPortCfg[3].B_InputPortExist = 1;
    record()->InputPortCfg[3].DW_PortType = 9;
    // Slot 5 has a name but no signal, so the refresh leaves its default "DP" label.
    record()->InputPortCfg[5].InputRename = "Unplugged"; // no signal: left as shown
    // UiRefreshAll rereads every slot from the record. It also moves the selection and the panel
    // back to input 0.
    _grid->UiRefreshAll();
    QVERIFY(isSelected(_grid->Tile(0)));
    QVERIFY(!isSelected(_grid->Tile(7)));
    QCOMPARE(panel()->inputId(), 0);
    QCOMPARE(labelText(_grid->Tile(2), "mRenameLabel"), QStringLiteral("Lectern"));
    QCOMPARE(labelText(_grid->Tile(3), "mRenameLabel"), QStringLiteral("SDI"));
    QCOMPARE(labelText(_grid->Tile(5), "mRenameLabel"), QStringLiteral("DP"));
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TstInputPage::languageChange()
{
    QTranslator chinese;
    // The translation file is loaded from a Language folder beside the test binary. Without it the
    // test stops here.
    QVERIFY(chinese.load(QCoreApplication::applicationDirPath() + "/Language/KOV_417_ChineseTrad.qm"));
    QCoreApplication::installTranslator(&chinese);
    QCoreApplication::processEvents(); // the language change reaches the widgets as events
    QTabWidget* tabs = panel()->GetTabWidget();
    QCOMPARE(tabs->tabText(0), QStringLiteral("影像裁切"));
    QCOMPARE(rangeButton("pushButton")->text(), QStringLiteral("自動"));
    QCOMPARE(panel()->GetImageCrop()->findChild<QPushButton*>("pushButton_2")->text(), QStringLiteral("符合輸入"));
    QCOMPARE(panel()->GetEdidDlg()->findChild<QPushButton*>("pushButton_2")->text(), QStringLiteral("套用"));
    // Removing the translator sends another language change, and after the events run the widgets
    // show English again.
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::processEvents();
    QCOMPARE(tabs->tabText(0), QStringLiteral("Image Crop"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("EDID"));
}

QTEST_MAIN(TstInputPage)
#include "tst_input_page.moc"
