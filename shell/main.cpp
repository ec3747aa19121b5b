#include "KovResources.h"
#include "LinkLog.h"
#include "MainWindow.h"
#include "ProgramLook.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <csignal>

namespace {

// Start-up makes and drops much (the pages, their looks, the OpenGL driver's
// warm-up in a thread of its own, the first reading of a processor). The C
// library keeps what was freed for later; once the window has settled it is
// given back to the system.
constexpr int kSettledMs = 3000;

void giveBackFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    // A file size limit (ulimit -f) must make a write fail, not end the
    // program: a save that runs into it is reported like a full disk, and the
    // operator keeps his session and his project.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The title bar has a window of its own (MainWindow): only the bar, not
    // every widget beside it on the way up.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    // Debug output only with --verbose (or a QT_LOGGING_RULES rule).
    ConfigureLogging(VerboseRequested(app.arguments()));
    KovInitResources();
    // Every widget is made under the program's look.
    InstallProgramLook();

    MainWindow window;
    PlaceOnPrimaryScreen(&window);
    window.show();
    QTimer::singleShot(kSettledMs, &giveBackFreedMemory);
    return app.exec();
}
