/* Preloaded into lumetta by the kill test: counts the file operations on the store
 * (settings.db and its journal files) and on photos (*.png and their temporary files) inside
 * LUMETTA_KILL_DIR (and default_prefs.db, the consent answers' store), and on the pictures saved
 * into the album folder LUMETTA_KILL_ALBUM (when set), and kills the process with SIGKILL at the
 * LUMETTA_KILL_AT-th one:
 *   LUMETTA_KILL_HOW=before  the operation never happens
 *   LUMETTA_KILL_HOW=after   the operation completes, the next never starts
 *   LUMETTA_KILL_HOW=torn    a write lands half (as a kill inside a long write can leave it)
 * Without LUMETTA_KILL_AT it only counts; at a normal exit the count goes to
 * LUMETTA_KILL_COUNT_FILE so the test learns how many operations a run makes. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static atomic_long counted;
static long kill_at = -1;
static int how_after, how_torn;
static char dir[PATH_MAX];
static size_t dir_len;
static char album[PATH_MAX];
static size_t album_len;

__attribute__((constructor)) static void shim_init(void) {
    const char* d = getenv("LUMETTA_KILL_DIR");
    const char* at = getenv("LUMETTA_KILL_AT");
    const char* how = getenv("LUMETTA_KILL_HOW");
    if (d && realpath(d, dir)) dir_len = strlen(dir);
    /* The album may not exist yet: its path is taken as given (absolute). */
    const char* a = getenv("LUMETTA_KILL_ALBUM");
    if (a && a[0] == '/' && strlen(a) < sizeof album) {
        strcpy(album, a);
        album_len = strlen(album);
    }
    if (at) kill_at = atol(at);
    how_after = how && strcmp(how, "after") == 0;
    how_torn = how && strcmp(how, "torn") == 0;
}

__attribute__((destructor)) static void shim_fini(void) {
    const char* out = getenv("LUMETTA_KILL_COUNT_FILE");
    if (!out) return;
    FILE* f = fopen(out, "w");
    if (!f) return;
    fprintf(f, "%ld\n", atomic_load(&counted));
    fclose(f);
}

static int watched_path(const char* path) {
    if (!dir_len || !path) return 0;
    char full[2 * PATH_MAX + 2];
    const char* p = path;
    if (path[0] != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd)) return 0;
        snprintf(full, sizeof full, "%s/%s", cwd, path);
        p = full;
    }
    if (album_len && strncmp(p, album, album_len) == 0 && p[album_len] == '/') return strstr(p, ".png") || strstr(p, ".tmp-");
    if (strncmp(p, dir, dir_len) != 0 || p[dir_len] != '/') return 0;
    const char* name = strrchr(p, '/') + 1;
    return strncmp(name, "settings.db", 11) == 0 || strncmp(name, "default_prefs.db", 16) == 0 ||
           strstr(name, ".png") != NULL;
}

static int watched_fd(int fd) {
    if (!dir_len || fd < 0) return 0;
    char link[64], target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return 0;
    target[n] = 0;
    return watched_path(target);
}

/* 0: go on; 1: this is the operation to die at (before it, after it or halfway). */
static int at_kill_point(int watched) {
    if (!watched) return 0;
    long n = atomic_fetch_add(&counted, 1) + 1;
    if (n != kill_at) return 0;
    if (!how_after && !how_torn) raise(SIGKILL);
    return 1;
}

static void die(void) {
    raise(SIGKILL);
    _exit(137);
}

#define REAL(name) \
    static __typeof__(name)* real_##name; \
    if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

ssize_t write(int fd, const void* buf, size_t count) {
    REAL(write);
    if (!at_kill_point(watched_fd(fd))) return real_write(fd, buf, count);
    if (how_torn) real_write(fd, buf, count / 2);
    else real_write(fd, buf, count);
    die();
    return -1;
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) {
    REAL(pwrite64);
    if (!at_kill_point(watched_fd(fd))) return real_pwrite64(fd, buf, count, offset);
    if (how_torn) real_pwrite64(fd, buf, count / 2, offset);
    else real_pwrite64(fd, buf, count, offset);
    die();
    return -1;
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    REAL(pwrite);
    if (!at_kill_point(watched_fd(fd))) return real_pwrite(fd, buf, count, offset);
    if (how_torn) real_pwrite(fd, buf, count / 2, offset);
    else real_pwrite(fd, buf, count, offset);
    die();
    return -1;
}

ssize_t writev(int fd, const struct iovec* iov, int iovcnt) {
    REAL(writev);
    if (!at_kill_point(watched_fd(fd))) return real_writev(fd, iov, iovcnt);
    real_writev(fd, iov, how_torn && iovcnt > 1 ? iovcnt / 2 : iovcnt);
    die();
    return -1;
}

#define SIMPLE_FD(ret, name, params, args) \
    ret name params { \
        REAL(name); \
        if (!at_kill_point(watched_fd(fd))) return real_##name args; \
        real_##name args; \
        die(); \
        return -1; \
    }
SIMPLE_FD(int, fsync, (int fd), (fd))
SIMPLE_FD(int, fdatasync, (int fd), (fd))
SIMPLE_FD(int, ftruncate, (int fd, off_t length), (fd, length))
SIMPLE_FD(int, ftruncate64, (int fd, off64_t length), (fd, length))

int rename(const char* from, const char* to) {
    REAL(rename);
    if (!at_kill_point(watched_path(from) || watched_path(to))) return real_rename(from, to);
    real_rename(from, to);
    die();
    return -1;
}

int unlink(const char* path) {
    REAL(unlink);
    if (!at_kill_point(watched_path(path))) return real_unlink(path);
    real_unlink(path);
    die();
    return -1;
}
