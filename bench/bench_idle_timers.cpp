// KOV_BENCH_LINK: kov_shell kov_resources kov_sim_peer Qt5::Widgets Qt5::Test
// The timers of the idle program: the program's window, built and shown as
// the program builds it, with a count of every timer event of the GUI thread.
// Once the window is on line with a processor (and has settled for three
// seconds) it counts for S seconds and prints one line per timer that fired:
// how often, and whose it is. On line and idle only the link icon's blinker
// has something to do; any other timer of the program that fires makes the
// exit status 1. Qt's own upkeep (the font cache's, which checks the cache
// every 10 s once it has grown, and the pixmap cache's) is listed and not
// counted against the program.
//
//   bench_idle_timers [--seconds S]
//
// The window searches and broadcasts: run it through bench/idle.sh, inside
// the private network made there with one simulated processor.

#include "E2eNetwork.h"
#include "GlobalFunc.h"
#include "KovResources.h"
#include "LinkLog.h"
#include "MainWindow.h"
#include "ProgramLook.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <functional>
#include <iterator>
#include <memory>
#include <typeinfo>

namespace {

// Timers of Qt itself that may fire in any idle Qt program: the font
// cache's, and the pixmap cache's (every 30 s while it holds pixmaps, which
// the style draws with).
const char* const kQtUpkeep[] = {"QFontCache", "QPMCache"};

class TimerCount : public QObject
{
public:
    QHash<QObject*, int> fired;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++fired[watched];
        return false;
    }
};

// The object's own class, also when it declares none for Qt's meta-objects.
QString classOf(const QObject* object)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status),
                                                std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : object->metaObject()->className());
}

void waitMs(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(ms - t.elapsed()));
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::max(1, std::atoi(argv[i + 1]));

    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings); // as the program runs
    QApplication app(argc, argv);
    ConfigureLogging(false);
    if (!e2e::onlyPrivateAddress()) {
        std::fprintf(stderr, "bench_idle_timers: not inside a private network; run it through bench/idle.sh\n");
        return 2;
    }
    KovInitResources();
    InstallProgramLook();
    MainWindow window;
    PlaceOnPrimaryScreen(&window);
    window.show();
    if (!waitFor([] { return bMOnLine; }, 30000)) {
        std::fprintf(stderr, "bench_idle_timers: the window did not come on line\n");
        return 2;
    }
    waitMs(3000); // the whole-state answer is read, the progress closes

    QTimer* blinker = nullptr;
    for (QTimer* t : window.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (t->interval() == 800)
            blinker = t;

    TimerCount count;
    app.installEventFilter(&count);
    waitMs(seconds * 1000);
    app.removeEventFilter(&count);

    int others = 0;
    for (auto it = count.fired.cbegin(); it != count.fired.cend(); ++it) {
        const QObject* parent = it.key()->parent();
        const QString cls = classOf(it.key());
        QString whose;
        if (it.key() == blinker) {
            whose = QStringLiteral("the link icon's blinker");
        } else if (std::any_of(std::begin(kQtUpkeep), std::end(kQtUpkeep),
                               [&](const char* qt) { return cls == QLatin1String(qt); })) {
            whose = QStringLiteral("Qt's own upkeep");
        } else {
            whose = QStringLiteral("NOTHING TO DO");
            ++others;
        }
        std::printf("  %5d  %5.2f/s  %s '%s' of %s: %s\n", it.value(), double(it.value()) / seconds, qPrintable(cls),
                    qPrintable(it.key()->objectName()), parent ? qPrintable(classOf(parent)) : "none",
                    qPrintable(whose));
    }
    if (!count.fired.value(blinker)) {
        std::printf("  the link icon's blinker did not fire\n");
        return 1;
    }
    std::printf("  %s\n", others ? "timers with nothing to do fired" : "only the blinker and Qt's own upkeep fired");
    return others ? 1 : 0;
}
