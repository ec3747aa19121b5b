#pragma once

// The OpenGL driver, loaded while the window is being built. The window draws
// with OpenGL from its first show on (the OUTPUT canvas is on it), and the
// first context of a process loads the driver and sets it up, which takes tens
// of milliseconds. A thread of its own makes such a context and drops it again
// while the pages are built; the window then finds the driver ready.
//
// Start it once the application object exists, and wait() before the window
// is shown. Loading the driver holds the program loader's lock: a thread
// started meanwhile waits for it, so start the threads that must not wait
// first. It does nothing on platforms other than X11.

#include <thread>

class GlWarmUp
{
public:
    GlWarmUp();
    ~GlWarmUp();
    GlWarmUp(const GlWarmUp&) = delete;
    GlWarmUp& operator=(const GlWarmUp&) = delete;

    // Waits until the thread is done (at once when there is none).
    void wait();

private:
    std::thread _thread;
};
