// The simulated processor's input and picture area: what the input crop,
// EDID, RGB range, brightness/gamma and layer picture commands change in its
// state, and the report each answers with (the report the PC's pages follow).
// KOV_TEST_LINK: kov_sim_peer

#include "SimCommands.h"
#include "SimTestFrames.h"
#include "SimFrame.h"
#include "SimState.h"

#include <QtTest>

namespace {

using simtest::received;

// Reads the 16-bit word that sim::getWord decodes at byte offset at, so report fields can be
// checked at the same offsets the commands use (7, 16 and 24 below).
uint16_t word(const sim::Payload& p, std::size_t at)
{
    return sim::getWord(p.data() + at);
}

} // namespace

// Each slot fills one payload from sim::blankPayload, sets only the bytes it tests, and feeds it
// to a fresh sim::SimState through sim::applyInputCommand. It then checks the fields that changed
// and the single report the command answers with.
class TstSimPeerInput : public QObject
{
    Q_OBJECT

private slots:
    void cropCommand();
    void edidCommand();
    void rgbRangeCommand();
    void brightGammaCommand();
    void pictureCommand();
    void slotsOutsideTheDeviceChangeNothing_data();
    void slotsOutsideTheDeviceChangeNothing();
    void otherCommandsAreNotThisArea();
};

void TstSimPeerInput::cropCommand()
{
    sim::SimState s;
    sim::Payload p = sim::blankPayload();
    p[0] = 3;
    p[2] = 1;
    // The words are written two bytes apart from byte 3, so they sit at bytes 3, 5, 7, 9, 11 and
    // 13; the checks below tie cropHs to byte 3, cropVact to byte 9 and cropVorg to byte 13.
    const uint16_t w[6] = {10, 20, 1000, 500, 1920, 1080};
    for (int k = 0; k < 6; ++k)
        sim::putWord(p, 3 + 2 * k, w[k]);
    // Byte 31 selects the input, so this command writes inputs[3].
    p[31] = 3;
    sim::Replies replies;
    QVERIFY(sim::applyInputCommand(s, received(0x0805, p), replies));
    const sim::SimInput& in = s.inputs[3];
    QCOMPARE(int(in.cropOn), 1);
    QCOMPARE(int(in.cropHs), 10);
    QCOMPARE(int(in.cropVact), 500);
    QCOMPARE(int(in.cropVorg), 1080);
    QCOMPARE(int(in.edidHact), 1920); // the EDID part is another command's
    QCOMPARE(replies.size(), std::size_t(1));
    // The answer is the input report 0x0905, laid out like the command: byte 31 names the input
    // and the word at byte 7 is the 1000 that was sent there.
    QCOMPARE(replies[0].first, uint16_t(0x0905));
    QCOMPARE(int(replies[0].second[31]), 3);
    QCOMPARE(int(word(replies[0].second, 7)), 1000);
}

void TstSimPeerInput::edidCommand()
{
    sim::SimState s;
    sim::Payload p = sim::blankPayload();
    const uint16_t w[5] = {3840, 2160, 5994, 560, 90};
    // The five EDID words start at byte 16 and sit at 16, 18, 20, 22 and 24, so edidFps comes from
    // byte 20 and edidVblank from byte 24.
    for (int k = 0; k < 5; ++k)
        sim::putWord(p, 16 + 2 * k, w[k]);
    p[31] = 6;
    sim::Replies replies;
    QVERIFY(sim::applyInputCommand(s, received(0x0804, p), replies));
    QCOMPARE(int(s.inputs[6].edidFps), 5994);
    QCOMPARE(int(s.inputs[6].edidVblank), 90);
    QCOMPARE(int(s.inputs[6].cropHact), 1920); // the crop part is another command's
    QCOMPARE(replies.size(), std::size_t(1));
    // The EDID command answers with the same report code 0x0905 as the crop command, so either
    // command sends the whole input report back.
    QCOMPARE(replies[0].first, uint16_t(0x0905));
    QCOMPARE(int(word(replies[0].second, 16)), 3840);
    QCOMPARE(int(word(replies[0].second, 24)), 90);
}

void TstSimPeerInput::rgbRangeCommand()
{
    sim::SimState s;
    sim::Payload p = sim::blankPayload();
    // All six range bytes are cleared, so every entry not set below is expected to read 0.
    for (int k = 19; k <= 24; ++k)
        p[k] = 0;
    p[19] = 0x12;
    p[24] = 0x20;
    sim::Replies replies;
    QVERIFY(sim::applyInputCommand(s, received(0x0818, p), replies));
    // Each byte from 19 on packs two entries, high nibble first: byte 19 = 0x12 gives entry 0 = 1
    // and entry 1 = 2, and byte 24 = 0x20 gives entry 10 = 2 and entry 11 = 0.
    QCOMPARE(int(s.global.inputColorRange[0]), 1);
    QCOMPARE(int(s.global.inputColorRange[1]), 2);
    QCOMPARE(int(s.global.inputColorRange[10]), 2);
    QCOMPARE(int(s.global.inputColorRange[11]), 0);
    QCOMPARE(replies.size(), std::size_t(1));
    // The range command answers with the global report 0x0901, which echoes the packed bytes at
    // the same offsets.
    QCOMPARE(replies[0].first, uint16_t(0x0901));
    QCOMPARE(int(replies[0].second[19]), 0x12);
    QCOMPARE(int(replies[0].second[24]), 0x20);
}

void TstSimPeerInput::brightGammaCommand()
{
    sim::SimState s;
    sim::Payload p = sim::blankPayload();
    p[0] = 9;
    p[1] = 22;
    sim::Replies replies;
    QVERIFY(sim::applyInputCommand(s, received(0x0807, p), replies));
    QCOMPARE(int(s.global.brightLevel), 9);
    QCOMPARE(int(s.global.gammaValue), 22);
    QCOMPARE(replies.size(), std::size_t(1));
    QCOMPARE(replies[0].first, uint16_t(0x0901));
    // In the global report brightness and gamma sit at bytes 2 and 3, not at the command's bytes 0
    // and 1.
    QCOMPARE(int(replies[0].second[2]), 9);
    QCOMPARE(int(replies[0].second[3]), 22);
}

void TstSimPeerInput::pictureCommand()
{
    sim::SimState s;
    sim::Payload p = sim::blankPayload();
    p[0] = 1;    // bank
    p[1] = 2;    // layer
    // These values fill bytes 3 to 13; the checks map brightness to byte 3, contrast to byte 4,
    // colorTempMode to byte 7 and colorTempR to byte 8.
    const uint8_t b[11] = {70, 41, 30, 50, 8, 200, 128, 128, 0, 0, 0};
    for (int k = 0; k < 11; ++k)
        p[3 + k] = b[k];
    sim::Replies replies;
    QVERIFY(sim::applyInputCommand(s, received(0x0808, p), replies));
    const sim::SimLayer& L = s.banks[1].layers[2];
    QCOMPARE(int(L.brightness), 70);
    QCOMPARE(int(L.contrast), 41);
    QCOMPARE(int(L.colorTempMode), 8);
    QCOMPARE(int(L.colorTempR), 200);
    QCOMPARE(int(s.banks[0].layers[2].brightness), 50); // the other bank is untouched
    QCOMPARE(replies.size(), std::size_t(1));
    QCOMPARE(replies[0].first, uint16_t(0x0904));
    // The report carries the layer in p2, not in p1.
    QCOMPARE(int(replies[0].second[0]), 1);
    QCOMPARE(int(replies[0].second[2]), 2);
    // The layer values keep their command offsets in the 0x0904 report: brightness 70 at byte 3
    // and colorTempR 200 at byte 8.
    QCOMPARE(int(replies[0].second[3]), 70);
    QCOMPARE(int(replies[0].second[8]), 200);
}

void TstSimPeerInput::slotsOutsideTheDeviceChangeNothing_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");

    // Each row puts one out-of-range index into the byte that selects the slot: byte 31 for the
    // crop and EDID commands, and byte 0 (bank) or byte 1 (layer) for the picture command.
    QTest::newRow("crop for input 13") << 0x0805 << 31 << 12;
    QTest::newRow("EDID for input 0x55") << 0x0804 << 31 << 0x55;
    QTest::newRow("picture for layer 4") << 0x0808 << 1 << 4;
    QTest::newRow("picture for bank 2") << 0x0808 << 0 << 2;
}

void TstSimPeerInput::slotsOutsideTheDeviceChangeNothing()
{
    QFETCH(int, cmd);
    QFETCH(int, byte);
    QFETCH(int, value);
    sim::SimState s;
    sim::Payload p = sim::blankPayload();
    // The bank, layer and input bytes start at 0, so only the row's byte is out of range.
    p[0] = 0;
    p[1] = 0;
    p[31] = 0;
    p[byte] = uint8_t(value);
    sim::Replies replies;
    // The code still belongs to this area, so the command is taken, but it must produce no report.
    QVERIFY(sim::applyInputCommand(s, received(uint16_t(cmd), p), replies));
    QVERIFY(replies.empty());
    const sim::SimState fresh;
    // Slot 0's reports match a fresh state's, which shows the out-of-range index was not folded
    // onto slot 0 either.
    QCOMPARE(s.inputCropReport(0), fresh.inputCropReport(0));
    QCOMPARE(s.pictureReport(0, 0), fresh.pictureReport(0, 0));
}

void TstSimPeerInput::otherCommandsAreNotThisArea()
{
    sim::SimState s;
    sim::Replies replies;
    // This area refuses 0x080B and 0x0810 and leaves replies empty.
    QVERIFY(!sim::applyInputCommand(s, received(0x080B, sim::blankPayload()), replies));
    QVERIFY(!sim::applyInputCommand(s, received(0x0810, sim::blankPayload()), replies));
    QVERIFY(replies.empty());
    // Through the whole catalogue, the area still answers its own.
    QVERIFY(sim::applyCommand(s, received(0x0807, sim::blankPayload()), replies));
}

// No widgets are created, so the GUI-less main with a core application is enough.
QTEST_GUILESS_MAIN(TstSimPeerInput)
#include "tst_sim_peer_input.moc"
