// KOV_TEST_LINK: kov_widgets kov_resources Qt5::Widgets
// The progress of a long device operation closes its dialog without ever
// showing a dialog that is not on the screen: the pages end their progress on
// every report that may end an operation, also when none runs, and a dialog
// shown and hidden at once leaves the display a focus request for a window
// that is gone (an X error on the terminal). A run still shows its dialog.
// A run the operator cancelled goes on, its dialog hidden until the end.

#include "TimedProgress.h"

#include <QEvent>
#include <QProgressDialog>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Counts the times a widget was shown.
class ShowCount : public QObject
{
public:
    int shown = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shown;
        return QObject::eventFilter(watched, event);
    }
};

using Step = std::function<void(TimedProgress&)>;

// The ends a progress may come to.
const Step finish = [](TimedProgress& p) { p.finish(); };
const Step finishIfShown = [](TimedProgress& p) { p.finishIfShown(); };
const Step drivenToTheEnd = [](TimedProgress& p) { p.drivenTo(100); };

// The progress of a page on the screen.
struct PageProgress {
    QWidget page;
    std::unique_ptr<TimedProgress> progress;

    PageProgress()
    {
        page.show();
        progress = std::make_unique<TimedProgress>([] { return QStringLiteral("Inquire Machine Data."); },
                                                   [] { return QStringLiteral("Cancel"); }, 50, &page);
        // Shown at once when a value comes, rather than after its 4 s: the
        // dialog's own minimum duration is what made the old end show it.
        progress->dialog()->setMinimumDuration(0);
    }
};

} // namespace

Q_DECLARE_METATYPE(Step)

class TestTimedProgress : public QObject
{
    Q_OBJECT

private slots:
    void closingAClosedDialogNeverShowsIt_data();
    void closingAClosedDialogNeverShowsIt();
    void aRunStillShowsAndCloses_data();
    void aRunStillShowsAndCloses();
    void aCancelledRunStaysHidden();
};

void TestTimedProgress::closingAClosedDialogNeverShowsIt_data()
{
    QTest::addColumn<Step>("before"); // what happened to the progress before
    QTest::addColumn<Step>("close");  // how its end comes

    const Step nothing = [](TimedProgress&) {};
    const Step ranAndEnded = [](TimedProgress& p) {
        p.start();
        p.tick();
        p.finish();
    };

    QTest::newRow("never run: finish") << nothing << finish;
    QTest::newRow("never run: finishIfShown") << nothing << finishIfShown;
    QTest::newRow("never run: the device's end report") << nothing << drivenToTheEnd;
    QTest::newRow("run and ended: finish again") << ranAndEnded << finish;
    QTest::newRow("run and ended: the device's end report") << ranAndEnded << drivenToTheEnd;
}

void TestTimedProgress::closingAClosedDialogNeverShowsIt()
{
    QFETCH(Step, before);
    QFETCH(Step, close);
    PageProgress shown;
    TimedProgress& progress = *shown.progress;
    before(progress);
    QVERIFY(!progress.dialog()->isVisible());

    ShowCount count;
    progress.dialog()->installEventFilter(&count);
    close(progress);
    QCOMPARE(count.shown, 0);
    QVERIFY(!progress.dialog()->isVisible());
    QCOMPARE(progress.count(), 100);
}

void TestTimedProgress::aRunStillShowsAndCloses_data()
{
    QTest::addColumn<Step>("run");
    QTest::addColumn<Step>("close");

    const Step ticks = [](TimedProgress& p) {
        p.start();
        p.tick();
    };
    const Step driven = [](TimedProgress& p) {
        p.startDriven();
        p.drivenTo(30);
    };
    QTest::newRow("ticks, then finish") << ticks << finish;
    QTest::newRow("ticks, then finishIfShown") << ticks << finishIfShown;
    QTest::newRow("driven, then the end report") << driven << drivenToTheEnd;
}

void TestTimedProgress::aRunStillShowsAndCloses()
{
    QFETCH(Step, run);
    QFETCH(Step, close);
    PageProgress shown;
    TimedProgress& progress = *shown.progress;
    run(progress);
    QVERIFY(progress.dialog()->isVisible());
    close(progress);
    QVERIFY(!progress.dialog()->isVisible());
    QVERIFY(!progress.timer()->isActive());
}

void TestTimedProgress::aCancelledRunStaysHidden()
{
    PageProgress shown;
    TimedProgress& progress = *shown.progress;
    QSignalSpy timedOut(&progress, &TimedProgress::sigTimedOut);
    progress.start();
    progress.tick();
    QVERIFY(progress.dialog()->isVisible());
    progress.dialog()->cancel();
    QVERIFY(!progress.dialog()->isVisible());

    ShowCount count;
    progress.dialog()->installEventFilter(&count);
    while (timedOut.isEmpty() && progress.count() < 200)
        progress.tick();
    QCOMPARE(count.shown, 0);
    QVERIFY(!progress.dialog()->isVisible());
    // It still times out on its 100th tick.
    QCOMPARE(timedOut.count(), 1);
    QCOMPARE(progress.count(), 100);
}

QTEST_MAIN(TestTimedProgress)

#include "tst_timed_progress.moc"
