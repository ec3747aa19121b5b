// Drives the real program from inside, for the end-to-end tests that run the
// program binary itself (tests/ProgramRun.h starts it with this library in
// LD_PRELOAD). It comes in through Qt's own start-up hook, so the program
// keeps its own main() and its own signal dispositions, and it knows nothing
// of the program but Qt's classes, the class name of its message box and the
// class and object names the test gives it.
//
// It does nothing unless KOV_AGENT_REPORT is set. Then, polling from a timer
// (which also fires inside the nested event loop of a question, and never
// blocks), it:
//   - reports when the main window (a visible top-level QMainWindow) is shown
//     while the event loop runs;
//   - reports every message box ("CustomMsgBox") once: a non-modal one as a
//     notice, a modal one (a question that runs exec()) as a question, which
//     it answers with the next answer of the current leave round;
//   - takes the steps the test names (KOV_AGENT_STEPS), one at a time from
//     the main event loop, once the window was shown (and the file
//     KOV_AGENT_GO exists, when that is set): clicks a button, gives the
//     next file dialog a path, waits for a file;
//   - while the first question is open (the first it meets, whatever asks
//     it), before it answers it, does what the test names
//     (KOV_AGENT_MEANWHILE): clicks elsewhere, closes the window again or
//     presses a key, through the window system as an operator or a window
//     manager does, waits for what the program shows meanwhile and tells
//     where the windows are and which has the keyboard; it answers at a
//     later poll, once the question's event loop has run;
//   - then leaves: it closes the main window from the main event loop, one
//     leave round at a time, as long as the window stays open.
//
// Environment:
//   KOV_AGENT_REPORT  file the report is appended to, one event a line.
//   KOV_AGENT_GO      file whose existence starts the steps and the leaving;
//                     unset: they start a moment after the window was shown.
//   KOV_AGENT_STEPS   the steps, one a line:
//                       click <Class>/<objectName>  clicks the one button of
//                         that object name inside a widget of that class
//                         ("click MiscDlg/pushButton_15"), or inside a widget
//                         of that object name there ("click
//                         PresetDlg/groupBox_2/3"), as an operator would,
//                         whichever tab shows;
//                       file <path>  the next file dialog (Qt's own) gets
//                         <path> typed as its file name and is accepted; its
//                         question whether to replace an existing file is
//                         answered Yes. Name it before the click that opens
//                         the dialog.
//                       mouse <Class>/<objectName>  a left click at the
//                         middle of that button, handed to the window system
//                         layer as the mouse's own (so a modal window holds
//                         it), once no dialog holds the window (a progress
//                         dialog of the page);
//                       wait <path>  the next step waits until <path> exists.
//   KOV_AGENT_MEANWHILE the steps taken while the first question is open, one
//                     a line, each once the one before it is done:
//                       mouse <Class>/<objectName>  as above, at once;
//                       mouse <question|notice|progress>  the same at the Ok
//                         of the question or of the newest notice, or at the
//                         Cancel of the progress dialog on the screen;
//                       close  the main window is closed again as the window
//                         manager closes it;
//                       key <Return|Enter|Escape>  that key, pressed and
//                         released where the keyboard is, once the question
//                         has it (or after 20 s without);
//                       press <Return|Enter|Escape>  the same at once;
//                       until <progress|notice|keyboard>  waits until a
//                         progress dialog, or a notice, is on the screen
//                         (exposed), or the question has the keyboard (an
//                         error after 60 s without);
//                       look  tells every window on the screen.
//                     Where the keyboard is: on X, where the server sends a
//                     key (its input focus, or the window under the pointer
//                     while the focus is the root window), as Qt passes it on
//                     to its focus window once it has heard of the focus the
//                     server gave (a while at most); elsewhere Qt's focus
//                     window.
//   KOV_AGENT_LEAVE   the leave rounds, ';' between rounds, ',' between the
//                     answers of a round (Ok or Cancel). "Ok,Cancel;Ok,Ok":
//                     the first close answers its questions Ok then Cancel; if
//                     the window stays open, a second close answers Ok and Ok.
//                     Default: "Ok".
//
// Report lines (texts escaped: newline as \n, backslash as \\):
//   started               the agent started in the application (so the
//                         program has its display)
//   shown                 the main window is shown and the event loop runs
//   notice <text>         a non-modal box appeared
//   question <text>       a modal box appeared...
//   answer <Ok|Cancel>    ...and was answered so
//   extra-question        ...with no answer left in the round (or outside a
//                         round): it was answered Cancel
//   step <step>           a step starts, as KOV_AGENT_STEPS has it
//   meanwhile <step>      a step of KOV_AGENT_MEANWHILE is taken
//   close-refused         ...the window is still open after the close
//   close-accepted        ...the window is closed
//   key-to <kind>         ...the key went to that window ("none": no window
//                         had the keyboard)
//   asking <text>         the first question is open: the meanwhile steps
//                         start
//   look <kind> <x>,<y> <w>x<h> [keyboard] [x-keyboard] [unexposed]
//                         ...one line a window on the screen, top-level
//                         widgets in Qt's order: where it is (on X where the
//                         X server has it, else as Qt has it), and
//                         whether Qt's focus window and the X server's input
//                         focus are it
//   until <what>          ...what a step "until" waited for came
//   file-dialog <title>   a file dialog came and was given the step's path
//   confirm <text>        the file dialog asked (replace the file?): Yes
//   leave <n>             leave round n starts: the window is closed
//   still-open            the round ended with the window open; after the last
//                         round the program is then ended with exit code 3
//   done                  the window closed (the close was accepted)
//   error <text>          the agent could not do what it was asked, or met a
//                         question of Qt's own it was not asked about (a file
//                         dialog with no path to give, a QMessageBox: it is
//                         rejected); after a step that failed the next one is
//                         taken all the same
// A box's text is every non-empty label of it joined with '|': its title,
// then its message. A window's kind: question (a message box run modally),
// notice (one that is not), progress (a progress dialog), main (the main
// window), or else its class name.

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVector>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcAgent, "kov.test.agent", QtInfoMsg)

constexpr int kPollMs = 15;
// How long a key of KOV_AGENT_MEANWHILE waits for the question to get the
// keyboard before it goes where the keyboard is.
constexpr int kFocusMs = 20000;
// How long a step "until" waits for what it names before it reports an error
// and the next step is taken.
constexpr int kUntilMs = 60000;
// How long a key waits for Qt to hear of the focus the X server gave.
constexpr int kFocusHeardMs = 5000;
// Without a GO file: how long the window has been shown before the steps and
// the leaving.
constexpr int kSettleMs = 300;
const char* const kBoxClass = "CustomMsgBox";
// The file name field of Qt's own file dialog.
const char* const kFileNameField = "fileNameEdit";
// Marks on a dialog, so that each is reported (and answered) once.
const char* const kNoticed = "kovAgentNoticed";
const char* const kAnswered = "kovAgentAnswered";
// Marks a file dialog the agent gave a path: its own question is answered.
const char* const kGivenPath = "kovAgentGivenPath";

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

// The keys a step may name; Qt::Key_unknown for any other name.
Qt::Key keyNamed(const QString& name)
{
    if (name == QLatin1String("Return"))
        return Qt::Key_Return;
    if (name == QLatin1String("Enter"))
        return Qt::Key_Enter;
    if (name == QLatin1String("Escape"))
        return Qt::Key_Escape;
    return Qt::Key_unknown;
}

// One step of KOV_AGENT_STEPS or KOV_AGENT_MEANWHILE: its word ("click",
// "file", ...) and what follows.
struct Step {
    QString word;
    QString argument;
    QString text; // the whole line, for the report
};

// The one button of that object name inside a widget of that class
// ("MiscDlg/pushButton_15"), or inside a widget of that object name there
// ("PresetDlg/groupBox_2/3"); *count says how many there are.
QAbstractButton* findButton(const QString& path, int* count)
{
    QStringList names = path.split(QLatin1Char('/'));
    const QByteArray className = names.takeFirst().toLatin1();
    const QString objectName = names.takeLast();
    QVector<QAbstractButton*> found;
    for (QWidget* w : QApplication::allWidgets()) {
        if (!w->inherits(className.constData()))
            continue;
        QVector<QWidget*> within{w};
        for (const QString& name : qAsConst(names)) {
            QVector<QWidget*> inner;
            for (QWidget* outer : qAsConst(within))
                for (QWidget* c : outer->findChildren<QWidget*>(name))
                    inner << c;
            within = inner;
        }
        for (QWidget* outer : qAsConst(within))
            for (QAbstractButton* b : outer->findChildren<QAbstractButton*>(objectName))
                if (!found.contains(b))
                    found << b;
    }
    *count = found.size();
    return found.size() == 1 ? found[0] : nullptr;
}

// Whether a step's argument names a button: "<Class>/<objectName>".
bool namesButton(const Step& step)
{
    return step.argument.indexOf(QLatin1Char('/')) > 0 && !step.argument.endsWith(QLatin1Char('/'));
}

// What a window is, as the report names it.
QByteArray kindOf(const QWidget* w)
{
    if (!w)
        return "none";
    if (qstrcmp(w->metaObject()->className(), kBoxClass) == 0)
        return w->isModal() ? "question" : "notice";
    if (qobject_cast<const QProgressDialog*>(w))
        return "progress";
    if (qobject_cast<const QMainWindow*>(w))
        return "main";
    return w->metaObject()->className();
}

// The top-level widget of a window of the program.
QWidget* widgetOf(const QWindow* window)
{
    if (window)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window)
                return w;
    return nullptr;
}

// The X server's view of the keyboard, through a connection of the agent's
// own (the program's display): which window has the input focus, and where a
// key goes. Not on another platform (ok() false).
class XView
{
public:
    XView()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        int screen = 0;
        _c = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(_c)) {
            xcb_disconnect(_c);
            _c = nullptr;
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(_c));
        for (int i = 0; i < screen && it.rem; ++i)
            xcb_screen_next(&it);
        _root = it.data->root;
    }
    ~XView()
    {
        if (_c)
            xcb_disconnect(_c);
    }
    XView(const XView&) = delete;
    XView& operator=(const XView&) = delete;

    bool ok() const { return _c != nullptr; }

    // The window of the program that has the X input focus; null when none
    // has (the focus is on none, on the root window or elsewhere).
    QWindow* focusWindow() const { return ours(inputFocus()); }

    // The window of the program the X server sends a key to now: the one with
    // the input focus, or, while the focus is the root window (or follows the
    // pointer), the one under the pointer.
    QWindow* keyWindow() const
    {
        const xcb_window_t focus = inputFocus();
        if (focus == XCB_NONE)
            return nullptr;
        if (focus != XCB_INPUT_FOCUS_POINTER_ROOT && focus != _root)
            return ours(focus);
        xcb_window_t w = _root;
        while (w != XCB_NONE) {
            std::unique_ptr<xcb_query_pointer_reply_t, decltype(&free)> pointer(
                xcb_query_pointer_reply(_c, xcb_query_pointer(_c, w), nullptr), &free);
            if (!pointer || pointer->child == XCB_NONE)
                return nullptr;
            w = pointer->child;
            if (QWindow* window = ours(w))
                return window;
        }
        return nullptr;
    }

    // Where the window is on the screen as the X server has it (Qt's own idea
    // may differ under a window manager); an empty rectangle when the server
    // cannot say.
    QRect placeOf(QWindow* window) const
    {
        if (!window->handle())
            return QRect();
        const xcb_window_t id = xcb_window_t(window->winId());
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
            xcb_get_geometry_reply(_c, xcb_get_geometry(_c, id), nullptr), &free);
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> at(
            xcb_translate_coordinates_reply(_c, xcb_translate_coordinates(_c, id, _root, 0, 0), nullptr), &free);
        if (!geometry || !at)
            return QRect();
        return QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
    }

private:
    xcb_window_t inputFocus() const
    {
        std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&free)> reply(
            xcb_get_input_focus_reply(_c, xcb_get_input_focus(_c), nullptr), &free);
        return reply ? reply->focus : xcb_window_t(XCB_NONE);
    }

    // The window of the program that is `id` or holds it.
    QWindow* ours(xcb_window_t id) const
    {
        while (id != XCB_NONE && id != XCB_INPUT_FOCUS_POINTER_ROOT && id != _root) {
            for (QWindow* window : QGuiApplication::topLevelWindows())
                if (window->handle() && window->winId() == id)
                    return window;
            std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
                xcb_query_tree_reply(_c, xcb_query_tree(_c, id), nullptr), &free);
            id = tree ? tree->parent : xcb_window_t(XCB_NONE);
        }
        return nullptr;
    }

    xcb_connection_t* _c = nullptr;
    xcb_window_t _root = XCB_NONE;
};

class Agent : public QObject
{
public:
    Agent(int reportFd, QString goPath, QVector<Step> steps, QVector<QStringList> rounds, QVector<Step> meanwhile)
        : _reportFd(reportFd)
        , _goPath(std::move(goPath))
        , _steps(std::move(steps))
        , _rounds(std::move(rounds))
        , _meanwhile(std::move(meanwhile))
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

    // Runs fn from the event loop, not from the timer's handler: Qt does not
    // fire a timer again while its handler runs, and a dialog fn opens needs
    // this one to fire.
    template <class Fn>
    void later(Fn fn)
    {
        QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
    }

    void poll()
    {
        // Guarded: a step taken while a question asks may close and delete
        // any of them.
        QVector<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows << w;
        // The notices first: the steps taken while a question asks may look
        // for them.
        for (QWidget* w : qAsConst(windows)) {
            if (w && w->isVisible() && qstrcmp(w->metaObject()->className(), kBoxClass) == 0 && !w->isModal()
                && !w->property(kNoticed).toBool()) {
                w->setProperty(kNoticed, true);
                _notices << w;
                report("notice " + escaped(boxText(w)));
            }
        }
        for (QWidget* w : qAsConst(windows)) {
            if (!w || !w->isVisible())
                continue;
            if (qstrcmp(w->metaObject()->className(), kBoxClass) == 0) {
                // Only once it is on the screen, as for a hand on the mouse: a
                // box closed before the window system has shown it has the
                // focus sent after it to a window gone.
                if (w->isModal() && !w->property(kAnswered).toBool() && w->windowHandle()
                    && w->windowHandle()->isExposed())
                    answer(w);
            } else if (w->isModal() && (qobject_cast<QFileDialog*>(w) || qobject_cast<QMessageBox*>(w))
                       && !w->property(kAnswered).toBool()) {
                otherDialog(static_cast<QDialog*>(w));
            }
        }

        // Everything below happens in the main event loop only: steps are
        // taken and the window is closed from there, never from inside a
        // question's own loop.
        if (_finished || _inRound || _queued || QThread::currentThread()->loopLevel() != 1)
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
        if (_nextStep < _steps.size()) {
            const Step& next = _steps.at(_nextStep);
            // A mouse click waits while a dialog holds the window, a wait for its file.
            if (next.word == QLatin1String("mouse") && QApplication::activeModalWidget())
                return;
            if (next.word == QLatin1String("wait")) {
                if (!QFile::exists(next.argument))
                    return;
                report("step " + escaped(next.text));
                ++_nextStep;
                return;
            }
        }
        _queued = true;
        if (_nextStep < _steps.size()) {
            later([this] {
                _queued = false;
                // A nested loop came first: the next poll queues it again.
                if (QThread::currentThread()->loopLevel() == 1)
                    takeStep(_steps.at(_nextStep++));
            });
            return;
        }
        if (!_path.isEmpty()) {
            report("error no file dialog came for the path " + escaped(_path));
            _path.clear();
        }
        later([this, window = QPointer<QMainWindow>(window)] {
            _queued = false;
            if (window && QThread::currentThread()->loopLevel() == 1)
                leave(window);
        });
    }

    void answer(QWidget* box)
    {
        if (!_metFirstQuestion) {
            _metFirstQuestion = true;
            _firstQuestion = box;
            if (!_meanwhile.isEmpty())
                report("asking " + escaped(boxText(box)));
        }
        if (box == _firstQuestion && _nextMeanwhile < _meanwhile.size()) {
            const QPointer<QWidget> question(box);
            while (_nextMeanwhile < _meanwhile.size()) {
                const Step& step = _meanwhile.at(_nextMeanwhile);
                if (!_dueFrom.isValid())
                    _dueFrom.start();
                if (!due(step, box))
                    return; // a later poll looks again
                ++_nextMeanwhile;
                _dueFrom.invalidate();
                takeMeanwhile(step, box);
                // A key or a click may have answered it.
                if (!question || !question->isVisible())
                    return;
            }
            // The question is left open until a later poll: what these steps
            // set going (a quit the close posts) has its turn first.
            return;
        }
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

    // A question of Qt's own (a file dialog, a message box) that waits for an
    // answer: a file dialog a step gives a path, the file dialog's own
    // question, or one nobody asked for, which is turned down so that the
    // program goes on. Other dialogs (a progress dialog) need no answer.
    void otherDialog(QDialog* dialog)
    {
        dialog->setProperty(kAnswered, true);
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            if (_path.isEmpty()) {
                report("error a file dialog came with no path to give: " + escaped(files->windowTitle())
                       + " (rejected)");
                later([files = QPointer<QFileDialog>(files)] {
                    if (files)
                        files->reject();
                });
                return;
            }
            report("file-dialog " + escaped(files->windowTitle()));
            const QString path = _path;
            _path.clear();
            later([this, files = QPointer<QFileDialog>(files), path] { givePath(files, path); });
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (box && box->parentWidget() && box->parentWidget()->property(kGivenPath).toBool()) {
            report("confirm " + escaped(box->text()));
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                yes->click();
                return;
            }
            report("error the file dialog's question has no Yes button: rejected");
        } else {
            report("error a dialog nobody asked for: " + escaped(dialog->metaObject()->className()) + ' '
                   + escaped(dialog->windowTitle()) + (box ? "|" + escaped(box->text()) : QByteArray())
                   + " (rejected)");
        }
        later([dialog = QPointer<QDialog>(dialog)] {
            if (dialog)
                dialog->reject();
        });
    }

    // Types `path` as the file name, as the operator would, and accepts.
    void givePath(QFileDialog* files, const QString& path)
    {
        if (!files)
            return;
        auto* name = files->findChild<QLineEdit*>(QLatin1String(kFileNameField));
        if (!name) {
            report("error the file dialog has no file name field (not Qt's own dialog?): rejected");
            files->reject();
            return;
        }
        name->setText(path);
        const QString chosen = files->selectedFiles().value(0);
        if (QDir::cleanPath(chosen) != QDir::cleanPath(path)) {
            report("error the file dialog took " + escaped(chosen) + " for " + escaped(path) + ": rejected");
            files->reject();
            return;
        }
        QAbstractButton* accept = nullptr;
        if (auto* buttons = files->findChild<QDialogButtonBox*>())
            for (QAbstractButton* b : buttons->buttons())
                if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                    accept = b;
        if (!accept || !accept->isEnabled()) {
            report("error the file dialog takes no " + escaped(path) + ": rejected");
            files->reject();
            return;
        }
        files->setProperty(kGivenPath, true);
        QPointer<QFileDialog> guard(files);
        accept->click(); // asks first when the file exists
        if (guard && guard->isVisible()) {
            report("error the file dialog stayed open after " + escaped(path) + ": rejected");
            guard->reject();
        }
    }

    void takeStep(const Step& step)
    {
        report("step " + escaped(step.text));
        if (step.word == QLatin1String("file")) {
            if (!_path.isEmpty())
                report("error no file dialog came for the path " + escaped(_path));
            _path = step.argument;
            return;
        }
        // click or mouse <Class>/<objectName>
        QAbstractButton* button = buttonOf(step);
        if (!button)
            return;
        if (!button->isEnabled()) {
            report("error " + escaped(step.argument) + " is disabled");
            return;
        }
        if (step.word == QLatin1String("mouse"))
            press(step.argument, button);
        else
            button->click();
    }

    // A left click at the middle of `button`, handed to the window system
    // layer as the mouse's own: Qt delivers it as it delivers a real click,
    // and a modal window holds it.
    void press(const QString& what, QAbstractButton* button)
    {
        QWidget* top = button->window();
        QWindow* window = top->windowHandle();
        if (!window || !button->isVisible()) {
            report("error " + escaped(what) + " is not on the screen");
            return;
        }
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, button->mapTo(top, button->rect().center()));
    }

    void takeMeanwhile(const Step& step, QWidget* question)
    {
        report("meanwhile " + escaped(step.text));
        QMainWindow* window = mainWindow();
        if (step.word == QLatin1String("close")) {
            // As the window manager's close comes in: through the window
            // system layer, to the window's own platform window.
            QWindow* handle = window ? window->windowHandle() : nullptr;
            if (!handle) {
                report("error no main window to close");
                return;
            }
            // What close() returns says nothing (Qt answers a close a modal
            // window held as accepted): the window says.
            handle->close();
            const bool open = mainWindow() == window && handle->handle() && window->isVisible();
            report(open ? "close-refused" : "close-accepted");
            return;
        }
        if (step.word == QLatin1String("key") || step.word == QLatin1String("press")) {
            pressKey(keyNamed(step.argument));
            return;
        }
        if (step.word == QLatin1String("look")) {
            look();
            return;
        }
        if (step.word == QLatin1String("until")) {
            if (_came)
                report("until " + escaped(step.argument));
            else
                report("error until " + escaped(step.argument) + ": not within "
                       + QByteArray::number(kUntilMs / 1000) + " s");
            return;
        }
        if (!namesButton(step)) {
            if (QAbstractButton* button = buttonOfKind(step.argument, question))
                press(step.argument, button);
            return;
        }
        if (QAbstractButton* button = buttonOf(step))
            press(step.argument, button);
    }

    XView& x()
    {
        if (!_x)
            _x = std::make_unique<XView>();
        return *_x;
    }

    // Whether `window` has the keyboard: Qt's focus window, and on X the
    // input focus too.
    bool hasKeyboard(QWidget* window)
    {
        QWindow* handle = window->windowHandle();
        return handle && QGuiApplication::focusWindow() == handle && (!x().ok() || x().focusWindow() == handle);
    }

    // Whether the meanwhile step can be taken now (for a step "until": what
    // it waits for came, or its time ran out).
    bool due(const Step& step, QWidget* question)
    {
        // A key waits until the question has the keyboard, or until it is
        // plain that it will not get it.
        if (step.word == QLatin1String("key"))
            return hasKeyboard(question) || _dueFrom.elapsed() >= kFocusMs;
        if (step.word != QLatin1String("until"))
            return true;
        _came = cameFor(step.argument, question);
        return _came || _dueFrom.elapsed() >= kUntilMs;
    }

    // A window on the screen, as the window system shows it.
    static bool onScreen(const QWidget* w)
    {
        return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
    }

    static bool listed(const QWidget* w)
    {
        const Qt::WindowType type = w->windowType();
        return w->isVisible() && type != Qt::ToolTip && type != Qt::Popup && type != Qt::Desktop;
    }

    // What a step "until" waits for.
    bool cameFor(const QString& what, QWidget* question)
    {
        if (what == QLatin1String("keyboard"))
            return hasKeyboard(question);
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        const QByteArray kind = what.toLatin1();
        return std::any_of(windows.begin(), windows.end(),
                           [&kind](QWidget* w) { return onScreen(w) && kindOf(w) == kind; });
    }

    // One line a window on the screen: where it is, and who has the keyboard.
    void look()
    {
        QWindow* qtFocus = QGuiApplication::focusWindow();
        QWindow* xFocus = x().ok() ? x().focusWindow() : nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!listed(w))
                continue;
            QRect r = x().ok() && w->windowHandle() ? x().placeOf(w->windowHandle()) : QRect();
            if (r.isEmpty())
                r = w->geometry();
            QByteArray line = "look " + kindOf(w) + ' ' + QByteArray::number(r.x()) + ',' + QByteArray::number(r.y())
                + ' ' + QByteArray::number(r.width()) + 'x' + QByteArray::number(r.height());
            if (w->windowHandle() && w->windowHandle() == qtFocus)
                line += " keyboard";
            if (w->windowHandle() && w->windowHandle() == xFocus)
                line += " x-keyboard";
            if (!onScreen(w))
                line += " unexposed";
            report(line);
        }
    }

    // A key pressed and released where the keyboard is: where the X server
    // sends it, and Qt passes it on to its focus window. A real key comes
    // after the focus changes the server has made, so Qt hears of those
    // first (a while at most); then the key goes to Qt's focus window, or
    // without one to the window the server sends it to.
    void pressKey(Qt::Key key)
    {
        if (x().ok()) {
            QElapsedTimer settling;
            settling.start();
            while (x().keyWindow() && x().keyWindow() != QGuiApplication::focusWindow()
                   && settling.elapsed() < kFocusHeardMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        QWindow* target = QGuiApplication::focusWindow();
        if (!target && x().ok())
            target = x().keyWindow();
        report("key-to " + (target ? kindOf(widgetOf(target)) : QByteArray("none")));
        if (!target)
            return;
        // The press may close the window, and Qt may delete it before the
        // release: that goes where the keyboard is then.
        QTest::keyPress(target, key);
        if (QWindow* now = QGuiApplication::focusWindow())
            QTest::keyRelease(now, key);
    }

    // The Ok of the question or of the newest notice on the screen, or the
    // Cancel of the progress dialog on the screen; none, with a report error,
    // when there is no such window.
    QAbstractButton* buttonOfKind(const QString& kind, QWidget* question)
    {
        QWidget* window = nullptr;
        if (kind == QLatin1String("question")) {
            window = question;
        } else if (kind == QLatin1String("notice")) {
            for (const QPointer<QWidget>& notice : qAsConst(_notices))
                if (notice && notice->isVisible())
                    window = notice;
        } else {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && qobject_cast<QProgressDialog*>(w))
                    window = w;
        }
        QAbstractButton* button = nullptr;
        if (auto* buttons = window ? window->findChild<QDialogButtonBox*>() : nullptr)
            button = buttons->button(QDialogButtonBox::Ok);
        else if (window)
            button = window->findChild<QPushButton*>();
        if (!button)
            report("error no " + escaped(kind) + " on the screen");
        return button;
    }

    // The one button the step names (findButton); none, with a report
    // error, when there is not exactly one.
    QAbstractButton* buttonOf(const Step& step)
    {
        int count = 0;
        QAbstractButton* button = findButton(step.argument, &count);
        if (!button)
            report("error " + QByteArray::number(count) + " buttons for " + escaped(step.argument));
        return button;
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
    const QVector<Step> _steps;
    const QVector<QStringList> _rounds;
    const QVector<Step> _meanwhile;
    QTimer _timer;
    QElapsedTimer _shownAt;
    int _nextStep = 0;    // the next of _steps
    QString _path;        // for the next file dialog
    QStringList _answers; // of the round under way
    int _next = 0;        // the next of _answers
    int _round = 0;       // rounds started
    bool _inRound = false;
    bool _queued = false; // a step or a leave round waits in the event queue
    bool _finished = false;
    int _nextMeanwhile = 0; // the next of _meanwhile
    QElapsedTimer _dueFrom; // since it was due
    bool _came = false;     // what the step "until" due waits for came
    bool _metFirstQuestion = false;
    QPointer<QWidget> _firstQuestion;
    QVector<QPointer<QWidget>> _notices; // in the order they came
    std::unique_ptr<XView> _x;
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
                *bad << QStringLiteral("not an answer: %1 (Cancel instead)").arg(word.trimmed());
            answers << (name.isEmpty() ? QStringLiteral("Cancel") : name);
        }
        rounds << answers;
    }
    return rounds;
}

// One line of KOV_AGENT_STEPS or KOV_AGENT_MEANWHILE as a step.
Step stepOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    const int space = trimmed.indexOf(QLatin1Char(' '));
    return {trimmed.left(space), space < 0 ? QString() : trimmed.mid(space + 1), trimmed};
}

// The steps of KOV_AGENT_MEANWHILE; the lines that are none go to *bad.
QVector<Step> parseMeanwhile(const QString& text, QStringList* bad)
{
    QVector<Step> steps;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const Step step = stepOf(line);
        const QStringList kinds = {QStringLiteral("question"), QStringLiteral("notice"), QStringLiteral("progress")};
        const QStringList waits = {QStringLiteral("progress"), QStringLiteral("notice"), QStringLiteral("keyboard")};
        const bool mouse = step.word == QLatin1String("mouse") && (namesButton(step) || kinds.contains(step.argument));
        const bool plain = step.text == QLatin1String("close") || step.text == QLatin1String("look");
        const bool key = (step.word == QLatin1String("key") || step.word == QLatin1String("press"))
            && keyNamed(step.argument) != Qt::Key_unknown;
        const bool until = step.word == QLatin1String("until") && waits.contains(step.argument);
        if (mouse || plain || key || until)
            steps << step;
        else if (!step.text.isEmpty())
            *bad << QStringLiteral("not a step for meanwhile: %1 (left out)").arg(step.text);
    }
    return steps;
}

// The steps of KOV_AGENT_STEPS; the lines that are no step go to *bad.
QVector<Step> parseSteps(const QString& text, QStringList* bad)
{
    QVector<Step> steps;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const Step step = stepOf(line);
        const bool click = (step.word == QLatin1String("click") || step.word == QLatin1String("mouse"))
            && namesButton(step);
        const bool file = (step.word == QLatin1String("file") || step.word == QLatin1String("wait"))
            && !step.argument.isEmpty();
        if (click || file)
            steps << step;
        else if (!step.text.isEmpty())
            *bad << QStringLiteral("not a step: %1 (left out)").arg(step.text);
    }
    return steps;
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
    const QVector<Step> steps = parseSteps(qEnvironmentVariable("KOV_AGENT_STEPS"), &bad);
    const QVector<Step> meanwhile = parseMeanwhile(qEnvironmentVariable("KOV_AGENT_MEANWHILE"), &bad);
    auto* agent = new Agent(fd, qEnvironmentVariable("KOV_AGENT_GO"), steps, rounds, meanwhile);
    agent->setParent(app); // goes with the application
    const QByteArray started = "started\n";
    if (::write(fd, started.constData(), size_t(started.size())) < 0)
        return;
    for (const QString& what : bad) {
        const QByteArray line = "error " + escaped(what) + '\n';
        if (::write(fd, line.constData(), size_t(line.size())) < 0)
            break;
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startAgent)
