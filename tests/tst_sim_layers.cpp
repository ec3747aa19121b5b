// KOV_TEST_LINK: Qt5::Core
// What the simulated processor does with the layer command 0x080B and the
// priority command 0x080E: the state it keeps and the reports it answers with.

#include "SimCommands.h"
#include "SimTestFrames.h"

#include <QtTest>

namespace {

using simtest::received;

// Layer l of bank b with every field a value of its own.
sim::Payload layerPayload(int b, int l)
{
    // Only bytes 0, 2, 3 and 4, the words at 5..23 and bytes 25..31 are set. Byte 1 and the rest
    // keep what blankPayload gives them.
    sim::Payload p = sim::blankPayload();
    p[0] = uint8_t(b);
    p[2] = uint8_t(l);
    p[3] = 9;    // input
    p[4] = 0x07; // zoom, layer and logo on
    for (int k = 0; k < 10; ++k)
        sim::putWord(p, std::size_t(5 + 2 * k), uint16_t(0x0100 * (k + 1) + l));
    for (int k = 25; k < 32; ++k)
        p[std::size_t(k)] = uint8_t(k);
    return p;
}

} // namespace

class TestSimLayers : public QObject
{
    Q_OBJECT

private slots:
    // Banks 0..1 and layers 0..3 exist, so layer 4 and bank 2 are out of range. "inner" sends the
    // frame as if it were carried by an upload. "kept" and "answered" are the expected effects on
    // state and replies.
    void layerCommand_data()
    {
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("layer");
        QTest::addColumn<bool>("inner");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("answered");
        QTest::newRow("bank 1 layer 2") << 1 << 2 << false << true << true;
        QTest::newRow("bank 0 layer 3") << 0 << 3 << false << true << true;
        QTest::newRow("inside an upload: kept, not answered") << 1 << 0 << true << true << false;
        QTest::newRow("no such layer") << 1 << 4 << false << false << false;
        QTest::newRow("no such bank") << 2 << 1 << false << false << false;
    }

    void layerCommand()
    {
        QFETCH(int, bank);
        QFETCH(int, layer);
        QFETCH(bool, inner);
        QFETCH(bool, kept);
        QFETCH(bool, answered);
        sim::SimState state;
        // The snapshot lets the rejected rows prove that no layer report changed at all.
        const sim::SimState before = state;
        sim::Replies replies;
        const sim::Payload p = layerPayload(bank, layer);
        // applyCommand must return true in every row, the out-of-range ones too. Rejection shows
        // only in the state and the replies.
        QVERIFY(sim::applyCommand(state, received(0x080B, p, inner), replies));
        QCOMPARE(replies.size(), std::size_t(answered ? 1 : 0));
        // For rejected rows all eight reports (2 banks × 4 layers) must match the snapshot, not
        // just the targeted one.
        if (!kept) {
            for (int b = 0; b < 2; ++b)
                for (int l = 0; l < 4; ++l)
                    QCOMPARE(state.layerReport(b, l), before.layerReport(b, l));
            return;
        }
        // The layer's report carries the command's bytes back.
        const sim::Payload rep = state.layerReport(bank, layer);
        // Byte 1 is left out of the comparison because the payload never sets it.
        for (std::size_t n = 0; n < 32; ++n)
            if (n != 1)
                QVERIFY2(rep[n] == p[n], qPrintable(QString("p%1").arg(n)));
        if (answered) {
            // The single reply is the 0x0903 layer report, byte for byte what layerReport now
            // returns.
            QCOMPARE(replies[0].first, uint16_t(0x0903));
            QCOMPARE(replies[0].second, rep);
        }
    }

    // The bank edited is the one not shown: displaySwitch 0 edits bank 1, displaySwitch 1 edits
    // bank 0.
    void priorityCommandSetsEditedBank_data()
    {
        QTest::addColumn<int>("displaySwitch");
        QTest::addColumn<int>("edited");
        QTest::newRow("bank 0 shown") << 0 << 1;
        QTest::newRow("bank 1 shown") << 1 << 0;
    }

    void priorityCommandSetsEditedBank()
    {
        QFETCH(int, displaySwitch);
        QFETCH(int, edited);
        sim::SimState state;
        state.global.displaySwitch = uint8_t(displaySwitch);
        sim::Payload p = sim::blankPayload();
        // A permutation of 0..3 unlike the default order, so that a write to the wrong bank or
        // layer shows.
        const uint8_t prio[4] = {3, 0, 2, 1};
        for (int l = 0; l < 4; ++l)
            p[std::size_t(l)] = prio[l];
        sim::Replies replies;
        QVERIFY(sim::applyCommand(state, received(0x080E, p), replies));
        for (int l = 0; l < 4; ++l) {
            // The other bank must keep its default priorities, which equal the layer index (0, 1,
            // 2, 3).
            QCOMPARE(int(state.banks[std::size_t(edited)].layers[std::size_t(l)].priority), int(prio[l]));
            QCOMPARE(int(state.banks[std::size_t(1 - edited)].layers[std::size_t(l)].priority), l);
        }
        // One 0x090C reply carrying the edited bank's priorities: byte 0 is 3 and byte 3 is 1,
        // from {3, 0, 2, 1}.
        QCOMPARE(replies.size(), std::size_t(1));
        QCOMPARE(replies[0].first, uint16_t(0x090C));
        QCOMPARE(int(replies[0].second[0]), 3);
        QCOMPARE(int(replies[0].second[3]), 1);
    }
};

QTEST_GUILESS_MAIN(TestSimLayers)
#include "tst_sim_layers.moc"
