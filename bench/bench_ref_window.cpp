// KOV_BENCH_LINK: kov_shell
// The reference of the idle and start-up benchmarks: a window without
// content built the way the program builds its own (QApplication, a
// QMainWindow of the program's size with a translucent background, centred
// on the first screen, shown) and one 800 ms timer that does nothing. It runs
// until it is ended.
//
//   bench_ref_window [--opaque | --opengl | --same-duties]
//     --opaque: a bare window without the translucent background
//     --opengl: the translucent window with one OpenGL canvas in it, which
//               makes every drawing of the window a composition through
//               OpenGL, as a page with a canvas does (for comparison)
//     --same-duties: the OpenGL window doing, the plain Qt way, what the
//               idle program does on line: a 30 x 30 icon that changes
//               every 800 ms and a wake-up each second (a heartbeat)

#include "PlatformValues.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPixmap>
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
    const bool sameDuties = argc > 1 && std::strcmp(argv[1], "--same-duties") == 0;
    const bool opengl = sameDuties || (argc > 1 && std::strcmp(argv[1], "--opengl") == 0);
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

    // The link icon and the heartbeat, without any care for what they cost.
    QPixmap phases[2] = {QPixmap(30, 30), QPixmap(30, 30)};
    phases[0].fill(QColor(0, 160, 0));
    phases[1].fill(QColor(0, 96, 0));
    QLabel icon(&window);
    QTimer heartbeat;
    if (sameDuties) {
        icon.setGeometry(Platform::kMainWindowWidth - 40, 1, 30, 30);
        icon.setPixmap(phases[0]);
        QObject::connect(&timer, &QTimer::timeout, [&] { icon.setPixmap(phases[ticks % 2]); });
        QObject::connect(&heartbeat, &QTimer::timeout, [] {});
        heartbeat.start(1000);
    }

    window.show();
    return app.exec();
}
