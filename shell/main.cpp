#include "KovResources.h"
#include "LinkLog.h"
#include "MainWindow.h"
#include "WindowPlacement.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Debug output only with --verbose (or a QT_LOGGING_RULES rule).
    ConfigureLogging(VerboseRequested(app.arguments()));
    KovInitResources();

    MainWindow window;
    PlaceOnPrimaryScreen(&window);
    window.show();
    return app.exec();
}
