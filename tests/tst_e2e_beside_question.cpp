// What the program shows while a question asks never covers the question,
// never blocks it and never keeps its keyboard. The real program
// (ProgramRun.h) runs beside a simulated processor, on an X server of its own
// (PrivateXServer.h), with no window manager and with one (openbox).
//
// "Save Preset?" asks (preset 4). The processor then reports a factory reset
// under way (0x05F1 00 00, as when it is reset from its front panel): a few
// seconds later its progress shows, and when the reset's time is up, a
// notice. Each of them opens beside the question, not over it, and has the
// keyboard while it is up; Return, or a click on it, dismisses it and never
// answers the question (no preset is saved meanwhile); the question has the
// keyboard again once it is gone, and Return answers it then: the preset is
// saved, once. A click on the question's Ok while the progress shows answers
// it: the progress does not hold it.
//
// The program searches every local address, so all of it runs inside a
// private network (E2eNetwork.h); without root the test is skipped.

// KOV_TEST_LINK: kov_project Qt5::Widgets

#include "E2eNetwork.h"
#include "PrivateXServer.h"
#include "ProgramRun.h"
#include "ProjectFile.h"
#include "SimProcessor.h"
#include "TestSupport.h"

#include <QDir>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const int kHost = 2;
// The save button of preset 4 (index 3) on the SAVE/LOAD page.
const QString kSavePreset4 = QStringLiteral("click PresetDlg/groupBox_2/3");
const QString kSavePresetQuestion = QStringLiteral("Tips|Save Preset?");
constexpr uint8_t kPresetSave = 0;
constexpr uint8_t kPreset4 = 3;
// The private X servers' screen.
const QRect kScreen(0, 0, 1920, 1080);

// A window as the agent's "look" told it.
struct Seen {
    QString kind;
    QRect frame;
    QString flags;
};

// The windows of each "look" of the report, in order.
QVector<QVector<Seen>> looks(const QStringList& lines)
{
    static const QRegularExpression line(QStringLiteral("^look (\\S+) (-?\\d+),(-?\\d+) (\\d+)x(\\d+)(.*)$"));
    QVector<QVector<Seen>> all;
    for (const QString& l : lines) {
        if (l == QLatin1String("meanwhile look")) {
            all.append(QVector<Seen>());
            continue;
        }
        const QRegularExpressionMatch m = line.match(l);
        if (m.hasMatch() && !all.isEmpty())
            all.last().append(Seen{m.captured(1),
                                   QRect(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                                         m.captured(5).toInt()),
                                   m.captured(6).trimmed()});
    }
    return all;
}

QString toText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestBesideQuestion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void whatAppearsStaysBesideTheQuestion_data();
    void whatAppearsStaysBesideTheQuestion();

private:
    QTemporaryDir _dir;
    int _runs = 0;
    std::unique_ptr<sim::SimProcessor> _peer;
    PrivateXServer _bare;    // no window manager
    PrivateXServer _managed; // openbox
    QString _noBare;         // why there is no bare X server
    QString _noManaged;      // why there is no managed one
};

void TestBesideQuestion::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();
    QVERIFY(_dir.isValid());
    _peer = std::make_unique<sim::SimProcessor>(e2e::peerOptions(kHost, 0xC2));
    QString why;
    QVERIFY2(e2e::startInNamespace(*_peer, kHost, &why), qPrintable(why));
    if (!_bare.start(&_noBare))
        qWarning("the runs without a window manager will be skipped: %s", qPrintable(_noBare));
    if (!_managed.start(&_noManaged)
        || !_managed.startWindowManager(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, &_noManaged))
        qWarning("the runs with a window manager will be skipped: %s", qPrintable(_noManaged));
}

void TestBesideQuestion::cleanupTestCase()
{
    if (_peer)
        _peer->stop();
}

void TestBesideQuestion::whatAppearsStaysBesideTheQuestion_data()
{
    QTest::addColumn<bool>("managed");          // with a window manager
    QTest::addColumn<QStringList>("meanwhile"); // while "Save Preset?" asks (ProgramRun::setMeanwhile)
    QTest::addColumn<QStringList>("keysTo");    // where each key went

    const QStringList progress = {QStringLiteral("until keyboard"), QStringLiteral("look"),
                                  QStringLiteral("until progress"), QStringLiteral("look")};
    const QStringList notice = {QStringLiteral("until keyboard"), QStringLiteral("until notice"),
                                QStringLiteral("look")};
    const QStringList answer = {QStringLiteral("until keyboard"), QStringLiteral("press Return")};
    const QStringList keys = progress + QStringList{QStringLiteral("press Return")} + notice
        + QStringList{QStringLiteral("press Return")} + answer;
    const QStringList keysTo = {QStringLiteral("progress"), QStringLiteral("notice"), QStringLiteral("question")};
    const QStringList clicks = progress + QStringList{QStringLiteral("mouse progress")} + notice
        + QStringList{QStringLiteral("mouse notice")} + answer;
    const QStringList clickQuestion = progress + QStringList{QStringLiteral("mouse question")};

    for (const bool managed : {false, true}) {
        const char* wm = managed ? "openbox" : "no window manager";
        QTest::addRow("%s: Return dismisses what appeared, then answers", wm) << managed << keys << keysTo;
        QTest::addRow("%s: clicks dismiss what appeared, Return answers", wm)
            << managed << clicks << QStringList{QStringLiteral("question")};
        QTest::addRow("%s: the question's Ok clicked while the progress shows", wm)
            << managed << clickQuestion << QStringList();
    }
}

void TestBesideQuestion::whatAppearsStaysBesideTheQuestion()
{
    QFETCH(bool, managed);
    QFETCH(QStringList, meanwhile);
    QFETCH(QStringList, keysTo);
    const PrivateXServer& x = managed ? _managed : _bare;
    if (x.display().isEmpty() || (managed && !_noManaged.isEmpty()))
        QSKIP(qPrintable(QStringLiteral("no X server for it: ") + (managed ? _noManaged : _noBare)));

    const QString base = _dir.filePath(QString::number(++_runs));
    const QString home = base + QStringLiteral("/home");
    const QString project = base + QStringLiteral("/shows/show.KPro");
    QVERIFY(QDir().mkpath(QFileInfo(project).absolutePath()));
    QVERIFY(ProjectFile::Save(ProgramRun::showRecord(), project).ok);
    QVERIFY(ProgramRun::nameProject(home, project));
    _peer->clear();

    ProgramRun run;
    run.setHome(home);
    run.setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setEnv(QStringLiteral("DISPLAY"), x.display());
    run.setWaitForGo(true);
    run.setSteps({kSavePreset4});
    run.setMeanwhile(meanwhile);
    run.setLeave(QStringLiteral("Ok"));
    QVERIFY2(run.start(), qPrintable(run.error()));
    QVERIFY2(run.waitShown(), qPrintable(run.describe()));
    // The program has selected the processor and reads it: what it sends
    // from now on reaches it.
    QVERIFY2(waitUntil([&] { return !_peer->framesWithCmd(sim::kCmdInquireAll).empty(); }, kDeadlineMs),
             qPrintable(run.describe()));
    QVERIFY(run.go());

    // While the question asks, the processor reports a factory reset under way.
    QVERIFY2(waitUntil(
                 [&] {
                     return run.report().lines.contains(QStringLiteral("asking ") + kSavePresetQuestion)
                         || !run.running();
                 },
                 kDeadlineMs),
             qPrintable(run.describe()));
    sim::Payload resetUnderWay = sim::blankPayload();
    resetUnderWay[0] = 0; // the factory reset's status
    resetUnderWay[1] = 0; // under way
    QVERIFY(_peer->sendReport(sim::kCmdIndieStatus, resetUnderWay));

    QVERIFY2(run.waitEnded(), qPrintable(run.describe()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));
    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));

    // Each step was taken while the question asked, each wait ended with what
    // it waited for, and each key went where the row says.
    int last = -1;
    QStringList keysWent;
    for (const QString& step : meanwhile) {
        last = r.lines.indexOf(QStringLiteral("meanwhile ") + step, last + 1);
        QVERIFY2(last >= 0, qPrintable(step + QStringLiteral(" not taken: ") + run.describe()));
        if (step.startsWith(QLatin1String("until ")))
            QVERIFY2(r.lines.value(last + 1) == step, qPrintable(run.describe()));
        if (step.startsWith(QLatin1String("press ")))
            keysWent << r.lines.value(last + 1).section(QLatin1Char(' '), 1);
    }
    QCOMPARE(keysWent, keysTo);

    // Nothing lay over the question, and everything lay on the screen.
    const QVector<QVector<Seen>> seen = looks(r.lines);
    QCOMPARE(seen.size(), int(meanwhile.count(QStringLiteral("look"))));
    bool sawProgress = false;
    bool sawNotice = false;
    for (const QVector<Seen>& windows : seen) {
        QRect question;
        for (const Seen& w : windows)
            if (w.kind == QLatin1String("question"))
                question = w.frame;
        QVERIFY2(!question.isNull(), qPrintable(run.describe()));
        for (const Seen& w : windows) {
            if (w.kind == QLatin1String("main"))
                continue;
            QVERIFY2(kScreen.contains(w.frame),
                     qPrintable(w.kind + QStringLiteral(" off the screen at ") + toText(w.frame)));
            if (w.kind == QLatin1String("question"))
                continue;
            sawProgress = sawProgress || w.kind == QLatin1String("progress");
            sawNotice = sawNotice || w.kind == QLatin1String("notice");
            QVERIFY2(!w.frame.intersects(question),
                     qPrintable(QStringLiteral("the %1 at %2 lies over the question at %3")
                                    .arg(w.kind, toText(w.frame), toText(question))));
        }
    }
    QVERIFY2(sawProgress, qPrintable(run.describe()));
    QCOMPARE(sawNotice, meanwhile.contains(QStringLiteral("until notice")));

    // The question was answered by the last key or click, and only then:
    // preset 4 was saved once. Then leaving asked, and nothing else.
    QCOMPARE(r.extraQuestions, 0);
    QCOMPARE(r.questions.size(), 1);
    QVERIFY2(r.questions[0].endsWith(ProgramRun::kExitQuestion), qPrintable(r.questions[0]));
    const std::vector<sim::ReceivedFrame> presets = _peer->framesWithCmd(sim::kCmdPresetOperation);
    QCOMPARE(presets.size(), std::size_t(1));
    QCOMPARE(presets[0].p(0), kPresetSave);
    QCOMPARE(presets[0].p(1), kPreset4);
    QVERIFY(r.done);

    // Nothing went wrong on the X connection. Under a window manager the
    // toolkit may ask where one of its frames is while the window manager
    // drops it (BadWindow for TranslateCoords; it comes without a question
    // too): the one error let pass there.
    const QByteArray output = run.output();
    for (const QByteArray& line : output.split('\n')) {
        const bool framesRace = managed && line.contains("(BadWindow)") && line.contains("(TranslateCoords)");
        QVERIFY2(!line.contains("XCB error") || framesRace, output.constData());
    }
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestBesideQuestion>(argc, argv, {kHost});
}

#include "tst_e2e_beside_question.moc"
