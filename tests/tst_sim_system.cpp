// KOV_TEST_LINK: kov_core
// The simulated processor's system area: what test-pattern, take-mode,
// sync-lock, factory-reset and logo commands change in its state and which
// reports it answers with. Frames are built with the processor's own frame
// code and applied directly, as its receive thread does.

#include "SimCommands.h"
#include "SimTestFrames.h"

#include <QtTest>

#include <functional>
#include <vector>

// Registers the function type behind Edit so it can serve as a QTest data column, which QVariant
// needs to know at compile time.
Q_DECLARE_METATYPE(std::function<void(sim::SimState&)>)

namespace {

using Edit = std::function<void(sim::SimState&)>;
using Check = std::function<bool(const sim::SimState&)>;

using simtest::receivedWith;

// Keeps only the report codes, in order, so a row can state the reply sequence without the
// payloads.
QVector<uint16_t> codesOf(const sim::Replies& replies)
{
    QVector<uint16_t> c;
    for (const sim::Report& r : replies)
        c << r.first;
    return c;
}

} // namespace

// ReceivedFrame and Check are also data columns and need the same declaration.
Q_DECLARE_METATYPE(sim::ReceivedFrame)
Q_DECLARE_METATYPE(Check)

class TestSimSystem : public QObject
{
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void logoSaveReportsProgressThenSlots();
    void factoryResetForgetsSettingsOnly();
    void otherAreasCommandsAreNotTaken();
};

void TestSimSystem::commands_data()
{
    // Each row holds an edit applied to a fresh state, the frame, a predicate on the state
    // afterwards, and the report codes expected in order.
    QTest::addColumn<Edit>("before");
    QTest::addColumn<sim::ReceivedFrame>("frame");
    QTest::addColumn<Check>("after");
    QTest::addColumn<QVector<uint16_t>>("replies");

    const Edit none = [](sim::SimState&) {};
    const QVector<uint16_t> global{sim::kRepGlobal};
    const QVector<uint16_t> nothing;
    // A logo save or load answers with three progress reports and then one slot report, as
    // logoSaveReportsProgressThenSlots traces.
    const QVector<uint16_t> saveAnswer{sim::kRepLogoProgress, sim::kRepLogoProgress, sim::kRepLogoProgress,
                                       sim::kRepLogos};

    QTest::newRow("test pattern 37") << none << receivedWith(0x0803, {{0, 37}})
                                     << Check([](const sim::SimState& s) { return s.testPattern == 37; }) << nothing;
    // Byte 0 becomes takeMode and byte 1 becomes durationTime, and the change is announced with
    // the global report.
    QTest::newRow("take mode edit, 1 S") << none << receivedWith(0x080F, {{0, 2}, {1, 3}})
                                         << Check([](const sim::SimState& s) {
                                                return s.global.takeMode == 2 && s.global.durationTime == 3;
                                            })
                                         << global;
    // The third argument marks the frame as part of an upload: the state still changes, but no
    // global report goes out.
    QTest::newRow("take mode inside an upload: quiet") << none << receivedWith(0x080F, {{0, 2}, {1, 5}}, true)
                                                      << Check([](const sim::SimState& s) {
                                                             return s.global.durationTime == 5;
                                                         })
                                                      << nothing;
    QTest::newRow("sync lock genlock") << none << receivedWith(0x0817, {{0, 2}})
                                       << Check([](const sim::SimState& s) { return s.global.genlock == 2; })
                                       << global;
    // A confirmed reset is counted in factoryResets and answered with kCmdIndieStatus.
    QTest::newRow("factory reset confirmed") << none << receivedWith(0x0806, {{0, 0}})
                                             << Check([](const sim::SimState& s) { return s.factoryResets == 1; })
                                             << QVector<uint16_t>{sim::kCmdIndieStatus};
    // With confirmFactoryReset off, the reset is still counted but nothing is answered, and the
    // flag itself survives the reset.
    QTest::newRow("factory reset, silent processor")
        << Edit([](sim::SimState& s) { s.confirmFactoryReset = false; }) << receivedWith(0x0806, {{0, 0}})
        << Check([](const sim::SimState& s) { return s.factoryResets == 1 && !s.confirmFactoryReset; }) << nothing;
    // Byte 0 = 3 saves, byte 1 picks slot 1 and byte 2 becomes logoSource. The rectangle words run
    // low byte first from byte 3: bytes 7 and 8 = 0x90, 0x01 give hact 0x0190 = 400, and bytes 9
    // and 10 give vact 200.
    QTest::newRow("logo save slot 1 from preview")
        << none << receivedWith(0x0813, {{0, 3}, {1, 1}, {2, 1}, {3, 100}, {4, 0}, {5, 50}, {6, 0}, {7, 0x90}, {8, 1},
                                    {9, 200}, {10, 0}})
        << Check([](const sim::SimState& s) {
               const sim::SimLogo& l = s.logos[1];
               return l.saved == 1 && l.hs == 100 && l.vs == 50 && l.hact == 400 && l.vact == 200
                   && s.logoSource == 1 && s.logos[0].saved == 0;
           })
        << saveAnswer;
    // Slot 5 lies past the slots, so no slot is marked saved and no report is sent.
    QTest::newRow("logo save slot 5: no such slot")
        << none << receivedWith(0x0813, {{0, 3}, {1, 5}, {2, 0}})
        << Check([](const sim::SimState& s) { return s.logos[0].saved + s.logos[1].saved + s.logos[2].saved == 0; })
        << nothing;
    // Clearing all (byte 0 = 0) drops every saved flag but keeps each rectangle, and it sends only
    // the slot report, with no progress.
    QTest::newRow("logo clear all keeps rectangles")
        << Edit([](sim::SimState& s) {
               s.logos[2].saved = 1;
               s.logos[2].hact = 64;
           })
        << receivedWith(0x0813, {{0, 0}})
        << Check([](const sim::SimState& s) { return s.logos[2].saved == 0 && s.logos[2].hact == 64; })
        << QVector<uint16_t>{sim::kRepLogos};
    QTest::newRow("logo load all") << none << receivedWith(0x0813, {{0, 2}})
                                   << Check([](const sim::SimState&) { return true; }) << saveAnswer;
    // Without progress reports the load sends nothing at all, not even the slot report.
    QTest::newRow("logo load all, no progress reports")
        << Edit([](sim::SimState& s) { s.reportLogoProgress = false; }) << receivedWith(0x0813, {{0, 2}})
        << Check([](const sim::SimState&) { return true; }) << nothing;
}

// Runs one row: the edit, then the frame through applySystemCommand, which must take it, then the
// state check and the exact reply codes.
void TestSimSystem::commands()
{
    QFETCH(Edit, before);
    QFETCH(sim::ReceivedFrame, frame);
    QFETCH(Check, after);
    QFETCH(QVector<uint16_t>, replies);

    sim::SimState state;
    before(state);
    sim::Replies out;
    QVERIFY(sim::applySystemCommand(state, frame, out));
    QVERIFY(after(state));
    QCOMPARE(codesOf(out), replies);
}

void TestSimSystem::logoSaveReportsProgressThenSlots()
{
    sim::SimState state;
    sim::Replies out;
    // Saves into slot 0 with hact = 64 (byte 7 = 64, byte 8 = 0).
    QVERIFY(sim::applySystemCommand(state, receivedWith(0x0813, {{0, 3}, {1, 0}, {2, 0}, {7, 64}, {8, 0}}), out));
    QCOMPARE(out.size(), std::size_t(4));
    // Byte 0 of each progress report is the percentage, stepping 0, 40, 100.
    const uint8_t percents[] = {0, 40, 100};
    for (std::size_t i = 0; i < 3; ++i) {
        QCOMPARE(out[i].second[0], percents[i]);
        QCOMPARE(out[i].second[1], uint8_t(0)); // saving
    }
    // The slot report carries the saved slot.
    QCOMPARE(out[3].second, state.logoReport());
    QCOMPARE(out[3].second[0], uint8_t(1));
    // Byte 5 of the slot report is the low byte of the saved hact, 64.
    QCOMPARE(out[3].second[5], uint8_t(64));
}

// Sets values in both the settings and the hardware parts of the state, then resets. takeMode,
// brightLevel and the logo slots return to a fresh state's values, while board text, input
// presence and hostIp are kept.
void TestSimSystem::factoryResetForgetsSettingsOnly()
{
    sim::SimState state;
    state.global.takeMode = 2;
    state.global.brightLevel = 3;
    state.logos[0].saved = 1;
    state.boards[1].text = "UI V9";
    state.inputs[4].exists = 1;
    // Only the last octet is checked afterwards; it is enough to see that the address was not
    // cleared.
    state.hostIp = {{10, 78, 0, 1}};
    sim::Replies out;
    QVERIFY(sim::applySystemCommand(state, receivedWith(0x0806, {{0, 0}}), out));

    const sim::SimState fresh;
    QCOMPARE(state.global.takeMode, fresh.global.takeMode);
    QCOMPARE(state.global.brightLevel, fresh.global.brightLevel);
    QCOMPARE(state.logos[0].saved, uint8_t(0));
    QCOMPARE(state.boards[1].text, std::string("UI V9"));
    QCOMPARE(state.inputs[4].exists, uint8_t(1));
    QCOMPARE(state.hostIp[3], uint8_t(1));
    // The reset's first reply is resetStatusReport(1), whose byte 0 is 0 and byte 1 is 1.
    QCOMPARE(out.front().second, sim::SimState::resetStatusReport(1));
    QCOMPARE(out.front().second[0], uint8_t(0));
    QCOMPARE(out.front().second[1], uint8_t(1));
}

void TestSimSystem::otherAreasCommandsAreNotTaken()
{
    sim::SimState state;
    sim::Replies out;
    // The system area refuses each of these codes; 0x0802 is taken by the presets and 0x0807 by
    // the input area in the other tests. On failure the message shows the code in hexadecimal.
    for (uint16_t cmd : {0x0801, 0x0802, 0x0807, 0x080B, 0x0810, 0x0812, 0x081A})
        QVERIFY2(!sim::applySystemCommand(state, receivedWith(cmd, {}), out), qPrintable(QString::number(cmd, 16)));
    QVERIFY(out.empty());
}

// The simulator state needs no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestSimSystem)
#include "tst_sim_system.moc"
