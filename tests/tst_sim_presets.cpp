// KOV_TEST_LINK: kov_core
// The simulated processor's presets: what the preset commands do to its
// state and the preset report it answers with.

#include "SimCommands.h"
#include "SimTestFrames.h"

#include <QtTest>

using simtest::payloadStarting;
using simtest::received;

class TestSimPresets : public QObject
{
    Q_OBJECT

private slots:
    void saveLoadClear()
    {
        sim::SimState s;
        sim::Replies r;
        // Options first: the save records what a preset includes.
        QVERIFY(sim::applyCommand(s, received(0x081C, payloadStarting({1, 0, 1})), r));
        QVERIFY(r.empty());
        QCOMPARE(int(s.global.includeAux), 1);
        QCOMPARE(int(s.global.saveIncludePgmPvw), 0);
        QCOMPARE(int(s.global.saveIncludeAux), 1);
        QCOMPARE(int(s.globalReport()[29]), 1);

        QVERIFY(sim::applyCommand(s, received(0x0802, payloadStarting({0, 4, 0})), r));
        QCOMPARE(r.size(), std::size_t(1));
        QCOMPARE(r[0].first, uint16_t(0x0906));
        QCOMPARE(int(r[0].second[4]), 0x41); // stored, AUX only
        QCOMPARE(int(s.presetSaveSource), 0);

        r.clear();
        QVERIFY(sim::applyCommand(s, received(0x0802, payloadStarting({1, 4})), r));
        QVERIFY(r.empty());
        QCOMPARE(s.loadedPreset, 4);
        s.presets[6].valid = 1;
        s.presets[6].disable = 1;
        QVERIFY(sim::applyCommand(s, received(0x0802, payloadStarting({1, 6})), r)); // not allowed to load
        QVERIFY(sim::applyCommand(s, received(0x0802, payloadStarting({1, 7})), r)); // not stored
        QCOMPARE(s.loadedPreset, 4);

        QVERIFY(sim::applyCommand(s, received(0x0802, payloadStarting({2, 4})), r));
        QCOMPARE(int(r.back().second[4]), 0);
        QCOMPARE(int(r.back().second[6]), 0x50);
        QVERIFY(sim::applyCommand(s, received(0x0802, payloadStarting({3})), r));
        for (int i = 0; i < 20; ++i)
            QCOMPARE(int(r.back().second[i]), 0);

        // An index past the presets changes nothing and is not answered.
        r.clear();
        QVERIFY(sim::applyCommand(s, received(0x0802, payloadStarting({0, 20, 1})), r));
        QVERIFY(r.empty());
    }
};

QTEST_GUILESS_MAIN(TestSimPresets)
#include "tst_sim_presets.moc"
