// KOV_TEST_LINK: Qt5::Core
// What the simulated processor does with the key command 0x080D and the pixel
// grab 0x0814: the state it keeps and the reports it answers with.

#include "SimCommands.h"
#include "SimTestFrames.h"

#include <QtTest>

#include <functional>

namespace {

using Edit = std::function<void(sim::SimState&)>;

using simtest::receivedWith;

// Writes the twelve bytes as decimal numbers joined by single spaces, so a whole bank compares as
// one string and a failure shows every byte.
QString bytesText(const std::array<uint8_t, 12>& b)
{
    QStringList parts;
    for (uint8_t v : b)
        parts << QString::number(v);
    return parts.join(' ');
}

} // namespace

// Registers the frame type so it can be a column in the data tables.
Q_DECLARE_METATYPE(sim::ReceivedFrame)

class TestSimKeys : public QObject
{
    Q_OBJECT

private slots:
    // Parameters 0..11 carry the twelve keying bytes and parameter 20 picks the bank. Bank 2 does
    // not exist, so both banks keep their defaults and no report is sent. A frame inside an upload
    // still stores its bytes but gets no report.
    void keyCommand_data()
    {
        QTest::addColumn<sim::ReceivedFrame>("in");
        QTest::addColumn<QString>("bank0");
        QTest::addColumn<QString>("bank1");
        QTest::addColumn<bool>("answered");

        // Keying bytes of a fresh state; a bank the command did not touch must still read this.
        const QString defaults = QStringLiteral("0 0 255 255 255 0 0 0 0 0 0 0");
        const std::initializer_list<std::pair<int, int>> twelve = {
            {0, 1}, {1, 1}, {2, 200}, {3, 201}, {4, 202}, {5, 10}, {6, 11}, {7, 12}, {8, 99}, {9, 3}, {10, 1}, {11, 1}};
        const QString set = QStringLiteral("1 1 200 201 202 10 11 12 99 3 1 1");

        auto with = [&](int bank) {
            std::vector<std::pair<int, int>> v(twelve);
            v.emplace_back(20, bank);
            return v;
        };
        auto make = [&](int bank, bool inner) {
            return simtest::received(0x080D, simtest::payloadWith(with(bank)), inner);
        };
        QTest::newRow("bank 0") << make(0, false) << set << defaults << true;
        QTest::newRow("bank 1") << make(1, false) << defaults << set << true;
        QTest::newRow("no such bank") << make(2, false) << defaults << defaults << false;
        QTest::newRow("inside an upload: kept, not answered") << make(1, true) << defaults << set << false;
    }

    void keyCommand()
    {
        QFETCH(sim::ReceivedFrame, in);
        QFETCH(QString, bank0);
        QFETCH(QString, bank1);
        QFETCH(bool, answered);

        sim::SimState state;
        sim::Replies replies;
        QVERIFY(sim::applyCommand(state, in, replies));
        QCOMPARE(bytesText(state.banks[0].keying.bytes()), bank0);
        QCOMPARE(bytesText(state.banks[1].keying.bytes()), bank1);
        QCOMPARE(replies.size(), std::size_t(answered ? 1 : 0));
        if (answered) {
            // Both banks, twelve bytes each, in one report.
            QCOMPARE(replies[0].first, uint16_t(0x0907));
            QCOMPARE(replies[0].second, state.keyingReport());
            // The report holds bank 0 and then bank 1, so byte 12 + 8 is the ninth byte of bank 1:
            // 99 when bank 1 was set, and the default 0 otherwise.
            QCOMPARE(int(replies[0].second[12 + 8]), in.p(20) == 1 ? 99 : 0);
        }
    }

    // Parameter 0 turns the grab on, parameters 1..4 hold x and y as low then high bytes, and
    // parameter 5 is the layer. A point outside the layer, or a layer with nothing set, reads 0 0
    // 0. With the grab off, the earlier 9 9 9 stays and nothing is answered.
    void pixelGrab_data()
    {
        QTest::addColumn<sim::ReceivedFrame>("in");
        QTest::addColumn<int>("displaySwitch");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("colour");

        // Layer 2 of bank 1 (edited while bank 0 is shown) covers x 100..299, y 50..149.
        auto grab = [](int on, int x, int y, int layer) {
            return receivedWith(0x0814, {{0, on}, {1, x & 0xFF}, {2, x >> 8}, {3, y & 0xFF}, {4, y >> 8}, {5, layer}});
        };
        QTest::newRow("inside the layer") << grab(1, 100, 50, 2) << 0 << true << "128 64 250";
        QTest::newRow("last pixel inside") << grab(1, 299, 149, 2) << 0 << true << "128 64 250";
        QTest::newRow("right of the layer") << grab(1, 300, 60, 2) << 0 << true << "0 0 0";
        QTest::newRow("below the layer") << grab(1, 120, 150, 2) << 0 << true << "0 0 0";
        QTest::newRow("far away, high byte used") << grab(1, 0x1234, 0x0F00, 2) << 0 << true << "0 0 0";
        // The same point 300,60 that missed with displaySwitch 0 is coloured here, so which bank's
        // layer is sampled follows displaySwitch.
        QTest::newRow("other bank edited: its full-size layer") << grab(1, 300, 60, 2) << 1 << true << "128 64 250";
        QTest::newRow("no such layer") << grab(1, 100, 50, 7) << 0 << true << "0 0 0";
        QTest::newRow("grab off: no sample") << grab(0, 100, 50, 2) << 0 << false << "9 9 9";
    }

    void pixelGrab()
    {
        QFETCH(sim::ReceivedFrame, in);
        QFETCH(int, displaySwitch);
        QFETCH(bool, answered);
        QFETCH(QString, colour);

        sim::SimState state;
        state.global.displaySwitch = uint8_t(displaySwitch);
        sim::SimLayer& l = state.banks[1].layers[2];
        l.layerHs = 100;
        l.layerVs = 50;
        l.layerHact = 200;
        l.layerVact = 100;
        // Preset to 9, so a grab that samples nothing is seen to leave the colour as it was.
        state.pixelGrabR = state.pixelGrabG = state.pixelGrabB = 9;

        sim::Replies replies;
        QVERIFY(sim::applyCommand(state, in, replies));
        // Every field of the request is stored even when the grab is off; only the sample and the
        // report depend on it.
        QCOMPARE(int(state.pixelGrabOn), int(in.p(0)));
        QCOMPARE(int(state.pixelGrabX), in.p(1) | (in.p(2) << 8));
        QCOMPARE(int(state.pixelGrabY), in.p(3) | (in.p(4) << 8));
        QCOMPARE(int(state.pixelGrabLayer), int(in.p(5)));
        QCOMPARE(QString("%1 %2 %3").arg(state.pixelGrabR).arg(state.pixelGrabG).arg(state.pixelGrabB), colour);
        QCOMPARE(replies.size(), std::size_t(answered ? 1 : 0));
        if (answered) {
            QCOMPARE(replies[0].first, uint16_t(0x090A));
            QCOMPARE(replies[0].second, state.pixelGrabReport());
        }
    }

    void otherCommandsAreNotKeys()
    {
        sim::SimState state;
        sim::Replies replies;
        // applyKeyCommand returns false for a command it does not handle, here 0x080B, and adds no
        // reply.
        QVERIFY(!sim::applyKeyCommand(state, receivedWith(0x080B, {{0, 1}}), replies));
        QVERIFY(replies.empty());
    }
};

QTEST_GUILESS_MAIN(TestSimKeys)
#include "tst_sim_keys.moc"
