/*
 * Starts one thread, only under xcb, that makes an OpenGL context and drops it again; wait() and
 * the destructor join it.
 */
#include "GlWarmUp.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

GlWarmUp::GlWarmUp()
{
    // X11 (xcb) makes OpenGL contexts in any thread.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // The context is destroyed on this thread.
    _thread = std::thread([] {
        QOpenGLContext context;
        context.setFormat(QSurfaceFormat::defaultFormat());
        context.create();
    });
}

GlWarmUp::~GlWarmUp()
{
    wait();
}

void GlWarmUp::wait()
{
    if (_thread.joinable())
        _thread.join();
}
