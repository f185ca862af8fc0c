/* Preloaded into the game by lumidrift-bench-feel for its comparison run:
   every way of syncing a file to the disk returns at once, successful, so
   the run shows what the frames cost when nothing waits on the disk. Only
   the benchmark loads it; nothing else is built against it. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <unistd.h>

int fsync(int fd) {
    (void)fd;
    return 0;
}

int fdatasync(int fd) {
    (void)fd;
    return 0;
}

int syncfs(int fd) {
    (void)fd;
    return 0;
}

int sync_file_range(int fd, off64_t offset, off64_t bytes, unsigned int flags) {
    (void)fd;
    (void)offset;
    (void)bytes;
    (void)flags;
    return 0;
}

void sync(void) {}
