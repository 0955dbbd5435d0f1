// corvane_bench_floor FILE: writes FILE to the terminal in one write() and
// waits to be killed. Given corvane's first screen, its start-up is what any
// program that shows that screen pays on this machine (exec, the C library
// started, the bytes through the pseudo-terminal) without doing anything else.

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    static char screen[1 << 16];
    const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    const ssize_t size = read(fd, screen, sizeof screen);
    if (size <= 0 || write(STDOUT_FILENO, screen, static_cast<size_t>(size)) != size) return 1;
    for (;;) pause();
}
