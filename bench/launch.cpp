// zorvel_bench_launch PROGRAM [ARGUMENT...]: runs the program once, its standard streams on
// /dev/null, and writes one line "NANOSECONDS PEAK_KIB STATUS": the whole-process time from just
// before the spawn to the reaping, the program's peak resident memory, and its exit status (or
// 128 + the signal that ended it).
//
// The benchmarks start every measured program through this small process rather than directly:
// Linux carries the peak resident memory of the process that calls exec over into the program it
// starts, so a program spawned straight from the benchmark (with Qt and its fonts loaded) would
// report the benchmark's own peak as its own.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace
{

// A program that never ends (one that does not honour ZORVEL_EXIT_AFTER_FIRST_PAINT, say) is
// killed after this long, and reported with the signal.
constexpr unsigned kTimeLimitSeconds = 60;

volatile pid_t spawnedChild = 0;

void killChild(int)
{
    if (spawnedChild > 0) {
        kill(spawnedChild, SIGKILL);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fputs("usage: zorvel_bench_launch PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[1], &actions, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "zorvel_bench_launch: cannot start %s\n", argv[1]);
        return 2;
    }
    spawnedChild = pid;
    std::signal(SIGALRM, killChild);
    alarm(kTimeLimitSeconds);
    int status = 0;
    rusage usage{};
    pid_t reaped = 0;
    do {
        reaped = wait4(pid, &status, 0, &usage);
    } while (reaped < 0 && errno == EINTR);
    if (reaped != pid) {
        return 2;
    }
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &end);

    const long long nanoseconds =
        (end.tv_sec - start.tv_sec) * 1000000000LL + (end.tv_nsec - start.tv_nsec);
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%lld %ld %d\n", nanoseconds, usage.ru_maxrss, exitStatus);
    return 0;
}
