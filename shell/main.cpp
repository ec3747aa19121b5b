#include "KovResources.h"
#include "LinkLog.h"
#include "MainWindow.h"
#include "WindowPlacement.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // On X11 the window's repaints go to the server over the connection, not
    // through shared memory: with shared memory every repaint first waits for
    // the server to have read the one before (a round trip that wakes the
    // program twice more), and the link icon repaints every 800 ms for as long
    // as a device is on line.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    // Debug output only with --verbose (or a QT_LOGGING_RULES rule).
    ConfigureLogging(VerboseRequested(app.arguments()));
    KovInitResources();

    MainWindow window;
    PlaceOnPrimaryScreen(&window);
    window.show();
    return app.exec();
}
