// KOV_TEST_LINK: Qt5::Core
// What the simulated processor does with the output colour command 0x081A:
// alone it sets the program output and the four AUX outputs; the copy an
// upload carries sets the program output only, its AUX bytes being filler.

#include "SimCommands.h"
#include "SimTestFrames.h"

#include <QtTest>

namespace {

using simtest::received;

// Colour space, range and mode of PGM, then of AUX 1..4 each, as the frame
// carries them; filler (0x55) after the PGM bytes for an upload's copy.
sim::Payload colourPayload(bool withAux)
{
    sim::Payload p = sim::blankPayload();
    p[0] = 1; // YUV444
    p[1] = 1; // 16-235
    p[2] = 0; // DVI
    if (withAux) {
        const uint8_t aux[12] = {1, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1};
        for (std::size_t k = 0; k < 12; ++k)
            p[3 + k] = aux[k];
    }
    return p;
}

} // namespace

class TestSimOutput : public QObject
{
    Q_OBJECT

private slots:
    void outputColour_data()
    {
        QTest::addColumn<bool>("inner");
        QTest::addColumn<bool>("auxBytes");
        QTest::addColumn<QVector<int>>("auxAfter"); // colour space, range, mode of AUX 1..4
        QTest::newRow("alone: every output") << false << true
                                             << QVector<int>{1, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1};
        QTest::newRow("inside an upload: PGM only, the filler left alone")
            << true << false << QVector<int>{0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1};
    }

    void outputColour()
    {
        QFETCH(bool, inner);
        QFETCH(bool, auxBytes);
        QFETCH(QVector<int>, auxAfter);
        sim::SimState state;
        state.global.hdmiColorSpace = 0;
        state.global.rgbLimited = 0;
        state.global.resoMode = 1;
        state.global.auxColorSpace = {{0, 1, 0, 1}};
        state.global.auxRgbLimited = {{1, 0, 1, 0}};
        state.global.auxResoMode = {{1, 0, 0, 1}};

        sim::Replies replies;
        QVERIFY(sim::applyCommand(state, received(0x081A, colourPayload(auxBytes), inner), replies));
        QCOMPARE(int(state.global.hdmiColorSpace), 1);
        QCOMPARE(int(state.global.rgbLimited), 1);
        QCOMPARE(int(state.global.resoMode), 0);
        QVector<int> aux;
        const sim::SimGlobal& g = state.global;
        for (const auto* setting : {&g.auxColorSpace, &g.auxRgbLimited, &g.auxResoMode})
            for (uint8_t v : *setting)
                aux << v;
        QCOMPARE(aux, auxAfter);
        // Either way the global report follows, with the AUX settings as they now are.
        QCOMPARE(replies.size(), std::size_t(1));
        QCOMPARE(replies[0].first, uint16_t(0x0901));
        QCOMPARE(replies[0].second, state.globalReport());
    }
};

QTEST_GUILESS_MAIN(TestSimOutput)
#include "tst_sim_output.moc"
