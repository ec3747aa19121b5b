// KOV_BENCH_LINK: PkgConfig::XCB_DAMAGE
// Time from start to window shown: starts a program, watches the X server
// and takes the moment when the program's first top-level window is mapped,
// and the moment when the drawing into it, once mapped, has settled (the X
// Damage extension reports the drawing). The programs given run in turn, a
// warm-up run each first, then RUNS rounds in which each runs once; the
// medians are printed with their range, and each program's ratio to the
// second one (the reference), taken round by round, with its median and
// range. The programs are ended after each run.
//
//   bench_startup [--runs N] [--trace] -- PROGRAM [ARGS] -- REFERENCE [ARGS] [-- OTHER [ARGS] ...]
//
// Needs DISPLAY; the programs get this process's environment. Run it through
// bench/startup.sh, which makes the private display and network.

#include "Spread.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kQuietMs = 150;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Run {
    bool ok = false;
    double mappedMs = 0;
    double drawnMs = 0;
};

class Watcher
{
public:
    bool open(std::string* why)
    {
        _c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(_c)) {
            *why = "cannot connect to the X server (DISPLAY)";
            return false;
        }
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(_c, &xcb_damage_id);
        if (!ext || !ext->present) {
            *why = "the X server has no Damage extension";
            return false;
        }
        _damageEvent = ext->first_event + XCB_DAMAGE_NOTIFY;
        xcb_damage_query_version_reply_t* v =
            xcb_damage_query_version_reply(_c, xcb_damage_query_version(_c, 1, 1), nullptr);
        free(v);
        _root = xcb_setup_roots_iterator(xcb_get_setup(_c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(_c, _root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(_c);
        return true;
    }

    ~Watcher()
    {
        if (_c)
            xcb_disconnect(_c);
    }

    Run run(const std::vector<std::string>& command, bool trace, int timeoutMs)
    {
        drain();
        Run r;
        const Clock::time_point t0 = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (const std::string& a : command)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            std::perror(argv[0]);
            _exit(127);
        }
        if (pid < 0)
            return r;

        std::map<xcb_window_t, xcb_damage_damage_t> damages; // top-level windows being watched
        xcb_window_t shown = XCB_NONE;
        const int fd = xcb_get_file_descriptor(_c);
        // The window is shown once the drawing into it has settled: the last
        // drawing before it stays untouched for kQuietMs. (A window with an
        // alpha channel is first cleared by the server when it is mapped.)
        bool drawn = false;
        while (!(drawn && msSince(t0) > r.drawnMs + kQuietMs) && msSince(t0) < timeoutMs) {
            xcb_generic_event_t* e = xcb_poll_for_event(_c);
            if (!e) {
                pollfd p{fd, POLLIN, 0};
                ::poll(&p, 1, 10);
                if (waitpid(pid, nullptr, WNOHANG) == pid) {
                    std::fprintf(stderr, "%s ended before its window was drawn\n", command[0].c_str());
                    return r;
                }
                continue;
            }
            const uint8_t type = e->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
                // Watched from its creation on, so that no drawing can slip by.
                if (c->parent == _root && !c->override_redirect) {
                    const xcb_damage_damage_t d = xcb_generate_id(_c);
                    xcb_damage_create(_c, d, c->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(_c);
                    damages[c->window] = d;
                    if (trace)
                        std::printf("  %8.1f ms  created 0x%x %dx%d\n", msSince(t0), c->window, c->width, c->height);
                }
            } else if (type == XCB_MAP_NOTIFY) {
                auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (shown == XCB_NONE && damages.count(m->window)) {
                    shown = m->window;
                    r.mappedMs = msSince(t0);
                }
                if (trace)
                    std::printf("  %8.1f ms  mapped 0x%x\n", msSince(t0), m->window);
            } else if (type == _damageEvent) {
                auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
                if (trace)
                    std::printf("  %8.1f ms  drawn 0x%x %dx%d\n", msSince(t0), d->drawable, d->area.width,
                                d->area.height);
                xcb_damage_subtract(_c, d->damage, XCB_NONE, XCB_NONE);
                xcb_flush(_c);
                if (d->drawable == shown) {
                    r.drawnMs = msSince(t0);
                    drawn = true;
                }
            }
            free(e);
        }
        r.ok = drawn;
        for (const auto& w : damages)
            xcb_damage_destroy(_c, w.second);
        xcb_flush(_c);
        ::kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (!r.ok)
            std::fprintf(stderr, "%s: no window drawn within %d ms\n", command[0].c_str(), timeoutMs);
        return r;
    }

private:
    // Events of an earlier run (its windows going away) are not this run's.
    void drain()
    {
        usleep(200 * 1000);
        xcb_flush(_c);
        while (xcb_generic_event_t* e = xcb_poll_for_event(_c))
            free(e);
    }

    xcb_connection_t* _c = nullptr;
    xcb_window_t _root = XCB_NONE;
    uint8_t _damageEvent = 0;
};

// The program searches the network and broadcasts: it runs only inside a
// private network made by scripts/netns.sh (namespaces "kov-*-pc").
bool insidePrivateNetwork()
{
    struct stat self {};
    if (::stat("/proc/self/ns/net", &self) != 0)
        return false;
    DIR* dir = ::opendir("/run/netns");
    if (!dir)
        return false;
    bool inside = false;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind("kov-", 0) != 0 || name.size() < 7 || name.compare(name.size() - 3, 3, "-pc") != 0)
            continue;
        struct stat ns {};
        if (::stat(("/run/netns/" + name).c_str(), &ns) == 0 && ns.st_ino == self.st_ino && ns.st_dev == self.st_dev)
            inside = true;
    }
    ::closedir(dir);
    return inside;
}

} // namespace

std::string joined(const std::vector<std::string>& command)
{
    std::string text;
    for (const std::string& a : command)
        text += (text.empty() ? "" : " ") + a.substr(a.rfind('/') + 1);
    return text;
}

int main(int argc, char** argv)
{
    int runs = 9;
    bool trace = false;
    std::vector<std::vector<std::string>> programs;
    for (int i = 1; i < argc; ++i) {
        if (!programs.empty())
            ;
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
            continue;
        } else if (!std::strcmp(argv[i], "--trace")) {
            trace = true;
            continue;
        }
        if (!std::strcmp(argv[i], "--"))
            programs.emplace_back();
        else if (!programs.empty())
            programs.back().push_back(argv[i]);
    }
    const bool complete = programs.size() >= 2
        && std::all_of(programs.begin(), programs.end(), [](const auto& p) { return !p.empty(); });
    if (!complete) {
        std::fprintf(stderr, "usage: bench_startup [--runs N] [--trace] -- PROGRAM [ARGS] -- REFERENCE [ARGS] "
                             "[-- OTHER [ARGS] ...]\n");
        return 2;
    }
    if (!insidePrivateNetwork()) {
        std::fprintf(stderr, "bench_startup: not inside a private network of scripts/netns.sh; "
                             "run it through bench/startup.sh\n");
        return 1;
    }
    Watcher watcher;
    std::string why;
    if (!watcher.open(&why)) {
        std::fprintf(stderr, "bench_startup: %s\n", why.c_str());
        return 1;
    }

    const size_t n = programs.size();
    std::vector<std::vector<double>> drawn(n), mapped(n);
    for (int i = 0; i <= runs; ++i) {
        // In turns, so that a noisy moment of the machine hits all alike.
        for (size_t p = 0; p < n; ++p) {
            if (trace)
                std::printf("%s, run %d:\n", joined(programs[p]).c_str(), i);
            const Run r = watcher.run(programs[p], trace, 30000);
            if (!r.ok)
                return 1;
            if (i == 0)
                continue; // warm-up: files and fonts come into the cache
            drawn[p].push_back(r.drawnMs);
            mapped[p].push_back(r.mappedMs);
        }
    }

    // Each program's time over the reference's in the same round.
    auto ratios = [&](const std::vector<std::vector<double>>& times, size_t p) {
        std::vector<double> r;
        for (size_t i = 0; i < times[p].size(); ++i)
            r.push_back(times[1][i] > 0 ? times[p][i] / times[1][i] : 0.0);
        return r;
    };
    std::printf("start to window shown, %d rounds (median [lowest .. highest]); the ratios to the reference are "
                "taken round by round\n  mapped: the window is mapped; drawn: the last drawing into it before "
                "%.0f ms without any\n",
                runs, kQuietMs);
    for (const auto& figure : {std::make_pair("mapped", &mapped), std::make_pair("drawn", &drawn)}) {
        std::printf("%s:\n", figure.first);
        for (size_t p = 0; p < n; ++p) {
            const Spread t = spreadOf((*figure.second)[p]);
            const Spread r = spreadOf(ratios(*figure.second, p));
            std::printf("  %-10s %-34s %7.1f ms [%7.1f .. %7.1f]", p == 0 ? "program" : p == 1 ? "reference" : "",
                        joined(programs[p]).c_str(), t.median, t.low, t.high);
            if (p != 1)
                std::printf("   ratio %5.2f [%5.2f .. %5.2f]", r.median, r.low, r.high);
            std::printf("\n");
        }
    }
    return 0;
}
