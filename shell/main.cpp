#include "KovResources.h"
#include "MainWindow.h"
#include "WindowPlacement.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    KovInitResources();

    MainWindow window;
    PlaceOnPrimaryScreen(&window);
    window.show();
    return app.exec();
}
