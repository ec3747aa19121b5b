// The SAVE/LOAD page on its own (with a hub of its own and a simulated
// control panel): what each control sends (read from the hub's send ring),
// the questions it asks, how the device's preset report and global settings
// show, and the lamps of the panel's preset keys.

#include "BoxAnswer.h"
#include "FakeClock.h"
#include "FakeUsbPanel.h"
#include "GlobalFunc.h"
#include "KovResources.h"
#include "MiddleHandler.h"
#include "MsgBoxDriver.h"
#include "PageHub.h"
#include "PanelLamps.h"
#include "PresetDlg.h"
#include "TestSupport.h"
#include "UsbKeyCtrl.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// "0802:00 04 00": command and the first payload bytes of each queued frame.
QStringList sent(const MiddleHandler& hub)
{
    return pagehub::commandTexts(hub, 3);
}

// Preset report byte: valid, disable, PGM/PVW, AUX (2 bits each).
quint8 flagByte(int valid, int disable, int pgm, int aux)
{
    return quint8((valid << 6) | (disable << 4) | (pgm << 2) | aux);
}

} // namespace

class TestPresetPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KovInitResources(); }
    void init();
    void cleanup();
    void startsEmpty();
    void saveAsksThenSends_data();
    void saveAsksThenSends();
    void saveNotShownStored_data();
    void saveNotShownStored();
    void loadButtonSendsItsIndex();
    void clearAndClearAll();
    void pickStaysWithItsProcessor_data();
    void pickStaysWithItsProcessor();
    void includeOptions();
    void presetReportShowsMarksButtonsAndContents();
    void contentsLabelsLieInTheirPresetsCells_data();
    void contentsLabelsLieInTheirPresetsCells();
    void presetLamps();
    void presetKeys_data();
    void presetKeys();
    void globalSettingsReport();

private:
    QPushButton* button(const char* name) const { return _page->findChild<QPushButton*>(name); }
    // Writes the record's preset flags as the report would and raises the signal.
    void report(const QVector<quint8>& bytes);

    std::shared_ptr<FakeUsbPanel> _panel;
    FakeClock _clock;
    std::unique_ptr<MiddleHandler> _hub;
    std::unique_ptr<PresetDlg> _page;
};

void TestPresetPage::init()
{
    std::memset(UsbKeyCtrl, 0, sizeof UsbKeyCtrl);
    _panel = std::make_shared<FakeUsbPanel>();
    _hub = std::make_unique<MiddleHandler>(nullptr, &_clock, false);
    _hub->SetUsbBackend(_panel);
    QVERIFY(_hub->OpenUsb(0x080A, 0x96FF));
    _page = std::make_unique<PresetDlg>(nullptr, _hub.get());
    _page->resize(1200, 700);
    _page->show();
    QVERIFY(QTest::qWaitForWindowExposed(_page.get()));
    bMOnLine = true;
}

void TestPresetPage::cleanup()
{
    bMOnLine = false;
    _page.reset();
    _hub->CloseUsb();
    _hub.reset();
}

void TestPresetPage::report(const QVector<quint8>& bytes)
{
    MachineData* d = _hub->GetCurrentMachineData();
    for (int i = 0; i < kPresetCount; ++i) {
        const quint8 b = bytes.value(i, 0);
        d->PresetFlag[i].B_Valid = (b >> 6) & 3;
        d->PresetFlag[i].B_Disable = (b >> 4) & 3;
        d->PresetFlag[i].B_HasPgmPvw = (b >> 2) & 3;
        d->PresetFlag[i].B_HasAux = b & 3;
    }
    emit _hub->SigUiRefreshPresetValid();
}

void TestPresetPage::startsEmpty()
{
    QCOMPARE(_page->objectName(), QStringLiteral("PresetDlg"));
    QCOMPARE(_page->findChild<QGroupBox*>("groupBox")->title(), QStringLiteral("Load Preset"));
    QCOMPARE(_page->findChild<QGroupBox*>("groupBox_2")->title(), QStringLiteral("Save Preset"));
    for (int i = 0; i < kPresetCount; ++i) {
        QCOMPARE(_page->loadButton(i)->objectName(), QString::number(i));
        QCOMPARE(_page->loadButton(i)->text(), QString::number(i + 1));
        QVERIFY(!_page->loadButton(i)->isEnabled());
        QVERIFY(_page->saveButton(i)->isEnabled());
        QCOMPARE(_page->saveButton(i)->objectName(), QString::number(i));
        QVERIFY(!_page->storedMark(i)->isChecked());
        QVERIFY(!_page->storedMark(i)->isEnabled());
        QVERIFY(_page->contentsLabel(i)->text().isEmpty());
    }
    QVERIFY(button("pushButton")->isChecked());   // Preview
    QVERIFY(!button("pushButton_2")->isChecked()); // Program
    QVERIFY(button("pushButton_7")->isChecked());  // PGM/PVW
    QVERIFY(button("pushButton_8")->isChecked());  // AUX
    QVERIFY(!button("pushButton_5")->isChecked()); // No Include AUX
    QVERIFY(!button("pushButton_6")->isChecked()); // Include AUX
    QCOMPARE(_page->findChild<QLabel*>("label")->text(), QStringLiteral("Preset Srouce"));
    QVERIFY(_hub->queuedFrames().isEmpty());
    QVERIFY(_panel->outTransfers().isEmpty()); // no lamp before the first report
}

void TestPresetPage::saveAsksThenSends_data()
{
    QTest::addColumn<bool>("program");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<bool>("marked");

    QTest::newRow("preset 5 from Program") << true << true << int(QDialogButtonBox::Ok)
                                           << QStringList{"0802:00 04 00"} << true;
    QTest::newRow("preset 5 from Preview") << false << true << int(QDialogButtonBox::Ok)
                                           << QStringList{"0802:00 04 01"} << true;
    QTest::newRow("cancelled") << true << true << int(QDialogButtonBox::Cancel) << QStringList{} << false;
    // Nothing can go out: no preset may look stored.
    QTest::newRow("off line") << true << false << int(QDialogButtonBox::Ok) << QStringList{} << false;
}

void TestPresetPage::saveAsksThenSends()
{
    QFETCH(bool, program);
    QFETCH(bool, online);
    QFETCH(int, answer);
    QFETCH(QStringList, frames);
    QFETCH(bool, marked);

    bMOnLine = online;
    QTest::mouseClick(button(program ? "pushButton_2" : "pushButton"), Qt::LeftButton);
    QCOMPARE(int(_hub->GetCurrentMachineData()->B_SavePresetFrom), program ? 0 : 1);
    QVERIFY(_hub->queuedFrames().isEmpty()); // the source alone sends nothing

    BoxAnswer box{QDialogButtonBox::StandardButton(answer)};
    QTest::mouseClick(_page->saveButton(4), Qt::LeftButton);
    QCOMPARE(box.questions().size(), 1);
    QVERIFY2(box.questions()[0].contains("Save Preset?"), qPrintable(box.questions()[0]));
    QVERIFY(box.questions()[0].contains("Tips"));
    QCOMPARE(sent(*_hub), frames);
    // Stored once the device acknowledged the save, ahead of its report.
    QVERIFY(!_page->loadButton(4)->isEnabled());
    QVERIFY(!_page->storedMark(4)->isChecked());
    QCOMPARE(pagehub::acknowledgeNext(*_hub), !frames.isEmpty());
    QCOMPARE(_page->loadButton(4)->isEnabled(), marked);
    QCOMPARE(_page->storedMark(4)->isChecked(), marked);
    // The record and the lamps wait for the device's report.
    QCOMPARE(int(_hub->GetCurrentMachineData()->PresetFlag[4].B_Valid), 0);
    QVERIFY(_panel->outTransfers().isEmpty());
}

void TestPresetPage::saveNotShownStored_data()
{
    // A save that goes out but that the device never acknowledges is told,
    // and claims nothing; one acknowledged after another processor was
    // selected shows nothing on that processor's page.
    QTest::addColumn<bool>("givenUp"); // else: acknowledged after another selection
    QTest::newRow("never acknowledged") << true;
    QTest::newRow("acknowledged once another processor is selected") << false;
}

void TestPresetPage::saveNotShownStored()
{
    QFETCH(bool, givenUp);
    {
        BoxAnswer box(QDialogButtonBox::Ok);
        QTest::mouseClick(_page->saveButton(6), Qt::LeftButton);
    }
    QCOMPARE(sent(*_hub), QStringList{"0802:00 06 01"});
    LogCapture log;
    if (givenUp) {
        pagehub::giveUp(*_hub, _clock);
    } else {
        pagehub::addDevice(*_hub);
        _hub->SelectMachine(pagehub::kDeviceIp);
        QVERIFY(pagehub::acknowledgeNext(*_hub));
    }
    QVERIFY(!_page->loadButton(6)->isEnabled());
    QVERIFY(!_page->storedMark(6)->isChecked());
    QCOMPARE(boxes::countShowing(QStringLiteral("The device did not confirm saving preset 7.")), givenUp ? 1 : 0);
    QCOMPARE(log.countContaining(QStringLiteral("given up without an acknowledgement")), givenUp ? 1 : 0);
    boxes::closeAll();
}

void TestPresetPage::loadButtonSendsItsIndex()
{
    report({flagByte(1, 0, 1, 0), 0, flagByte(3, 0, 0, 0)});
    QVERIFY(_page->loadButton(0)->isEnabled());
    QVERIFY(!_page->loadButton(1)->isEnabled());
    QTest::mouseClick(_page->loadButton(2), Qt::LeftButton);
    QVERIFY(_page->loadButton(2)->isChecked());
    // Clicking the checked button loads again and keeps it checked.
    QTest::mouseClick(_page->loadButton(2), Qt::LeftButton);
    QVERIFY(_page->loadButton(2)->isChecked());
    QTest::mouseClick(_page->loadButton(0), Qt::LeftButton);
    QVERIFY(!_page->loadButton(2)->isChecked());
    // A disabled button sends nothing.
    QTest::mouseClick(_page->loadButton(1), Qt::LeftButton);
    QCOMPARE(sent(*_hub), (QStringList{"0802:01 02 55", "0802:01 02 55", "0802:01 00 55"}));
}

void TestPresetPage::clearAndClearAll()
{
    report({flagByte(1, 0, 1, 1), flagByte(1, 0, 1, 1)});
    {
        // No load button checked: asked, but nothing is sent.
        BoxAnswer box(QDialogButtonBox::Ok);
        QTest::mouseClick(button("pushButton_4"), Qt::LeftButton);
        QCOMPARE(box.questions().size(), 1);
        QVERIFY(box.questions()[0].contains("Clear The Preset?"));
        QVERIFY(_hub->queuedFrames().isEmpty());
    }
    QTest::mouseClick(_page->loadButton(1), Qt::LeftButton);
    {
        BoxAnswer box(QDialogButtonBox::Cancel);
        QTest::mouseClick(button("pushButton_4"), Qt::LeftButton);
        QTest::mouseClick(button("pushButton_3"), Qt::LeftButton);
        QCOMPARE(box.questions().size(), 2);
        QVERIFY(box.questions()[1].contains("Clear All Presets?"));
    }
    QCOMPARE(sent(*_hub), QStringList{"0802:01 01 55"});
    {
        BoxAnswer box(QDialogButtonBox::Ok);
        QTest::mouseClick(button("pushButton_4"), Qt::LeftButton);
        QTest::mouseClick(button("pushButton_3"), Qt::LeftButton);
    }
    QCOMPARE(sent(*_hub), (QStringList{"0802:01 01 55", "0802:02 01 55", "0802:03 55 55"}));
    QVERIFY(!_page->loadButton(1)->isEnabled());
    QVERIFY(!_page->loadButton(1)->isChecked());
    QCOMPARE(int(_hub->GetCurrentMachineData()->PresetFlag[1].B_Valid), 0);
    // The mark and the contents wait for the device's report.
    QVERIFY(_page->storedMark(1)->isChecked());
    QVERIFY(!_page->contentsLabel(1)->text().isEmpty());
    QCOMPARE(int(_hub->GetCurrentMachineData()->PresetFlag[0].B_Valid), 1);
}

// Two processors, A and B. Preset 11 is picked (loaded) on A, then B is
// selected: nothing is picked there, whatever B holds under that number,
// and "Clear Preset" (answered Ok) clears only a preset picked on B.
void TestPresetPage::pickStaysWithItsProcessor_data()
{
    QTest::addColumn<QVector<quint8>>("presetsOfB");
    QTest::addColumn<int>("pickOnB"); // load button clicked on B before the clear (-1 none)
    QTest::addColumn<int>("keyOnB");  // preset key pressed on B before the clear (0 none)
    QTest::addColumn<QStringList>("toB");

    QVector<quint8> emptyAt11(kPresetCount, flagByte(1, 0, 1, 0));
    emptyAt11[10] = 0;
    const QVector<quint8> storedAt11(kPresetCount, flagByte(1, 0, 1, 0));
    QTest::newRow("B without preset 11: nothing cleared") << emptyAt11 << -1 << 0 << QStringList{};
    QTest::newRow("B with its own preset 11: nothing cleared") << storedAt11 << -1 << 0 << QStringList{};
    QTest::newRow("B's preset 11 picked on B: cleared")
        << storedAt11 << 10 << 0 << QStringList{"0802:01 0a 55", "0802:02 0a 55"};
    QTest::newRow("B's preset 3 picked on B: preset 3 cleared")
        << storedAt11 << 2 << 0 << QStringList{"0802:01 02 55", "0802:02 02 55"};
    // The panel's key makes an empty slot current (its lamp says so) but the
    // page shows no preset picked: nothing to clear.
    QTest::newRow("key 23 on B without preset 11: nothing cleared")
        << emptyAt11 << -1 << 23 << QStringList{};
}

void TestPresetPage::pickStaysWithItsProcessor()
{
    QFETCH(QVector<quint8>, presetsOfB);
    QFETCH(int, pickOnB);
    QFETCH(int, keyOnB);
    QFETCH(QStringList, toB);

    const QString a = QStringLiteral("127.0.9.1");
    const QString b = QStringLiteral("127.0.9.2");
    pagehub::addDevice(*_hub, a);
    pagehub::addDevice(*_hub, b);
    const auto framesTo = [&](const QString& ip) {
        QStringList out;
        for (const pagehub::Sent& s : pagehub::sent(*_hub))
            if (s.ip == ip)
                out << QStringLiteral("%1:%2 %3 %4")
                           .arg(s.cmd, 4, 16, QLatin1Char('0'))
                           .arg(s.p[0], 2, 16, QLatin1Char('0'))
                           .arg(s.p[1], 2, 16, QLatin1Char('0'))
                           .arg(s.p[2], 2, 16, QLatin1Char('0'));
        return out;
    };

    _hub->SelectMachine(a);
    report(QVector<quint8>(kPresetCount, flagByte(1, 0, 1, 0)));
    QTest::mouseClick(_page->loadButton(10), Qt::LeftButton);
    QVERIFY(_page->loadButton(10)->isChecked());
    QCOMPARE(framesTo(a), QStringList{"0802:01 0a 55"});

    report(QVector<quint8>(kPresetCount, flagByte(1, 0, 1, 0)));
    const UsbKeyCtrlData& lamp = UsbKeyCtrl[PresetDlg::kFirstPresetKey + 10];
    QCOMPARE(int(lamp.B_KeyColorB), 2); // the key of the current preset

    _hub->SelectMachine(b);
    for (int i = 0; i < kPresetCount; ++i)
        QVERIFY2(!_page->loadButton(i)->isChecked(), qPrintable(QString::number(i + 1)));
    QVERIFY(lamp.B_KeyColorA != 2 && lamp.B_KeyColorB != 2); // no key shows it current
    report(presetsOfB);
    if (pickOnB >= 0)
        QTest::mouseClick(_page->loadButton(pickOnB), Qt::LeftButton);
    if (keyOnB)
        _page->loadPreset(keyOnB);
    {
        BoxAnswer box(QDialogButtonBox::Ok);
        QTest::mouseClick(button("pushButton_4"), Qt::LeftButton);
        QCOMPARE(box.questions().size(), 1);
    }
    QCOMPARE(framesTo(b), toB);
    QCOMPARE(framesTo(a), QStringList{"0802:01 0a 55"});
    // A's preset 11 is as it was.
    QCOMPARE(int(_hub->FindTheMachineData(a)->PresetFlag[10].B_Valid), 1);

    // Back on A: nothing picked there either.
    _hub->SelectMachine(a);
    for (int i = 0; i < kPresetCount; ++i)
        QVERIFY(!_page->loadButton(i)->isChecked());
}

void TestPresetPage::includeOptions()
{
    MachineData* d = _hub->GetCurrentMachineData();
    d->B_SaveIncludePgmPvw = 1;
    d->B_SaveIncludeAux = 1;
    QTest::mouseClick(button("pushButton_6"), Qt::LeftButton); // Include AUX
    QCOMPARE(int(d->B_IncludeAux), 1);
    QTest::mouseClick(button("pushButton_5"), Qt::LeftButton); // No Include AUX
    QCOMPARE(int(d->B_IncludeAux), 0);
    QVERIFY(!button("pushButton_6")->isChecked());
    // PGM/PVW off while AUX is on: sent with PGM/PVW 0.
    QTest::mouseClick(button("pushButton_7"), Qt::LeftButton);
    QVERIFY(!button("pushButton_7")->isChecked());
    // AUX off as well: it stays on, and is sent again unchanged.
    QTest::mouseClick(button("pushButton_8"), Qt::LeftButton);
    QVERIFY(button("pushButton_8")->isChecked());
    QTest::mouseClick(button("pushButton_7"), Qt::LeftButton);
    QVERIFY(button("pushButton_7")->isChecked());
    // AUX off while PGM/PVW is on, then PGM/PVW off as well: PGM/PVW stays on.
    QTest::mouseClick(button("pushButton_8"), Qt::LeftButton);
    QVERIFY(!button("pushButton_8")->isChecked());
    QTest::mouseClick(button("pushButton_7"), Qt::LeftButton);
    QVERIFY(button("pushButton_7")->isChecked());
    QCOMPARE(int(d->B_SaveIncludePgmPvw), 1);
    QCOMPARE(sent(*_hub), (QStringList{"081c:01 01 01", "081c:00 01 01", "081c:00 00 01", "081c:00 00 01",
                                       "081c:00 01 01", "081c:00 01 00", "081c:00 01 00"}));
}

void TestPresetPage::presetReportShowsMarksButtonsAndContents()
{
    report({flagByte(3, 0, 1, 1), flagByte(1, 2, 1, 0), flagByte(1, 0, 0, 1), flagByte(2, 0, 0, 0),
            flagByte(0, 0, 1, 1)});
    struct Want {
        bool mark, enabled;
        const char* contents;
    } const want[] = {
        {true, true, "PGM/PVW \nAUX"},
        {true, false, "PGM/PVW \n"}, // stored but not allowed to load
        {true, true, "AUX"},
        {true, true, ""}, // neither include flag
        {false, false, ""},
    };
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(_page->storedMark(i)->isChecked(), want[i].mark);
        QCOMPARE(_page->loadButton(i)->isEnabled(), want[i].enabled);
        QCOMPARE(_page->contentsLabel(i)->text(), QString::fromLatin1(want[i].contents));
    }
    // A later report clears preset 1: its mark, button and contents follow.
    report({0, flagByte(1, 2, 1, 0)});
    QVERIFY(!_page->storedMark(0)->isChecked());
    QVERIFY(!_page->loadButton(0)->isEnabled());
    QCOMPARE(_page->contentsLabel(0)->text(), QString());
    QVERIFY(_hub->queuedFrames().isEmpty());
}

void TestPresetPage::contentsLabelsLieInTheirPresetsCells_data()
{
    // The page as the tab of the smallest and of the usual window shows it.
    QTest::addColumn<QSize>("size");
    QTest::newRow("1366 x 700 window") << QSize(1056, 665);
    QTest::newRow("1600 x 900 window") << QSize(1290, 865);
}

void TestPresetPage::contentsLabelsLieInTheirPresetsCells()
{
    QFETCH(QSize, size);
    // Every preset stored, with the longest contents and with each kind.
    QVector<quint8> bytes;
    for (int i = 0; i < kPresetCount; ++i)
        bytes << (i % 3 == 0 ? flagByte(1, 0, 1, 1) : i % 3 == 1 ? flagByte(1, 0, 1, 0) : flagByte(1, 0, 0, 1));
    report(bytes);
    _page->resize(size);
    QTest::qWait(20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    // The separators as drawn: a column (or row) of the load group that is
    // orange across the whole height (or width) of a row (or column) of labels.
    const QImage shot = _page->grab().toImage();
    const QRgb orange = qRgb(239, 156, 0);
    auto inPage = [&](const QWidget* w) { return QRect(w->mapTo(_page.get(), QPoint()), w->size()); };
    const QRect group = inPage(_page->findChild<QGroupBox*>("groupBox"));
    auto orangeColumn = [&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            if (shot.pixel(x, y) != orange)
                return false;
        return true;
    };
    auto orangeRow = [&](int y, int left, int right) {
        for (int x = left; x <= right; ++x)
            if (shot.pixel(x, y) != orange)
                return false;
        return true;
    };
    for (int r = 0; r < kPresetCount / 5; ++r) {
        const QRect first = inPage(_page->contentsLabel(5 * r));
        // Vertical separators across this row of labels, left to right.
        QVector<int> lines; // the first column of each line
        for (int x = group.left() + 3; x < group.right() - 3; ++x)
            if (orangeColumn(x, first.top(), first.bottom() - 1) && !orangeColumn(x - 1, first.top(), first.bottom() - 1))
                lines << x;
        QCOMPARE(lines.size(), 4);
        for (int c = 0; c < 5; ++c) {
            const int i = 5 * r + c;
            QLabel* label = _page->contentsLabel(i);
            const QRect at = inPage(label);
            const int left = c == 0 ? group.left() + 2 : lines[c - 1] + 2;
            const int right = c == 4 ? group.right() - 2 : lines[c] - 1;
            QVERIFY2(at.left() > left && at.right() < right,
                     qPrintable(QStringLiteral("preset %1: label %2..%3, its cell %4..%5")
                                    .arg(i + 1).arg(at.left()).arg(at.right()).arg(left).arg(right)));
            QVERIFY2(label->sizeHint().width() <= at.width() && label->sizeHint().height() <= at.height(),
                     qPrintable(QStringLiteral("preset %1: \"%2\" is cut").arg(i + 1).arg(label->text())));
            // Between the row line above (or the buttons) and its own row line below.
            QVERIFY(at.top() > inPage(_page->loadButton(i)).bottom());
            // (The row line begins a little right of the first label's left edge.)
            const int lineLeft = at.left() + 8;
            QVERIFY2(orangeRow(at.bottom(), lineLeft, at.right()) || orangeRow(at.bottom() + 1, lineLeft, at.right()),
                     qPrintable(QStringLiteral("preset %1: no row line under its label").arg(i + 1)));
            QVERIFY(!orangeRow(at.bottom() - 2, lineLeft, at.right()));
        }
    }
}

void TestPresetPage::presetLamps()
{
    // Preset 1 stored and current, preset 2 stored but locked, the rest empty.
    report({flagByte(1, 0, 1, 0), flagByte(1, 1, 0, 0)});
    _panel->clearOut();
    QTest::mouseClick(_page->loadButton(0), Qt::LeftButton);
    report({flagByte(1, 0, 1, 0), flagByte(1, 1, 0, 0)});
    // Key 13 (A0 B2: current), key 14 (A0 B1: locked), keys 15..32 (A1 B0).
    QCOMPARE(lamps::describe(lamps::panelFrames(*_panel)),
             QStringList{"B7=0060 B6=0080ffff01 BA=0080ffff01 B9=0040 BB=0020"});
    for (int k = 13; k <= 32; ++k)
        QCOMPARE(int(UsbKeyCtrl[k].B_KeyMode), 0);
}

void TestPresetPage::presetKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("checked"); // load button checked afterwards (-1 none)
    QTest::addColumn<QString>("lamps");

    QTest::newRow("key 13: preset 1") << 13 << QStringList{"0802:01 00 55"} << 0
                                      << "B7=0020 B6=00c0ffff01 BA=00c0ffff01 BB=0020";
    QTest::newRow("key 32: preset 20, not stored: nothing sent, still current")
        << 32 << QStringList{} << 19 << "B6=00e0ffff BA=00c0ffff01 B9=0020 B8=0000000001";
    QTest::newRow("key 12: ignored") << 12 << QStringList{} << -1 << QString();
    QTest::newRow("key 33: ignored") << 33 << QStringList{} << -1 << QString();
}

void TestPresetPage::presetKeys()
{
    QFETCH(int, key);
    QFETCH(QStringList, frames);
    QFETCH(int, checked);
    QFETCH(QString, lamps);

    report({flagByte(1, 0, 1, 0)}); // only preset 1 stored
    _panel->clearOut();
    _page->loadPreset(key);
    QCOMPARE(sent(*_hub), frames);
    for (int i = 0; i < kPresetCount; ++i)
        QCOMPARE(_page->loadButton(i)->isChecked(), i == checked);
    QCOMPARE(lamps::describe(lamps::panelFrames(*_panel)), lamps.isNull() ? QStringList{} : QStringList{lamps});
}

void TestPresetPage::globalSettingsReport()
{
    MachineData* d = _hub->GetCurrentMachineData();
    d->B_SavePresetFrom = 0;
    d->B_IncludeAux = 1;
    d->B_SaveIncludePgmPvw = 0;
    d->B_SaveIncludeAux = 1;
    emit _hub->SigUIRefreshAllCfg();
    QVERIFY(button("pushButton_2")->isChecked());
    QVERIFY(!button("pushButton")->isChecked());
    QVERIFY(button("pushButton_6")->isChecked());
    QVERIFY(!button("pushButton_7")->isChecked());
    QVERIFY(button("pushButton_8")->isChecked());
    // Values outside the choices leave the pairs as they are.
    d->B_SavePresetFrom = 2;
    d->B_IncludeAux = 7;
    emit _hub->SigUIRefreshAllCfg();
    QVERIFY(button("pushButton_2")->isChecked());
    QVERIFY(button("pushButton_6")->isChecked());
    QVERIFY(_hub->queuedFrames().isEmpty());
}

QTEST_MAIN(TestPresetPage)
#include "tst_preset_page.moc"
