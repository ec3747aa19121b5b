// Shared input, layer, resolution and address functions.

#include "GlobalFunc.h"
#include "MiddleHandler.h"
#include "TableTranslator.h"

#include <QtTest>

namespace {

// Builds a fresh record and applies ApplyMachineDefaults to it. Each test then edits its own copy
// and never the record the hub hands out.
MachineData defaultRecord()
{
    MachineData data;
    ApplyMachineDefaults(&data);
    return data;
}

} // namespace

class tst_shared_functions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void getPrev_data();
    void getPrev();

    void portNames_data();
    void portNames();
    void inputPortStr_data();
    void inputPortStr();
    void layerStr_data();
    void layerStr();

    void inputIndexAndType();
    void defaultInputsShowTheirConnectors();
    void hubFormsReadTheSelectedRecord();

    void resoTableRows_data();
    void resoTableRows();
    void customResoNameIsTranslated();
    void calcRestrictRc_data();
    void calcRestrictRc();
    void adjustNomalResilution_data();
    void adjustNomalResilution();

    void splitIpString_data();
    void splitIpString();
    void localMachineIp_data();
    void localMachineIp();
    void localMachineIpFromThisPc();
    void netmaskFromEntries();
    void netmaskOfLoopback();
    void strHexToI_data();
    void strHexToI();
};

void tst_shared_functions::initTestCase()
{
    // Process-wide state starts empty; the table is filled by the output
    // resolution dialog, here by hand.
    QVERIFY(!bMOnLine);
    QVERIFY(ExLocalIPStr.isEmpty());
    for (const ResoData& row : mResoData) {
        QCOMPARE(row.Id, 0);
        QCOMPARE(row.Hact, 0);
        QCOMPARE(row.Vact, 0);
        QCOMPARE(row.Fps, 0.0f);
        QVERIFY(row.Name.isEmpty());
    }
    // FillResoTable must run before resoTableRows and calcRestrictRc read mResoData. The checks
    // above prove the table started all zero, so every value the later rows see comes from this
    // call.
    FillResoTable();
}

// Only a mode of 0 gives bank 1; 1, 7 and -1 all give bank 0, so GetPrev is not a plain 1 - mode.
void tst_shared_functions::getPrev_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("bank");
    QTest::newRow("device shows 0") << 0 << 1;
    QTest::newRow("device shows 1") << 1 << 0;
    QTest::newRow("any other value") << 7 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void tst_shared_functions::getPrev()
{
    QFETCH(int, mode);
    QFETCH(int, bank);
    QCOMPARE(GetPrev(mode), bank);
}

// Each known port maps to a connector name and its resource icon, and EDID is reported for the
// HDMI and DP rows but not for SDI. Values with no connector (20, 32, all ones) give empty strings
// and no EDID.
void tst_shared_functions::portNames_data()
{
    QTest::addColumn<quint32>("port");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("edid");
    const QString hdmi = QStringLiteral(":/res/Image/HDMI.png");
    const QString dp = QStringLiteral(":/res/Image/DP.png");
    const QString sdi = QStringLiteral(":/res/Image/SDI.png");
    QTest::newRow("HDMI 1") << quint32(INPUT_HDMI_1) << "HDMI" << hdmi << true;
    QTest::newRow("HDMI 4") << quint32(INPUT_HDMI_4) << "HDMI" << hdmi << true;
    QTest::newRow("DP 1") << quint32(INPUT_DP_1) << "DP" << dp << true;
    QTest::newRow("DP 4") << quint32(INPUT_DP_4) << "DP" << dp << true;
    QTest::newRow("SDI 1") << quint32(INPUT_SDI_1) << "SDI" << sdi << false;
    QTest::newRow("SDI 2") << quint32(INPUT_SDI_2) << "SDI" << sdi << false;
    QTest::newRow("SDI 4") << quint32(INPUT_SDI_4) << "SDI" << sdi << false;
    QTest::newRow("HDMI 5") << quint32(INPUT_HDMI_5) << "HDMI" << hdmi << true;
    QTest::newRow("HDMI 6") << quint32(INPUT_HDMI_6) << "HDMI" << hdmi << true;
    QTest::newRow("HDMI 8") << quint32(INPUT_HDMI_8) << "HDMI" << hdmi << true;
    QTest::newRow("DP 5") << quint32(INPUT_DP_5) << "DP" << dp << true;
    QTest::newRow("DP 6") << quint32(INPUT_DP_6) << "DP" << dp << true;
    QTest::newRow("DP 8") << quint32(INPUT_DP_8) << "DP" << dp << true;
    QTest::newRow("20 has no connector") << 20u << QString() << QString() << false;
    QTest::newRow("32 has no connector") << 32u << QString() << QString() << false;
    QTest::newRow("all ones") << 0xFFFFFFFFu << QString() << QString() << false;
}

void tst_shared_functions::portNames()
{
    QFETCH(quint32, port);
    QFETCH(QString, name);
    QFETCH(QString, icon);
    QFETCH(bool, edid);
    // The raw number is cast to the enum, so values outside the declared ports reach the functions
    // unchanged.
    const auto p = static_cast<ALL_BOARDS_INPUT_PORT>(port);
    QCOMPARE(GetInputSrcStr(p), name);
    QCOMPARE(GetInputTypeStr(p), icon);
    QCOMPARE(PortHasEdid(p), edid);
}

// Slot n is shown one-based, so slot 0 gives "Input 1" and slot 11 gives "Input 12". The text
// after the colon is the connector name of the port number (8 is SDI, 5 and 19 are DP), and it is
// empty for port 25, which has no connector.
void tst_shared_functions::inputPortStr_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<quint32>("port");
    QTest::addColumn<QString>("text");
    QTest::newRow("first slot, SDI") << 0 << 8u << "Input 1:SDI";
    QTest::newRow("third slot, DP") << 2 << 5u << "Input 3:DP";
    QTest::newRow("last slot, DP 8") << 11 << 19u << "Input 12:DP";
    QTest::newRow("no connector") << 2 << 25u << "Input 3:";
}

void tst_shared_functions::inputPortStr()
{
    QFETCH(int, n);
    QFETCH(quint32, port);
    QFETCH(QString, text);
    QCOMPARE(GetInputPortStr(n, static_cast<ALL_BOARDS_INPUT_PORT>(port)), text);
}

// GetLayerStr appends to the prefix already in the string: the layer number plus one, a colon and
// a space, then the same "Input n:connector" text. For example, layer 3, input 9, port 10 gives
// "AUX 4: Input 10:SDI".
void tst_shared_functions::layerStr_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("caption");
    QTest::newRow("layer 2, HDMI") << "Layer" << 1 << 0 << 0 << "Layer 2: Input 1:HDMI";
    QTest::newRow("AUX 4, SDI") << "AUX" << 3 << 9 << 10 << "AUX 4: Input 10:SDI";
    QTest::newRow("no connector") << "Layer" << 0 << 0 << 20 << "Layer 1: Input 1:";
    QTest::newRow("negative port") << "Layer" << 0 << 0 << -1 << "Layer 1: Input 1:";
    // The prefix is taken as text, never as a format.
    QTest::newRow("prefix with markers") << "L%1%s" << 0 << 1 << 4 << "L%1%s 1: Input 2:DP";
    QTest::newRow("translated prefix") << "图层" << 2 << 0 << 16 << "图层 3: Input 1:DP";
    QTest::newRow("empty prefix") << "" << 0 << 0 << 0 << " 1: Input 1:HDMI";
}

void tst_shared_functions::layerStr()
{
    QFETCH(QString, prefix);
    QFETCH(int, layer);
    QFETCH(int, input);
    QFETCH(int, port);
    QFETCH(QString, caption);
    // The prefix goes in through the out parameter, so the caller's text is kept and extended
    // rather than replaced.
    QString text = prefix;
    GetLayerStr(layer, input, port, text);
    QCOMPARE(text, caption);
}

void tst_shared_functions::inputIndexAndType()
{
    // GetInputIndex returns the slot whose port type equals the given port, and 0 when no slot
    // holds it. In the default record ports 5 and 11 are found at their own slot, and 15 is held
    // by none.
    MachineData data = defaultRecord();
    QCOMPARE(GetInputIndex(5, data), 5);
    QCOMPARE(GetInputIndex(11, data), 11);
    QCOMPARE(GetInputIndex(15, data), 0); // not held by any slot
    QCOMPARE(GetInputIndex(-1, data), 0);

    // Remapped slots: the first slot holding the port wins.
    data.InputPortCfg[0].DW_PortType = 9;
    data.InputPortCfg[3].DW_PortType = 15;
    data.InputPortCfg[7].DW_PortType = 15;
    QCOMPARE(GetInputIndex(15, data), 3);
    // After the remap, port 9 sits in slot 0 and port 3 is held by no slot, yet both give 0. A
    // result of 0 alone therefore does not tell a match in slot 0 from no match.
    QCOMPARE(GetInputIndex(9, data), 0);
    QCOMPARE(GetInputIndex(3, data), 0);

    // GetInputTypeEnum reads the other way, from slot to the port type it holds: 15 for the
    // remapped slot 3, and 11 for the untouched slot 11.
    QCOMPARE(GetInputTypeEnum(3, data), 15);
    QCOMPARE(GetInputTypeEnum(11, data), 11);
    // Slots outside 0..11 read slot 0.
    QCOMPARE(GetInputTypeEnum(12, data), 9);
    QCOMPARE(GetInputTypeEnum(1000, data), 9);
    QCOMPARE(GetInputTypeEnum(-1, data), 9);
}

void tst_shared_functions::defaultInputsShowTheirConnectors()
{
    // A device that has not answered yet shows HDMI 1..4, DP 1..4, SDI 1..4.
    const MachineData data = defaultRecord();
    // Twelve names, one per slot in slot order, matching the four HDMI, four DP and four SDI
    // inputs of the defaults.
    const char* const expected[kInputSlotCount] = {"HDMI", "HDMI", "HDMI", "HDMI", "DP", "DP",
                                                   "DP",   "DP",   "SDI",  "SDI",  "SDI", "SDI"};
    for (int slot = 0; slot < kInputSlotCount; ++slot) {
        // Each slot is turned first into its port type and then into a connector name, so both
        // lookups are checked together.
        const auto port = static_cast<ALL_BOARDS_INPUT_PORT>(GetInputTypeEnum(slot, data));
        QCOMPARE(GetInputSrcStr(port), QString::fromLatin1(expected[slot]));
    }
}

void tst_shared_functions::hubFormsReadTheSelectedRecord()
{
    // Without a selected device the hub hands out its default record.
    MachineData* current = MiddleHandler::getInstance()->GetCurrentMachineData();
    QVERIFY(current);
    // The hub's record is process-wide, so a copy is taken here and written back at the end;
    // otherwise these edits would carry into later tests.
    const MachineData saved = *current;

    current->InputPortCfg[2].DW_PortType = 17;
    current->InputPortCfg[5].DW_PortType = 2;
    current->ResoCfg[0].DW_ResoId = 30;
    // The overloads without a record argument read the hub's current record. Slot 2 now holds 17,
    // and port 2 is found in slot 5, not in slot 2.
    QCOMPARE(GetInputTypeEnum(2), 17);
    QCOMPARE(GetInputIndex(17), 2);
    QCOMPARE(GetInputIndex(2), 5);
    // An id of 30 is past the table, so CalcRestrictRc falls back to row 0 (1920x1080) and writes
    // 0 back into the shared record, as the next line checks.
    QCOMPARE(CalcRestrictRc(0), QRect(0, 0, 1920, 1080));
    QCOMPARE(current->ResoCfg[0].DW_ResoId, 0u);

    *current = saved;
}

// Rows 0..13 are the fixed standard modes, each with Id equal to its row. Rows 14..17 stay all
// zero with empty names. Row 18 is the custom entry, which starts at 1920 x 1080 60Hz.
void tst_shared_functions::resoTableRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("hact");
    QTest::addColumn<int>("vact");
    QTest::addColumn<float>("fps");
    QTest::addColumn<QString>("name");
    // addRow formats the tag like printf, giving tags "row 0" to "row 18".
    auto add = [](int row, int hact, int vact, float fps, const char* name) {
        QTest::addRow("row %d", row) << row << hact << vact << fps << QString::fromLatin1(name);
    };
    add(0, 1920, 1080, 60.0f, "1920 x 1080 60Hz");
    add(1, 1920, 1080, 59.94f, "1920 x 1080 59.94Hz");
    add(2, 1920, 1080, 50.0f, "1920 x 1080 50Hz");
    add(3, 1920, 1200, 60.0f, "1920 x 1200 60Hz");
    add(4, 3840, 1080, 60.0f, "3840 x 1080 60Hz");
    add(5, 3840, 1280, 60.0f, "3840 x 1280 60Hz");
    add(6, 3840, 2160, 30.0f, "3840 x 2160 30Hz");
    add(7, 4096, 2160, 30.0f, "4096 x 2160 30Hz");
    add(8, 1920, 2160, 60.0f, "1920 x 2160 60Hz");
    add(9, 3840, 2160, 60.0f, "3840 x 2160 60Hz");
    add(10, 4096, 2160, 60.0f, "4096 x 2160 60Hz");
    add(11, 3840, 2400, 60.0f, "3840 x 2400 60Hz");
    add(12, 3840, 2160, 50.0f, "3840 x 2160 50Hz");
    add(13, 4096, 2160, 50.0f, "4096 x 2160 50Hz");
    for (int row = 14; row <= 17; ++row)
        add(row, 0, 0, 0.0f, "");
    add(18, 1920, 1080, 60.0f, "Custom Reso.");
}

void tst_shared_functions::resoTableRows()
{
    QFETCH(int, row);
    QFETCH(int, hact);
    QFETCH(int, vact);
    QFETCH(float, fps);
    QFETCH(QString, name);
    const ResoData& r = mResoData[row];
    // The zeroed rows keep Id 0, so they cannot be told from row 0 by Id alone; every other row
    // carries its own index.
    QCOMPARE(r.Id, row >= 14 && row <= 17 ? 0 : row);
    QCOMPARE(r.Hact, hact);
    QCOMPARE(r.Vact, vact);
    QCOMPARE(r.Fps, fps);
    QCOMPARE(r.Name, name);
}

void tst_shared_functions::customResoNameIsTranslated()
{
    // One known text, so the table's use of the translation context shows.
    TableTranslator translator({{"OutputResoDlg", "Custom Reso.", QStringLiteral("自定义分辨率")}});
    QCoreApplication::installTranslator(&translator);
    // The table is refilled after installing the translator, because the custom name is looked up
    // when FillResoTable runs.
    FillResoTable();
    QCOMPARE(mResoData[kCustomResoId].Name, QStringLiteral("自定义分辨率"));
    QCOMPARE(mResoData[0].Name, QStringLiteral("1920 x 1080 60Hz")); // standard names stay
    QCoreApplication::removeTranslator(&translator);

    // Refilling after removal brings back the source text and leaves the table as initTestCase
    // left it for the tests that follow.
    FillResoTable();
    QCOMPARE(mResoData[kCustomResoId].Name, QStringLiteral("Custom Reso."));
}

// The rectangle spans the output mode from the origin; QRect(0, 0, 1920, 1080) and QRect(QPoint(0,
// 0), QPoint(1919, 1079)) are the same rectangle in two forms. Rows 14..17 and a custom row
// without a size give an empty rectangle. Ids past row 18 are repaired to 0 in the record, so for
// id 19 the custom 1280x720 is ignored and 1920x1080 is used.
void tst_shared_functions::calcRestrictRc_data()
{
    QTest::addColumn<quint32>("resoId");
    QTest::addColumn<int>("hact");
    QTest::addColumn<int>("vact");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<quint32>("resoIdAfter");
    // With the bottom-right one left of and above the top-left, width and height are both 0.
    const QRect empty(QPoint(0, 0), QPoint(-1, -1));
    QTest::newRow("row 0") << 0u << 0 << 0 << QRect(0, 0, 1920, 1080) << 0u;
    QTest::newRow("row 9") << 9u << 0 << 0 << QRect(QPoint(0, 0), QPoint(3839, 2159)) << 9u;
    QTest::newRow("row 13") << 13u << 0 << 0 << QRect(QPoint(0, 0), QPoint(4095, 2159)) << 13u;
    QTest::newRow("row 14 is empty") << 14u << 0 << 0 << empty << 14u;
    QTest::newRow("row 17 is empty") << 17u << 0 << 0 << empty << 17u;
    // The custom row takes its size from W_Hact and W_Vact: 1280x720 ends at x 1279 and y 719.
    QTest::newRow("custom 1280x720") << 18u << 1280 << 720 << QRect(QPoint(0, 0), QPoint(1279, 719)) << 18u;
    QTest::newRow("custom without size") << 18u << 0 << 0 << empty << 18u;
    QTest::newRow("row 19 is repaired") << 19u << 1280 << 720 << QRect(0, 0, 1920, 1080) << 0u;
    QTest::newRow("row 25 is repaired") << 25u << 0 << 0 << QRect(QPoint(0, 0), QPoint(1919, 1079)) << 0u;
    QTest::newRow("huge id is repaired") << 0xFFFFFFFFu << 0 << 0 << QRect(0, 0, 1920, 1080) << 0u;
}

void tst_shared_functions::calcRestrictRc()
{
    QFETCH(quint32, resoId);
    QFETCH(int, hact);
    QFETCH(int, vact);
    QFETCH(QRect, rect);
    QFETCH(quint32, resoIdAfter);
    MachineData data = defaultRecord();
    data.ResoCfg[0].DW_ResoId = resoId;
    data.ResoCfg[0].W_Hact = quint16(hact);
    data.ResoCfg[0].W_Vact = quint16(vact);
    // Only the program output counts, whatever the layer.
    data.ResoCfg[2].DW_ResoId = 10;
    // Layers 0 and 3 must give the same rectangle. The repaired id must also hold on the second
    // pass, when the record is already fixed.
    for (int layer : {0, 3}) {
        QCOMPARE(CalcRestrictRc(layer, data), rect);
        QCOMPARE(data.ResoCfg[0].DW_ResoId, resoIdAfter);
    }
    // The id 10 of the other output is untouched, so any repair changes only ResoCfg[0].
    QCOMPARE(data.ResoCfg[2].DW_ResoId, 10u);
}

void tst_shared_functions::adjustNomalResilution_data()
{
    QTest::addColumn<int>("hact");
    QTest::addColumn<int>("vact");
    QTest::addColumn<int>("htotal");
    QTest::addColumn<int>("vtotal");
    // Each vertical total is the active height plus 18 (768 + 18 = 786, 1 + 18 = 19). Each
    // horizontal total is a multiple of 8 (2128 = 266 × 8, 1568 = 196 × 8, 1488 = 186 × 8). Sync
    // and back porch stay fixed whatever the size.
    QTest::newRow("1366 x 768") << 1366 << 768 << 1568 << 786;
    QTest::newRow("1920 x 1080") << 1920 << 1080 << 2128 << 1098;
    QTest::newRow("1287 x 1") << 1287 << 1 << 1488 << 19;
}

void tst_shared_functions::adjustNomalResilution()
{
    QFETCH(int, hact);
    QFETCH(int, vact);
    QFETCH(int, htotal);
    QFETCH(int, vtotal);
    // Every output starts at -1, so one the function leaves unwritten fails its check.
    int ht = -1, hs = -1, hb = -1, vt = -1, vs = -1, vb = -1;
    ::adjustNomalResilution(hact, vact, ht, hs, hb, vt, vs, vb);
    QCOMPARE(ht, htotal);
    QCOMPARE(hs, 16);
    QCOMPARE(hb, 128);
    QCOMPARE(vt, vtotal);
    QCOMPARE(vs, 6);
    QCOMPARE(vb, 6);
}

// Missing parts repeat the last part found ("10.7" gives 10, 7, 7, 7), and text with no dot fills
// all four. Anything past the third dot stays in the fourth part ("4.5"), and empty parts between
// dots stay empty strings.
void tst_shared_functions::splitIpString_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("full address") << "192.168.1.20" << QStringList{"192", "168", "1", "20"};
    QTest::newRow("one dot missing") << "10.0.1" << QStringList{"10", "0", "1", "1"};
    QTest::newRow("two dots missing") << "10.7" << QStringList{"10", "7", "7", "7"};
    QTest::newRow("no dot") << "abc" << QStringList{"abc", "abc", "abc", "abc"};
    QTest::newRow("empty") << "" << QStringList{"", "", "", ""};
    QTest::newRow("extra dot") << "1.2.3.4.5" << QStringList{"1", "2", "3", "4.5"};
    QTest::newRow("empty parts") << "1..3." << QStringList{"1", "", "3", ""};
}

void tst_shared_functions::splitIpString()
{
    QFETCH(QString, ip);
    QFETCH(QStringList, parts);
    // Every slot starts as "x", so each one the function writes is seen to change.
    QString out[4] = {"x", "x", "x", "x"};
    SplitIpString(ip, out);
    QCOMPARE(QStringList({out[0], out[1], out[2], out[3]}), parts);
    // A null output array must be accepted; the call passes if it returns.
    SplitIpString(ip, nullptr); // ignored
}

void tst_shared_functions::localMachineIp_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QStringList>("appended");
    QTest::newRow("loopback only") << QStringList{"127.0.0.1", "::1"} << QStringList{"127.0.0.1"};
    QTest::newRow("no address") << QStringList() << QStringList{"127.0.0.1"};
    QTest::newRow("in platform order")
        << QStringList{"127.0.0.1", "192.168.1.5", "::1", "fe80::1", "0.0.0.0", "10.0.0.2"}
        << QStringList{"192.168.1.5", "10.0.0.2"};
}

void tst_shared_functions::localMachineIp()
{
    QFETCH(QStringList, addresses);
    QFETCH(QStringList, appended);
    QList<QHostAddress> hosts;
    for (const QString& a : addresses)
        hosts << QHostAddress(a);
    QVector<QString> list{QStringLiteral("kept")};
    get_localmachine_ip(list, hosts);
    QCOMPARE(QStringList(list.toList()), QStringList{"kept"} + appended);
}

// On the real host at least one address is always added. Loopback may appear only as that lone
// fallback.
void tst_shared_functions::localMachineIpFromThisPc()
{
    QVector<QString> list{QStringLiteral("kept")};
    get_localmachine_ip(list);
    QVERIFY(list.size() >= 2);
    QCOMPARE(list.first(), QStringLiteral("kept"));
    for (int i = 1; i < list.size(); ++i) {
        const QHostAddress address(list[i]);
        QVERIFY2(address.toIPv4Address() != 0, qPrintable(list[i]));
        if (address == QHostAddress(QHostAddress::LocalHost))
            QCOMPARE(list.size(), 2); // only as the fallback
    }
}

void tst_shared_functions::netmaskFromEntries()
{
    auto entry = [](const char* ip, const char* mask) {
        QNetworkAddressEntry e;
        e.setIp(QHostAddress(QLatin1String(ip)));
        e.setNetmask(QHostAddress(QLatin1String(mask)));
        return e;
    };
    const QList<QNetworkAddressEntry> entries{entry("192.168.1.5", "255.255.255.0"),
                                              entry("10.1.2.3", "255.0.0.0"),
                                              entry("fe80::1", "ffff:ffff:ffff:ffff::"),
                                              entry("10.1.2.3", "255.255.0.0")};

    QString mask = QStringLiteral("unchanged");
    getNetmask(QStringLiteral("192.168.1.5"), mask, entries);
    QCOMPARE(mask, QStringLiteral("255.255.255.0"));

    getNetmask(QStringLiteral("10.1.2.3"), mask, entries); // the last match wins
    QCOMPARE(mask, QStringLiteral("255.255.0.0"));

    mask = QStringLiteral("unchanged");
    getNetmask(QStringLiteral("192.168.1.50"), mask, entries);
    QCOMPARE(mask, QStringLiteral("unchanged"));
    getNetmask(QStringLiteral("FE80::1"), mask, entries); // text compared as is
    QCOMPARE(mask, QStringLiteral("unchanged"));
    // An empty address matches no entry and leaves the mask alone.
    getNetmask(QString(), mask, entries);
    QCOMPARE(mask, QStringLiteral("unchanged"));
}

void tst_shared_functions::netmaskOfLoopback()
{
    bool listed = false;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces())
        for (const QNetworkAddressEntry& e : iface.addressEntries())
            listed = listed || e.ip() == QHostAddress(QHostAddress::LocalHost);
    if (!listed)
        QSKIP("this host lists no 127.0.0.1 interface address");

    QString mask;
    getNetmask(QStringLiteral("127.0.0.1"), mask);
    QCOMPARE(mask, QStringLiteral("255.0.0.0"));

    // The mask is preset, so an unknown address shows it is left as it was, not cleared.
    mask = QStringLiteral("255.255.255.0");
    getNetmask(QStringLiteral("203.0.113.77"), mask); // no such interface address
    QCOMPARE(mask, QStringLiteral("255.255.255.0"));
}

// Digits 0-9, a-f and A-F count in either case, and 80a is 8 × 256 + 10 = 2058. Any other
// character (a space, the x of 0x, a full-width digit) makes the whole result 0. The value is kept
// in 32 bits: FFFFFFFF reads as -1, and a ninth digit pushes the first out, so 123456789 gives
// 0x23456789.
void tst_shared_functions::strHexToI_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("80a") << "80a" << 2058;
    QTest::newRow("96FF") << "96FF" << 38655;
    QTest::newRow("mixed case") << "aBcDeF" << 0xABCDEF;
    QTest::newRow("invalid digit") << "12G4" << 0;
    QTest::newRow("prefix is not a digit") << "0x10" << 0;
    QTest::newRow("space") << " 1" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("full width digit") << QString::fromUtf8("１") << 0;
    QTest::newRow("32 bits") << "FFFFFFFF" << -1;
    QTest::newRow("longer text wraps") << "123456789" << 0x23456789;
}

void tst_shared_functions::strHexToI()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(StrHexToI(text), value);
}

QTEST_GUILESS_MAIN(tst_shared_functions)
#include "tst_shared_functions.moc"
