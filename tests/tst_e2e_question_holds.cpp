// A question holds the real program (ProgramRun.h) until it is answered. The
// program runs beside a simulated processor it has selected; a click on TAKE
// reaches the processor. Then, while "Exit System?" asks, a click on CUT of
// the transition panel and the window manager's close of the window again
// come in through the window system: CUT sends nothing, the close is refused,
// and the answer decides as ever (Ok saves the project and leaves, Cancel
// stays). The question has the keyboard: Return answers Ok, Escape stays. On
// X the terminal stays quiet meanwhile: the search, the selection and the
// questions print no error of the X connection. The X runs have an X server
// of their own, where no other test's window takes the keyboard.
//
// The program searches every local address, so all of it runs inside a
// private network (E2eNetwork.h); without root the test is skipped.

// KOV_TEST_LINK: kov_project Qt5::Widgets

#include "E2eNetwork.h"
#include "FileVersion.h"
#include "PrivateXServer.h"
#include "ProgramRun.h"
#include "ProjectFile.h"
#include "SimProcessor.h"
#include "TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const int kHost = 2;
// The transition panel's buttons: both send 0x0810, TAKE with p0 = 1, CUT
// with p0 = 0.
constexpr uint16_t kCmdTake = 0x0810;
const QString kTake = QStringLiteral("KOV_TbarDlg/TakeBtn");
const QString kCut = QStringLiteral("KOV_TbarDlg/CutBtn");

} // namespace

class TestQuestionHolds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void leavingQuestionHoldsTheWindow_data();
    void leavingQuestionHoldsTheWindow();

private:
    std::size_t takes(uint8_t mode) const
    {
        std::size_t n = 0;
        for (const sim::ReceivedFrame& f : _peer->framesWithCmd(kCmdTake))
            n += f.p(0) == mode ? 1 : 0;
        return n;
    }

    QTemporaryDir _dir;
    int _runs = 0;
    std::unique_ptr<sim::SimProcessor> _peer;
    PrivateXServer _x;
    QString _noX; // why there is no X server for the X runs
};

void TestQuestionHolds::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();
    QVERIFY(_dir.isValid());
    _peer = std::make_unique<sim::SimProcessor>(e2e::peerOptions(kHost, 0xC2));
    QString why;
    QVERIFY2(e2e::startInNamespace(*_peer, kHost, &why), qPrintable(why));
    if (!_x.start(&_noX))
        qWarning("the X runs will be skipped: %s", qPrintable(_noX));
}

void TestQuestionHolds::cleanupTestCase()
{
    if (_peer)
        _peer->stop();
}

void TestQuestionHolds::leavingQuestionHoldsTheWindow_data()
{
    QTest::addColumn<QString>("platform");      // of the program: "offscreen", or "xcb" (X, under Xvfb)
    QTest::addColumn<QStringList>("meanwhile"); // while "Exit System?" first asks (ProgramRun::setMeanwhile)
    QTest::addColumn<QString>("leave");         // the agent's answers (ProgramRun::setLeave)
    QTest::addColumn<QString>("answered");      // the answers the agent gave: the keys answer the others
    QTest::addColumn<int>("rounds");            // leave rounds, the last one leaves

    const QStringList clickAndClose = {QStringLiteral("mouse ") + kCut, QStringLiteral("close")};
    QTest::newRow("offscreen: Ok saves and leaves") << "offscreen" << clickAndClose << "Ok" << "Ok" << 1;
    QTest::newRow("X: Ok saves and leaves") << "xcb" << clickAndClose << "Ok" << "Ok" << 1;
    QTest::newRow("X: Cancel stays, the next round leaves")
        << "xcb" << clickAndClose << "Cancel;Ok" << "Cancel;Ok" << 2;
    // The agent would answer Cancel and stay: the key answers first.
    QTest::newRow("X: Return answers Ok, saves and leaves")
        << "xcb" << (clickAndClose + QStringList{QStringLiteral("key Return")}) << "Cancel" << "" << 1;
    // The agent would answer Ok and leave: the key answers first.
    QTest::newRow("X: Escape stays, the next round leaves")
        << "xcb" << QStringList{QStringLiteral("key Escape")} << "Ok;Ok" << "Ok" << 2;
}

void TestQuestionHolds::leavingQuestionHoldsTheWindow()
{
    QFETCH(QString, platform);
    QFETCH(QStringList, meanwhile);
    QFETCH(QString, leave);
    QFETCH(QString, answered);
    QFETCH(int, rounds);
    const bool onX = platform == QLatin1String("xcb");
    if (onX && _x.display().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no X server of its own: ") + _noX));

    const QString base = _dir.filePath(QString::number(++_runs));
    const QString home = base + QStringLiteral("/home");
    const QString project = base + QStringLiteral("/shows/show.KPro");
    const QString leaveNow = base + QStringLiteral("/leave");
    QVERIFY(QDir().mkpath(QFileInfo(project).absolutePath()));
    QVERIFY(ProjectFile::Save(ProgramRun::showRecord(), project).ok);
    QVERIFY(ProgramRun::nameProject(home, project));
    const FileVersion before = FileVersion::Of(project);
    _peer->clear();

    ProgramRun run;
    run.setHome(home);
    run.setEnv(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (onX)
        run.setEnv(QStringLiteral("DISPLAY"), _x.display());
    run.setWaitForGo(true);
    // TAKE reaches the processor; the leaving waits until it did.
    run.setSteps({QStringLiteral("mouse ") + kTake, QStringLiteral("wait ") + leaveNow});
    run.setMeanwhile(meanwhile);
    run.setLeave(leave);
    QVERIFY2(run.start(), qPrintable(run.error()));
    QVERIFY2(run.waitShown(), qPrintable(run.describe()));

    // The program found the processor and asks for its state: from now on it
    // sends to it.
    QVERIFY2(waitUntil([&] { return !_peer->framesWithCmd(sim::kCmdInquireAll).empty(); }, kDeadlineMs),
             qPrintable(run.describe()));
    QVERIFY(run.go());
    QVERIFY2(waitUntil([&] { return takes(1) > 0 || !run.running(); }, kDeadlineMs), qPrintable(run.describe()));
    QVERIFY2(takes(1) == 1, qPrintable(run.describe()));
    QVERIFY(writeAll(leaveNow, QByteArray()));
    QVERIFY2(run.waitEnded(), qPrintable(run.describe()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));

    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    // While the question asked: each step was taken, a close was refused, a
    // key went to the question; the agent answered only after them.
    int last = -1;
    for (const QString& step : meanwhile) {
        last = r.lines.indexOf(QStringLiteral("meanwhile ") + step, last + 1);
        QVERIFY2(last >= 0, qPrintable(step + QStringLiteral(" not taken: ") + run.describe()));
        if (step == QLatin1String("close"))
            QVERIFY2(r.lines.value(++last) == QLatin1String("close-refused"), qPrintable(run.describe()));
        else if (step.startsWith(QLatin1String("key ")))
            QVERIFY2(r.lines.value(++last) == QLatin1String("key-to question"), qPrintable(run.describe()));
    }
    const int firstQuestion = r.lines.indexOf(QRegularExpression(QStringLiteral("question .*")));
    QVERIFY2(firstQuestion < 0 || firstQuestion > last, qPrintable(run.describe()));
    // Nothing else was asked, and the window stayed until the last round.
    QCOMPARE(r.answers.join(QLatin1Char(';')), answered);
    QCOMPARE(r.questions.size(), r.answers.size());
    for (const QString& q : r.questions)
        QVERIFY2(q.endsWith(ProgramRun::kExitQuestion), qPrintable(q));
    QCOMPARE(r.leaveRounds, rounds);
    QCOMPARE(r.stillOpenRounds, rounds - 1);
    QVERIFY(r.done);

    // CUT never reached the processor; TAKE once.
    QCOMPARE(takes(0), std::size_t(0));
    QCOMPARE(takes(1), std::size_t(1));
    // The project was saved at the Ok.
    QVERIFY(FileVersion::Of(project) != before);
    MachineData saved;
    ApplyMachineDefaults(&saved);
    QVERIFY(ProjectFile::Load(saved, project).ok);

    // Nothing went wrong on the X connection.
    const QByteArray output = run.output();
    QVERIFY2(!output.contains("XCB error"), output.constData());
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestQuestionHolds>(argc, argv, {kHost});
}

#include "tst_e2e_question_holds.moc"
