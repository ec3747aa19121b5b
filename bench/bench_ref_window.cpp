// KOV_BENCH_LINK: Qt5::Widgets
// The reference of the idle and start-up benchmarks: a bare window built the
// way the program builds its own (QApplication, a QMainWindow of the
// program's size, centred on the first screen, shown) with one 800 ms timer
// that does nothing. It runs until it is ended.

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("reference"));
    window.setGeometry(0, 0, 1600, 900);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.move((screen->size().width() - window.width()) / 2, (screen->size().height() - window.height()) / 2);

    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(800);

    window.show();
    return app.exec();
}
