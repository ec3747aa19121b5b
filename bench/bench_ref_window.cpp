// KOV_BENCH_LINK: kov_shell
// The reference of the idle and start-up benchmarks: a window without
// content built the way the program builds its own (QApplication, a
// QMainWindow of the program's size with a translucent background, centred
// on the first screen, shown) and one 800 ms timer that does nothing. It runs
// until it is ended.
//
//   bench_ref_window [--opaque | --opengl]
//     --opaque: a bare window without the translucent background
//     --opengl: the translucent window with one OpenGL canvas in it, which
//               makes every drawing of the window a composition through
//               OpenGL, as a page with a canvas does (for comparison)

#include "PlatformValues.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QMainWindow>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QTimer>

#include <cstring>

namespace {

class Canvas : public QOpenGLWidget, protected QOpenGLFunctions
{
protected:
    void initializeGL() override { initializeOpenGLFunctions(); }
    void paintGL() override
    {
        glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    const bool opaque = argc > 1 && std::strcmp(argv[1], "--opaque") == 0;
    const bool opengl = argc > 1 && std::strcmp(argv[1], "--opengl") == 0;
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("reference"));
    if (!opaque)
        window.setAttribute(Qt::WA_TranslucentBackground);
    window.setGeometry(0, 0, Platform::kMainWindowWidth, Platform::kMainWindowHeight);
    PlaceOnPrimaryScreen(&window);

    if (opengl) {
        auto* canvas = new Canvas;
        canvas->setParent(&window);
        canvas->setGeometry(100, 100, 640, 360);
    }

    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(800);

    window.show();
    return app.exec();
}
