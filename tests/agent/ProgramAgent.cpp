// Drives the real program from inside, for the end-to-end tests that run the
// program binary itself (tests/ProgramRun.h starts it with this library in
// LD_PRELOAD). It comes in through Qt's own start-up hook, so the program
// keeps its own main() and its own signal dispositions, and it knows nothing
// of the program but Qt's classes and the class name of its message box.
//
// It does nothing unless KOV_AGENT_REPORT is set. Then, polling from a timer
// (which also fires inside the nested event loop of a question, and never
// blocks), it:
//   - reports when the main window (a visible top-level QMainWindow) is shown
//     while the event loop runs;
//   - reports every message box ("CustomMsgBox") once: a non-modal one as a
//     notice, a modal one (a question that runs exec()) as a question, which
//     it answers with the next answer of the current leave round;
//   - leaves: once the window was shown (and the file KOV_AGENT_GO exists,
//     when that is set) it closes the main window from the main event loop,
//     one leave round at a time, as long as the window stays open.
//
// Environment:
//   KOV_AGENT_REPORT  file the report is appended to, one event a line.
//   KOV_AGENT_GO      file whose existence starts the leaving; unset: the
//                     leaving starts a moment after the window was shown.
//   KOV_AGENT_LEAVE   the leave rounds, ';' between rounds, ',' between the
//                     answers of a round (Ok or Cancel). "Ok,Cancel;Ok,Ok":
//                     the first close answers its questions Ok then Cancel; if
//                     the window stays open, a second close answers Ok and Ok.
//                     Default: "Ok".
//
// Report lines (texts escaped: newline as \n, backslash as \\):
//   shown                 the main window is shown and the event loop runs
//   notice <text>         a non-modal box appeared
//   question <text>       a modal box appeared...
//   answer <Ok|Cancel>    ...and was answered so
//   extra-question        ...with no answer left in the round (or outside a
//                         round): it was answered Cancel
//   leave <n>             leave round n starts: the window is closed
//   still-open            the round ended with the window open; after the last
//                         round the program is then ended with exit code 3
//   done                  the window closed (the close was accepted)
//   error <text>          the agent could not do what it was asked
// A box's text is every non-empty label of it joined with '|': its title,
// then its message.

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <fcntl.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcAgent, "kov.test.agent", QtInfoMsg)

constexpr int kPollMs = 15;
// Without a GO file: how long the window has been shown before the leaving.
constexpr int kSettleMs = 300;
const char* const kBoxClass = "CustomMsgBox";
// Marks on a box, so that each is reported (and answered) once.
const char* const kNoticed = "kovAgentNoticed";
const char* const kAnswered = "kovAgentAnswered";

QByteArray escaped(const QString& text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

QString boxText(const QWidget* box)
{
    QStringList texts;
    for (const QLabel* label : box->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts.join(QLatin1Char('|'));
}

// "Ok" or "Cancel" from any spelling of it; empty when it is neither.
QString answerName(const QString& word)
{
    for (const char* name : {"Ok", "Cancel"})
        if (word.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QLatin1String(name);
    return QString();
}

class Agent : public QObject
{
public:
    Agent(int reportFd, QString goPath, QVector<QStringList> rounds)
        : _reportFd(reportFd)
        , _goPath(std::move(goPath))
        , _rounds(std::move(rounds))
    {
        _timer.setInterval(kPollMs);
        connect(&_timer, &QTimer::timeout, this, [this] { poll(); });
        // Made while the application is being constructed: the timer starts
        // once its events run.
        QMetaObject::invokeMethod(
            this, [this] { _timer.start(); }, Qt::QueuedConnection);
    }
    ~Agent() override { ::close(_reportFd); }

private:
    void report(const QByteArray& line)
    {
        const QByteArray whole = line + '\n';
        qCDebug(lcAgent, "%s", line.constData());
        // One write a line, in O_APPEND: on disk at once, whatever happens next.
        const char* p = whole.constData();
        qint64 left = whole.size();
        while (left > 0) {
            const ssize_t n = ::write(_reportFd, p, size_t(left));
            if (n <= 0)
                return;
            p += n;
            left -= n;
        }
    }

    static QMainWindow* mainWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<QMainWindow*>(w); window && window->isVisible())
                return window;
        return nullptr;
    }

    void poll()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || qstrcmp(w->metaObject()->className(), kBoxClass) != 0)
                continue;
            if (w->isModal()) {
                if (!w->property(kAnswered).toBool())
                    answer(w);
            } else if (!w->property(kNoticed).toBool()) {
                w->setProperty(kNoticed, true);
                report("notice " + escaped(boxText(w)));
            }
        }

        // Everything below happens in the main event loop only: the window
        // is closed from there, never from inside a question's own loop.
        if (_finished || _inRound || _leaveQueued || QThread::currentThread()->loopLevel() != 1)
            return;
        QMainWindow* window = mainWindow();
        if (!_shownAt.isValid()) {
            if (window) {
                _shownAt.start();
                report("shown");
            }
            return;
        }
        if (!window)
            return;
        if (_goPath.isEmpty() ? _shownAt.elapsed() < kSettleMs : !QFile::exists(_goPath))
            return;
        // Not from here: Qt does not fire a timer again while its handler
        // runs, and the questions of the close need this one to fire.
        _leaveQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this, window = QPointer<QMainWindow>(window)] {
                _leaveQueued = false;
                // A nested loop came first: the next poll queues it again.
                if (window && QThread::currentThread()->loopLevel() == 1)
                    leave(window);
            },
            Qt::QueuedConnection);
    }

    void answer(QWidget* box)
    {
        box->setProperty(kAnswered, true);
        report("question " + escaped(boxText(box)));
        const bool extra = !_inRound || _next >= _answers.size();
        const QString chosen = extra ? QStringLiteral("Cancel") : _answers.at(_next++);
        report("answer " + chosen.toUtf8());
        if (extra)
            report("extra-question");
        auto* buttons = box->findChild<QDialogButtonBox*>();
        const auto which = chosen == QLatin1String("Ok") ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;
        if (QAbstractButton* button = buttons ? buttons->button(which) : nullptr) {
            button->click();
        } else {
            report("error the box has no " + chosen.toUtf8() + " button: closed instead");
            box->close();
        }
    }

    void leave(QMainWindow* window)
    {
        const int round = _round++;
        report("leave " + QByteArray::number(round + 1));
        _answers = _rounds.value(round);
        _next = 0;
        _inRound = true;
        QPointer<QMainWindow> guard(window);
        const bool closed = window->close();
        _inRound = false;
        if (closed || !guard) {
            report("done");
            _finished = true;
            _timer.stop();
            return;
        }
        report("still-open");
        if (_round >= _rounds.size()) {
            // Every round is used and the window stays: end here rather than
            // leave the test waiting.
            _finished = true;
            QCoreApplication::exit(3);
        }
    }

    const int _reportFd;
    const QString _goPath;
    const QVector<QStringList> _rounds;
    QTimer _timer;
    QElapsedTimer _shownAt;
    QStringList _answers; // of the round under way
    int _next = 0;        // the next of _answers
    int _round = 0;       // rounds started
    bool _inRound = false;
    bool _leaveQueued = false;
    bool _finished = false;
};

// The rounds of KOV_AGENT_LEAVE; the words that are no answer go to *bad.
QVector<QStringList> parseRounds(const QString& text, QStringList* bad)
{
    QVector<QStringList> rounds;
    for (const QString& round : text.split(QLatin1Char(';'))) {
        QStringList answers;
        for (const QString& word : round.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (word.trimmed().isEmpty())
                continue;
            const QString name = answerName(word);
            if (name.isEmpty())
                *bad << word.trimmed();
            answers << (name.isEmpty() ? QStringLiteral("Cancel") : name);
        }
        rounds << answers;
    }
    return rounds;
}

void startAgent()
{
    const QByteArray reportPath = qgetenv("KOV_AGENT_REPORT");
    if (reportPath.isEmpty())
        return;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return; // not a widget program: nothing to drive
    const int fd = ::open(reportPath.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        qCWarning(lcAgent, "cannot open the report %s", reportPath.constData());
        return;
    }
    const QString leave =
        qEnvironmentVariableIsSet("KOV_AGENT_LEAVE") ? qEnvironmentVariable("KOV_AGENT_LEAVE") : QStringLiteral("Ok");
    QStringList bad;
    const QVector<QStringList> rounds = parseRounds(leave, &bad);
    auto* agent = new Agent(fd, qEnvironmentVariable("KOV_AGENT_GO"), rounds);
    agent->setParent(app); // goes with the application
    for (const QString& word : bad) {
        const QByteArray line = "error not an answer: " + escaped(word) + " (Cancel instead)\n";
        if (::write(fd, line.constData(), size_t(line.size())) < 0)
            break;
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startAgent)
