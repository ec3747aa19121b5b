#pragma once

// Runs the real program binary (KOV_417 beside the test programs) in a test:
// its own main(), its own signal dispositions, its own files. The agent
// library (tests/agent/ProgramAgent.cpp) is preloaded into it and drives the
// window from inside: it reports when the window is shown, every notice and
// question with the answer it gave, takes the steps the test names (a click,
// a path for a file dialog), and it leaves (closes the window and answers the
// questions) in the rounds the test names.
//
// The program searches every local address and broadcasts, so it is started
// only from inside the private network of an end-to-end test (E2eNetwork.h:
// e2e::runTest in main(), E2E_REQUIRE_PRIVATE_NETWORK() in initTestCase); it
// inherits that network. start() refuses anywhere else.
//
//     ProgramRun run;
//     QVERIFY(ProgramRun::nameProject(home, project)); // the project it opens and saves
//     run.setHome(home);
//     run.setLeave("Cancel;Ok");         // stays at the first "Exit System?", leaves at the second
//     QVERIFY2(run.startAndWait(), qPrintable(run.error()));
//     QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));
//     const AgentReport r = run.report();
//     QVERIFY(r.shown && r.done);
//     QCOMPARE(r.questions.size(), 2);
//
// To change files between the window's start and the leaving: setWaitForGo(),
// then waitShown(), change them, go(). To work the window before it leaves:
//
//     run.setSteps({"file " + project,               // for the next file dialog
//                   "click MiscDlg/pushButton_15"}); // "Save Project": a save dialog
//
// The child gets the environment of the test less its own settings for the
// agent and the fault shim (KOV_AGENT_*, KOV_FAULT_*, KOV_IO_LOG* and those
// libraries in LD_PRELOAD), a HOME of its own (XDG_CONFIG_HOME, XDG_DATA_HOME
// and XDG_CACHE_HOME unset, so everything lies under it), XDG_RUNTIME_DIR of
// the run's own, QT_QPA_PLATFORM=offscreen unless setEnv() names another, and
// every signal at its default, unblocked.
//
// A file size limit applies to every file the program writes: the agent's
// report and the fault shim's log too (a few hundred bytes).

#include "FaultIo.h"
#include "MachineData.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <sys/types.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

// What the agent reported, in its order.
struct AgentReport {
    bool started = false;    // the agent started in the application (the program has its display)
    bool shown = false;      // the main window was shown with the event loop running
    QStringList notices;     // texts of the non-modal boxes ("title|message")
    QStringList questions;   // texts of the modal boxes, in order
    QStringList answers;     // "Ok" or "Cancel", one per question
    int extraQuestions = 0;  // questions that came with no answer left (answered Cancel)
    QStringList steps;       // the steps taken, in order (setSteps)
    QStringList fileDialogs; // titles of the file dialogs given a path
    QStringList confirmations; // the file dialogs' own questions, answered Yes
    int leaveRounds = 0;     // leave rounds started
    int stillOpenRounds = 0; // rounds that ended with the window open
    bool stillOpen = false;  // the last round ended with the window open
    bool done = false;       // the window closed (its close was accepted)
    QStringList errors;      // what the agent could not do
    QStringList lines;       // every line, unescaped

    // The report file's content.
    static AgentReport parse(const QByteArray& text);
};

class ProgramRun
{
public:
    // Generous deadlines: the window's start on a busy machine takes seconds.
    static constexpr int kShownMs = 120000;
    // How much longer a window that has not shown in its time is waited for,
    // to tell a slow one from one that does not come.
    static constexpr int kShownLateMs = 30000;
    static constexpr int kEndedMs = 120000;

    ProgramRun();
    ~ProgramRun(); // a program still running is killed
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // ---- before start()

    // HOME of the program; default: an empty folder of the run's own. The
    // program's settings file is <home>/Documents/Config417.xml.
    void setHome(const QString& home) { _home = home; }
    // An environment variable of the program (set over the inherited ones).
    void setEnv(const QString& name, const QString& value) { _env[name] = value; }
    // The leave rounds (KOV_AGENT_LEAVE, see the agent): "Ok", "Cancel;Ok",
    // "Ok,Cancel;Ok,Ok"; answers Ok and Cancel. Default: "Ok".
    void setLeave(const QString& rounds) { _leave = rounds; }
    // What the agent does, in order, once the window is shown (after go()
    // with setWaitForGo()) and before it leaves (KOV_AGENT_STEPS, see the
    // agent): "click <Class>/<objectName>" clicks that button inside a widget
    // of that class ("click PresetDlg/groupBox_2/3": inside the widget of that
    // name there); "mouse <Class>/<objectName>" clicks it through the
    // window system, as the mouse does, once no dialog holds the window;
    // "file <path>" gives the next file dialog that path (and confirms
    // replacing the file), so it comes before the click that opens the
    // dialog; "wait <path>" waits until that file exists. A step that cannot
    // be taken is a report error.
    void setSteps(const QStringList& steps) { _steps = steps; }
    // What the agent does while the first question is open (the first it
    // meets, asked by a step or by leaving), before it answers it
    // (KOV_AGENT_MEANWHILE), each step once the one before it is done:
    // "mouse <Class>/<objectName>" as for setSteps(); "mouse question"
    // (notice, progress) clicks the Ok of the question or of the newest
    // notice, or the Cancel of the progress dialog, the same way; "close"
    // closes the window again as the window manager does; "key Return"
    // (Enter, Escape) presses that key where the keyboard is, once the
    // question has it, "press Return" at once; "until progress" (notice,
    // keyboard) waits until a progress dialog or a notice is on the screen,
    // or the question has the keyboard; "look" tells where each window is
    // and which has the keyboard. Reported as "asking <question>" first, then
    // "meanwhile <step>", a close with "close-refused" or "close-accepted", a
    // key with "key-to <kind of window that got it>" (question, notice,
    // progress, main, none), a wait with "until <what>", a look with a line
    // "look <kind> <x>,<y> <w>x<h> [keyboard] [x-keyboard]" a window. A
    // question a key or a click answered is not reported.
    void setMeanwhile(const QStringList& steps) { _meanwhile = steps; }
    // The agent takes its steps and leaves only after go(), not a moment
    // after the window shows.
    void setWaitForGo(bool wait) { _waitForGo = wait; }
    // Preloads the fault shim too (FaultIo.h); its variables come from
    // setEnv(). Its log goes to ioLogPath() unless KOV_IO_LOG is set.
    void setFaultIo(bool preload) { _faultIo = preload; }
    // No file of the program may grow past `bytes` (RLIMIT_FSIZE, soft and
    // hard); past it the write fails, and SIGXFSZ comes unless the program
    // ignores it. Negative: no limit (the default, as inherited).
    void setFileSizeLimit(qint64 bytes) { _fileSizeLimit = bytes; }
    // Runs the program as another user: uid, gid and supplementary groups.
    // The run's own folder (report, log, default HOME) is opened to it; a
    // HOME the test names must be the test's to open.
    void setUser(uid_t uid, gid_t gid, const QVector<gid_t>& groups = {});

    // ---- running

    // Starts the program. False, with error(), when it could not start (not
    // in the private network, the program or a library not built, ...).
    // The program is killed when the thread that started it ends: start it
    // from the test's own thread.
    bool start();
    QString error() const { return _error; }
    // Waits until the agent reports the window shown; false when it ended
    // first or the time ran out. describe() then says which: never shown (the
    // program ended first, before or after its application started), or not
    // in its time, and then, given `moreMs` more, whether it was slow (it
    // showed meanwhile) or did not come at all.
    bool waitShown(int timeoutMs = kShownMs, int moreMs = kShownLateMs);
    // Lets the agent leave (with setWaitForGo()): makes the GO file.
    bool go();
    // Waits until the program ends; when the time runs out it is killed and
    // this is false (timedOut()).
    bool waitEnded(int timeoutMs = kEndedMs);
    // Kills a program still running (SIGKILL) and waits for it.
    void kill();
    // start() and waitEnded(): false when either fails, and error() then
    // says why (describe() for a program that did not end in time).
    bool startAndWait(int timeoutMs = kEndedMs);

    // ---- results

    bool started() const { return _pid > 0 || _ended; }
    bool running() const;
    bool ended() const { return _ended; }
    bool timedOut() const { return _timedOut; }
    // It ended through exit() / main's return, with exitCode().
    bool exitedNormally() const { return _ended && _exited; }
    bool exitedWith(int code) const { return exitedNormally() && _exitCode == code; }
    int exitCode() const { return _exitCode; }   // -1 unless it exited normally
    int termSignal() const { return _signal; }   // the signal that killed it; 0 if none
    QString status() const;                      // "exited with 0", "killed by signal 25 (...)", ...
    QByteArray output() const;                   // stdout and stderr together
    AgentReport report() const;                  // read afresh
    QVector<faultio::Call> ioLog() const;        // the fault shim's log
    // Status, agent report and the end of the output: for a failure message.
    QString describe() const;

    // Names `project` as the current project in the settings file under
    // `home` (<home>/Documents/Config417.xml), as the program keeps it.
    static bool nameProject(const QString& home, const QString& project);
    // A show for the project a test saves: the defaults with brightness 7,
    // which the program's own defaults do not have.
    static MachineData showRecord();
    // The question leaving asks first.
    static inline const QString kExitQuestion = QStringLiteral("Exit System?");

    // Where things are.
    static QString programPath();    // <test programs' folder>/KOV_417
    static QString agentPath();      // .../libkov_program_agent.so
    QString home() const;
    QString reportPath() const;
    QString goPath() const;
    QString ioLogPath() const;
    qint64 pid() const { return _pid; }

private:
    void reap(bool block);
    void stopReader();

    QTemporaryDir _dir;
    QString _home;
    QMap<QString, QString> _env;
    QString _leave = QStringLiteral("Ok");
    QStringList _steps;
    QStringList _meanwhile;
    bool _waitForGo = false;
    bool _faultIo = false;
    qint64 _fileSizeLimit = -1;
    bool _asUser = false;
    uid_t _uid = 0;
    gid_t _gid = 0;
    QVector<gid_t> _groups;

    QString _error;
    pid_t _pid = -1;
    bool _ended = false;
    bool _timedOut = false;
    bool _exited = false;
    int _exitCode = -1;
    int _signal = 0;
    QElapsedTimer _since; // the start
    QString _window;      // how the window came (waitShown)

    int _outFd = -1;
    std::thread _reader;
    std::atomic<bool> _stopReading{false};
    std::atomic<bool> _readerDone{false};
    mutable std::mutex _outLock;
    QByteArray _output;
};
