/* Makes file syncs and mode changes fail on purpose, and tells which syncs,
 * renames and mode changes a program did: a library preloaded into a test or
 * into the real program (LD_PRELOAD). How to use it from a test:
 * tests/FaultIo.h.
 *
 * Every call reads the environment afresh, so a test may change it while it
 * runs. With none of the variables set, a call costs two getenv() and the
 * real call.
 *
 *   KOV_FAULT_FSYNC        fnmatch(3) pattern (no flags: '*' also matches
 *                          '/') for the path of the file being synced; a
 *                          matching fsync, fdatasync or syncfs fails without
 *                          syncing.
 *   KOV_FAULT_FSYNC_ERRNO  the errno of that failure (a number; EIO if unset).
 *   KOV_FAULT_FSYNC_PASSES the first p matching calls pass before any fails
 *                          (unset: none).
 *   KOV_FAULT_FSYNC_FAILS  only the first k matching calls (after those) fail,
 *                          the later ones pass; unset: every one fails. The
 *                          count starts again whenever the pattern text changes
 *                          (and at kov_fault_io_restart()).
 *   KOV_IO_LOG             file that every intercepted call appends one line
 *                          to (see log_line()).
 *   KOV_FAULT_NAME_MAX     "<bytes> <pattern>": pathconf and fpathconf report
 *                          <bytes> as the longest name (_PC_NAME_MAX) of a
 *                          path matching the fnmatch(3) pattern (no flags),
 *                          as Linux reports 1530 for vfat and exFAT (255
 *                          UTF-16 units of up to 6 bytes each).
 *   KOV_FAULT_ACCESS       fnmatch(3) pattern (no flags) for the path of the
 *                          file whose mode, owner or access list a call sets:
 *                          a matching fchmod, fchown, fsetxattr or
 *                          fremovexattr fails without changing anything, as
 *                          on a file system that keeps no modes (a FAT stick
 *                          through FUSE, some network shares).
 *   KOV_FAULT_ACCESS_CALLS those of the four that fail, separated by commas
 *                          (unset: all four).
 *   KOV_FAULT_ACCESS_ERRNO the errno of that failure (a number; ENOSYS if
 *                          unset, as FUSE gives for a mode change).
 *   KOV_IO_LOG_CREATE      fnmatch(3) pattern (no flags) for the path of a
 *                          file that open, open64, openat or openat64 makes
 *                          (O_CREAT, O_TMPFILE): such a call is logged with
 *                          the mode the file was made with.
 *
 * ftruncate (and ftruncate64) is only logged, so that a test can tell where a
 * file was cut among its writes' syncs; fchmod, fchown, fsetxattr and
 * fremovexattr are logged whether they fail on purpose or not.
 */
#define _GNU_SOURCE
/* Our own open() and openat() stand in for the C library's: no inline
 * wrappers of them. */
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <limits.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <stdarg.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#define KOV_EXPORT __attribute__((visibility("default")))

/* ---- the real calls ---------------------------------------------------- */

typedef int (*fd_fn)(int);
typedef int (*rename_fn)(const char*, const char*);
typedef int (*renameat_fn)(int, const char*, int, const char*);
typedef int (*renameat2_fn)(int, const char*, int, const char*, unsigned int);
typedef int (*linkat_fn)(int, const char*, int, const char*, int);
typedef int (*ftruncate_fn)(int, off_t);
typedef int (*ftruncate64_fn)(int, off64_t);
typedef long (*pathconf_fn)(const char*, int);
typedef long (*fpathconf_fn)(int, int);
typedef int (*fchmod_fn)(int, mode_t);
typedef int (*fchown_fn)(int, uid_t, gid_t);
typedef int (*fsetxattr_fn)(int, const char*, const void*, size_t, int);
typedef int (*fremovexattr_fn)(int, const char*);
typedef int (*open_fn)(const char*, int, ...);
typedef int (*openat_fn)(int, const char*, int, ...);

static struct {
    fd_fn fsync, fdatasync, syncfs;
    rename_fn rename;
    renameat_fn renameat;
    renameat2_fn renameat2;
    linkat_fn linkat;
    ftruncate_fn ftruncate;
    ftruncate64_fn ftruncate64;
    pathconf_fn pathconf;
    fpathconf_fn fpathconf;
    fchmod_fn fchmod;
    fchown_fn fchown;
    fsetxattr_fn fsetxattr;
    fremovexattr_fn fremovexattr;
    open_fn open, open64;
    openat_fn openat, openat64;
} real;
static pthread_once_t real_once = PTHREAD_ONCE_INIT;

static void find_real(void)
{
    real.fsync = (fd_fn)dlsym(RTLD_NEXT, "fsync");
    real.fdatasync = (fd_fn)dlsym(RTLD_NEXT, "fdatasync");
    real.syncfs = (fd_fn)dlsym(RTLD_NEXT, "syncfs");
    real.rename = (rename_fn)dlsym(RTLD_NEXT, "rename");
    real.renameat = (renameat_fn)dlsym(RTLD_NEXT, "renameat");
    real.renameat2 = (renameat2_fn)dlsym(RTLD_NEXT, "renameat2");
    real.linkat = (linkat_fn)dlsym(RTLD_NEXT, "linkat");
    real.ftruncate = (ftruncate_fn)dlsym(RTLD_NEXT, "ftruncate");
    real.ftruncate64 = (ftruncate64_fn)dlsym(RTLD_NEXT, "ftruncate64");
    real.pathconf = (pathconf_fn)dlsym(RTLD_NEXT, "pathconf");
    real.fpathconf = (fpathconf_fn)dlsym(RTLD_NEXT, "fpathconf");
    real.fchmod = (fchmod_fn)dlsym(RTLD_NEXT, "fchmod");
    real.fchown = (fchown_fn)dlsym(RTLD_NEXT, "fchown");
    real.fsetxattr = (fsetxattr_fn)dlsym(RTLD_NEXT, "fsetxattr");
    real.fremovexattr = (fremovexattr_fn)dlsym(RTLD_NEXT, "fremovexattr");
    real.open = (open_fn)dlsym(RTLD_NEXT, "open");
    real.open64 = (open_fn)dlsym(RTLD_NEXT, "open64");
    real.openat = (openat_fn)dlsym(RTLD_NEXT, "openat");
    real.openat64 = (openat_fn)dlsym(RTLD_NEXT, "openat64");
}

static void need_real(void)
{
    pthread_once(&real_once, find_real);
}

/* ---- paths ------------------------------------------------------------- */

/* The path an open fd stands for; a file that has no name any more (an
 * O_TMPFILE, or one removed while open) ends in " (deleted)", which goes. */
static void fd_path(int fd, char* out, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, out, size - 1);
    if (n < 0) {
        snprintf(out, size, "<fd %d>", fd);
        return;
    }
    out[n] = '\0';
    static const char deleted[] = " (deleted)";
    const size_t d = sizeof deleted - 1;
    if ((size_t)n >= d && strcmp(out + n - d, deleted) == 0)
        out[n - d] = '\0';
}

/* `path` as an absolute path where it can be told: a relative one is taken
 * from the folder `dirfd` (or the working folder), an empty one with
 * AT_EMPTY_PATH names `dirfd` itself, and "/proc/self/fd/N" the file N is. */
static void absolute_path(int dirfd, const char* path, int empty_path, char* out, size_t size)
{
    if (!path) {
        snprintf(out, size, "<null>");
        return;
    }
    if (path[0] == '\0' && empty_path) {
        fd_path(dirfd, out, size);
        return;
    }
    static const char self_fd[] = "/proc/self/fd/";
    if (strncmp(path, self_fd, sizeof self_fd - 1) == 0) {
        char* end = NULL;
        const long fd = strtol(path + sizeof self_fd - 1, &end, 10);
        if (end && *end == '\0' && fd >= 0 && fd <= INT_MAX) {
            fd_path((int)fd, out, size);
            return;
        }
    }
    if (path[0] == '/') {
        snprintf(out, size, "%s", path);
        return;
    }
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base)) {
            snprintf(out, size, "%s", path);
            return;
        }
    } else {
        fd_path(dirfd, base, sizeof base);
    }
    if (snprintf(out, size, "%s/%s", base, path) >= (int)size)
        out[size - 1] = '\0'; /* cut short: still a line of the log */
}

/* ---- the log ------------------------------------------------------------ */

/* Appends `text` to `line` with the bytes that would split a line or a
 * field written in octal, as /proc/mounts does: space \040, tab \011,
 * newline \012, backslash \134. */
static void append_field(char* line, size_t size, const char* text)
{
    size_t len = strlen(line);
    if (len && len + 1 < size)
        line[len++] = ' ';
    for (const unsigned char* p = (const unsigned char*)text; *p && len + 5 < size; ++p) {
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\\' || *p == '\r') {
            snprintf(line + len, size - len, "\\%03o", *p);
            len += 4;
        } else {
            line[len++] = (char)*p;
        }
    }
    line[len] = '\0';
}

/* One line "<call> <path> [<path>] <0|errno>" in KOV_IO_LOG, written with
 * one write(2) in O_APPEND so that lines of several threads or processes
 * never mix. Keeps errno as it was. */
static void log_line(const char* call, const char* a, const char* b, int result)
{
    const char* log = getenv("KOV_IO_LOG");
    if (!log || !*log)
        return;
    const int saved = errno;
    char line[3 * PATH_MAX];
    line[0] = '\0';
    append_field(line, sizeof line - 16, call);
    append_field(line, sizeof line - 16, a);
    if (b)
        append_field(line, sizeof line - 16, b);
    size_t len = strlen(line);
    snprintf(line + len, sizeof line - len, " %d\n", result);
    /* The real open: ours would log the log's own making. */
    need_real();
    const int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC;
    const int fd = real.open ? real.open(log, flags, 0666) : -1;
    if (fd >= 0) {
        const ssize_t w = write(fd, line, strlen(line));
        (void)w;
        close(fd);
    }
    errno = saved;
}

/* ---- failing syncs ---------------------------------------------------- */

static pthread_mutex_t count_lock = PTHREAD_MUTEX_INITIALIZER;
static char counted_pattern[PATH_MAX]; /* the pattern the count is of */
static long matched;                   /* matching calls since it was set */
static _Atomic int counting;           /* a count is kept (cheap to ask) */

static void forget_count(void)
{
    pthread_mutex_lock(&count_lock);
    counted_pattern[0] = '\0';
    matched = 0;
    counting = 0;
    pthread_mutex_unlock(&count_lock);
}

/* Whether a sync of `path` must fail now, and with which errno. */
static int must_fail(const char* pattern, const char* path, int* error)
{
    if (fnmatch(pattern, path, 0) != 0)
        return 0;
    const char* passes = getenv("KOV_FAULT_FSYNC_PASSES");
    const char* fails = getenv("KOV_FAULT_FSYNC_FAILS");
    pthread_mutex_lock(&count_lock);
    if (!counting || strncmp(counted_pattern, pattern, sizeof counted_pattern) != 0) {
        snprintf(counted_pattern, sizeof counted_pattern, "%s", pattern);
        matched = 0;
        counting = 1;
    }
    long n = matched++;
    pthread_mutex_unlock(&count_lock);
    const long passing = passes && *passes ? strtol(passes, NULL, 10) : 0;
    if (n < passing)
        return 0;
    n -= passing;
    if (fails && *fails && n >= strtol(fails, NULL, 10))
        return 0;
    const char* e = getenv("KOV_FAULT_FSYNC_ERRNO");
    *error = e && *e ? (int)strtol(e, NULL, 10) : EIO;
    return 1;
}

static int sync_call(const char* name, fd_fn fn, int fd)
{
    const char* pattern = getenv("KOV_FAULT_FSYNC");
    const char* log = getenv("KOV_IO_LOG");
    const int failing = pattern && *pattern;
    if (!failing && counting)
        forget_count(); /* the pattern went: one set again counts anew */
    if (!failing && (!log || !*log)) {
        if (!fn) {
            errno = ENOSYS;
            return -1;
        }
        return fn(fd);
    }
    char path[PATH_MAX];
    fd_path(fd, path, sizeof path);
    int error = 0;
    int r;
    if (failing && must_fail(pattern, path, &error)) {
        r = -1;
    } else if (!fn) {
        r = -1;
        error = ENOSYS;
    } else {
        r = fn(fd);
        error = r == 0 ? 0 : errno;
    }
    log_line(name, path, NULL, r == 0 ? 0 : error);
    if (r != 0)
        errno = error;
    return r;
}

KOV_EXPORT int fsync(int fd)
{
    need_real();
    return sync_call("fsync", real.fsync, fd);
}

KOV_EXPORT int fdatasync(int fd)
{
    need_real();
    return sync_call("fdatasync", real.fdatasync, fd);
}

KOV_EXPORT int syncfs(int fd)
{
    need_real();
    return sync_call("syncfs", real.syncfs, fd);
}

/* ---- renames and links, logged ---------------------------------------- */

static void log_two(const char* call, int fromdir, const char* from, int todir, const char* to, int empty_path,
                    int r, int error)
{
    const char* log = getenv("KOV_IO_LOG");
    if (!log || !*log)
        return;
    char a[PATH_MAX], b[PATH_MAX];
    absolute_path(fromdir, from, empty_path, a, sizeof a);
    absolute_path(todir, to, 0, b, sizeof b);
    log_line(call, a, b, r == 0 ? 0 : error);
}

KOV_EXPORT int rename(const char* from, const char* to)
{
    need_real();
    const int r = real.rename ? real.rename(from, to) : (errno = ENOSYS, -1);
    const int error = errno;
    log_two("rename", AT_FDCWD, from, AT_FDCWD, to, 0, r, error);
    errno = error;
    return r;
}

KOV_EXPORT int renameat(int fromdir, const char* from, int todir, const char* to)
{
    need_real();
    const int r = real.renameat ? real.renameat(fromdir, from, todir, to) : (errno = ENOSYS, -1);
    const int error = errno;
    log_two("renameat", fromdir, from, todir, to, 0, r, error);
    errno = error;
    return r;
}

KOV_EXPORT int renameat2(int fromdir, const char* from, int todir, const char* to, unsigned int flags)
{
    need_real();
    const int r = real.renameat2 ? real.renameat2(fromdir, from, todir, to, flags) : (errno = ENOSYS, -1);
    const int error = errno;
    log_two("renameat2", fromdir, from, todir, to, 0, r, error);
    errno = error;
    return r;
}

KOV_EXPORT int linkat(int fromdir, const char* from, int todir, const char* to, int flags)
{
    need_real();
    const int r = real.linkat ? real.linkat(fromdir, from, todir, to, flags) : (errno = ENOSYS, -1);
    const int error = errno;
    log_two("linkat", fromdir, from, todir, to, flags & AT_EMPTY_PATH, r, error);
    errno = error;
    return r;
}

/* ---- cuts, logged -------------------------------------------------------- */

static void log_cut(int fd, int r, int error)
{
    const char* log = getenv("KOV_IO_LOG");
    if (!log || !*log)
        return;
    char path[PATH_MAX];
    fd_path(fd, path, sizeof path);
    log_line("ftruncate", path, NULL, r == 0 ? 0 : error);
}

KOV_EXPORT int ftruncate(int fd, off_t length)
{
    need_real();
    const int r = real.ftruncate ? real.ftruncate(fd, length) : (errno = ENOSYS, -1);
    const int error = errno;
    log_cut(fd, r, error);
    errno = error;
    return r;
}

KOV_EXPORT int ftruncate64(int fd, off64_t length)
{
    need_real();
    const int r = real.ftruncate64 ? real.ftruncate64(fd, length) : (errno = ENOSYS, -1);
    const int error = errno;
    log_cut(fd, r, error);
    errno = error;
    return r;
}

/* ---- modes, owners and access lists: failing on purpose, logged ------- */

/* Whether `call` is one of the comma-separated names in `list`. */
static int listed(const char* list, const char* call)
{
    const size_t n = strlen(call);
    for (const char* p = list; *p;) {
        const char* end = strchr(p, ',');
        const size_t len = end ? (size_t)(end - p) : strlen(p);
        if (len == n && strncmp(p, call, n) == 0)
            return 1;
        if (!end)
            break;
        p = end + 1;
    }
    return 0;
}

/* Whether `call` on the file `path` must fail now, and with which errno. */
static int access_must_fail(const char* call, const char* path, int* error)
{
    const char* pattern = getenv("KOV_FAULT_ACCESS");
    if (!pattern || !*pattern || fnmatch(pattern, path, 0) != 0)
        return 0;
    const char* calls = getenv("KOV_FAULT_ACCESS_CALLS");
    if (calls && *calls && !listed(calls, call))
        return 0;
    const char* e = getenv("KOV_FAULT_ACCESS_ERRNO");
    *error = e && *e ? (int)strtol(e, NULL, 10) : ENOSYS;
    return 1;
}

/* Whether a call on an fd needs its path: it may fail, or it is logged. */
static int access_watched(void)
{
    const char* pattern = getenv("KOV_FAULT_ACCESS");
    const char* log = getenv("KOV_IO_LOG");
    return (pattern && *pattern) || (log && *log);
}

/* Runs `change` (the real call, which returns 0 or -1 with errno) unless the
 * call must fail; logs "<call> <path> <what> <0|errno>". */
#define ACCESS_CALL(name, what, change)                                                                        \
    do {                                                                                                       \
        need_real();                                                                                           \
        if (!access_watched())                                                                                 \
            return (change);                                                                                   \
        char path[PATH_MAX];                                                                                   \
        fd_path(fd, path, sizeof path);                                                                        \
        int error = 0;                                                                                         \
        int r;                                                                                                 \
        if (access_must_fail(name, path, &error)) {                                                            \
            r = -1;                                                                                            \
        } else {                                                                                               \
            r = (change);                                                                                      \
            error = r == 0 ? 0 : errno;                                                                        \
        }                                                                                                      \
        log_line(name, path, what, r == 0 ? 0 : error);                                                        \
        if (r != 0)                                                                                            \
            errno = error;                                                                                     \
        return r;                                                                                              \
    } while (0)

KOV_EXPORT int fchmod(int fd, mode_t mode)
{
    char what[16];
    snprintf(what, sizeof what, "%04o", (unsigned)(mode & 07777));
    ACCESS_CALL("fchmod", what, real.fchmod ? real.fchmod(fd, mode) : (errno = ENOSYS, -1));
}

KOV_EXPORT int fchown(int fd, uid_t owner, gid_t group)
{
    char what[48];
    snprintf(what, sizeof what, "%ld:%ld", owner == (uid_t)-1 ? -1L : (long)owner,
             group == (gid_t)-1 ? -1L : (long)group);
    ACCESS_CALL("fchown", what, real.fchown ? real.fchown(fd, owner, group) : (errno = ENOSYS, -1));
}

KOV_EXPORT int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags)
{
    ACCESS_CALL("fsetxattr", name ? name : "<null>",
                real.fsetxattr ? real.fsetxattr(fd, name, value, size, flags) : (errno = ENOSYS, -1));
}

KOV_EXPORT int fremovexattr(int fd, const char* name)
{
    ACCESS_CALL("fremovexattr", name ? name : "<null>",
                real.fremovexattr ? real.fremovexattr(fd, name) : (errno = ENOSYS, -1));
}

/* ---- files made, logged -------------------------------------------------- */

static int makes_file(int flags)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

/* Logs "create <path> <mode> <0|errno>" for a file that a matching open made
 * (`fd`), with the mode it has; or, where the open failed, the path asked for
 * and the mode asked for. */
static void log_create(int dirfd, const char* asked, int fd, int error, mode_t mode)
{
    const char* pattern = getenv("KOV_IO_LOG_CREATE");
    const char* log = getenv("KOV_IO_LOG");
    if (!pattern || !*pattern || !log || !*log)
        return;
    const int saved = errno;
    char path[PATH_MAX];
    if (fd >= 0)
        fd_path(fd, path, sizeof path);
    else
        absolute_path(dirfd, asked, 0, path, sizeof path);
    if (fnmatch(pattern, path, 0) == 0) {
        struct stat st;
        unsigned made = (unsigned)mode & 07777;
        if (fd >= 0 && fstat(fd, &st) == 0)
            made = (unsigned)st.st_mode & 07777;
        char what[16];
        snprintf(what, sizeof what, "%04o", made);
        log_line("create", path, what, fd >= 0 ? 0 : error);
    }
    errno = saved;
}

#define OPEN_CALL(call)                                                                                        \
    do {                                                                                                       \
        need_real();                                                                                           \
        mode_t mode = 0;                                                                                       \
        if (makes_file(flags)) {                                                                               \
            va_list args;                                                                                      \
            va_start(args, flags);                                                                             \
            mode = (mode_t)va_arg(args, int);                                                                  \
            va_end(args);                                                                                      \
        }                                                                                                      \
        const int fd = (call);                                                                                 \
        if (makes_file(flags))                                                                                 \
            log_create(dirfd, path, fd, errno, mode);                                                          \
        return fd;                                                                                             \
    } while (0)

KOV_EXPORT int open(const char* path, int flags, ...)
{
    const int dirfd = AT_FDCWD;
    OPEN_CALL(real.open ? real.open(path, flags, mode) : (errno = ENOSYS, -1));
}

KOV_EXPORT int open64(const char* path, int flags, ...)
{
    const int dirfd = AT_FDCWD;
    OPEN_CALL(real.open64 ? real.open64(path, flags, mode) : (errno = ENOSYS, -1));
}

KOV_EXPORT int openat(int dirfd, const char* path, int flags, ...)
{
    OPEN_CALL(real.openat ? real.openat(dirfd, path, flags, mode) : (errno = ENOSYS, -1));
}

KOV_EXPORT int openat64(int dirfd, const char* path, int flags, ...)
{
    OPEN_CALL(real.openat64 ? real.openat64(dirfd, path, flags, mode) : (errno = ENOSYS, -1));
}

/* ---- the longest name a folder takes, as reported --------------------- */

/* Whether KOV_FAULT_NAME_MAX names another longest name for `path`: its bytes. */
static int reported_name_max(const char* path, long* bytes)
{
    const char* setting = getenv("KOV_FAULT_NAME_MAX");
    if (!setting || !*setting)
        return 0;
    char* pattern = NULL;
    const long value = strtol(setting, &pattern, 10);
    if (!pattern || *pattern != ' ' || value <= 0)
        return 0;
    ++pattern;
    if (fnmatch(pattern, path, 0) != 0)
        return 0;
    *bytes = value;
    return 1;
}

KOV_EXPORT long pathconf(const char* path, int name)
{
    need_real();
    long bytes = 0;
    if (name == _PC_NAME_MAX) {
        char absolute[PATH_MAX];
        absolute_path(AT_FDCWD, path, 0, absolute, sizeof absolute);
        if (reported_name_max(absolute, &bytes))
            return bytes;
    }
    return real.pathconf ? real.pathconf(path, name) : (errno = ENOSYS, -1L);
}

KOV_EXPORT long fpathconf(int fd, int name)
{
    need_real();
    long bytes = 0;
    if (name == _PC_NAME_MAX) {
        char path[PATH_MAX];
        fd_path(fd, path, sizeof path);
        if (reported_name_max(path, &bytes))
            return bytes;
    }
    return real.fpathconf ? real.fpathconf(fd, name) : (errno = ENOSYS, -1L);
}

/* ---- for tests ---------------------------------------------------------- */

/* Found with dlsym(RTLD_DEFAULT, ...): the library is loaded. */
KOV_EXPORT int kov_fault_io_active(void)
{
    return 1;
}

/* Starts the count of KOV_FAULT_FSYNC_FAILS again, for the same pattern. */
KOV_EXPORT void kov_fault_io_restart(void)
{
    forget_count();
}
