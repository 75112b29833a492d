/*
 * Starts a child process with its standard output on a pipe, collects that output and reports how
 * the child ended. launch builds on this: it runs the measuring launcher as the child and reads
 * the time, peak memory and status from the line it printed.
 */
#include "bench/process_runs.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace zorvel::bench
{
namespace
{

// The benchmark's own environment with `extra` set on top.
std::vector<std::string> environmentWith(const Environment &extra)
{
    std::vector<std::string> entries;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        bool replaced = false;
        for (const auto &[name, value] : extra) {
            // The "=" is part of the comparison, so setting TZ replaces "TZ=UTC" but leaves
            // "TZDIR=/x" alone.
            replaced = replaced || text.compare(0, name.size() + 1, name + "=") == 0;
        }
        if (!replaced) {
            entries.push_back(text);
        }
    }
    for (const auto &[name, value] : extra) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

// The pointers lead into the strings' own buffers, so `texts` must outlive them and stay unchanged
// until the spawn. The closing null ends the array, as posix_spawn requires.
std::vector<char *> pointersTo(std::vector<std::string> &texts)
{
    std::vector<char *> pointers;
    for (std::string &text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ProcessRun runProcess(const std::vector<std::string> &arguments, const Environment &extra)
{
    ProcessRun run;
    int outPipe[2];
    if (arguments.empty() || pipe(outPipe) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);

    std::vector<std::string> argv = arguments;
    std::vector<std::string> envp = environmentWith(extra);
    std::vector<char *> argvPointers = pointersTo(argv);
    std::vector<char *> envpPointers = pointersTo(envp);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv.front().c_str(), &actions, nullptr,
                                    argvPointers.data(), envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end before reading, or read would never report the end of the
    // output.
    close(outPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        return run;
    }
    // The pipe is drained before the wait: a child that fills it would otherwise block on writing
    // while the parent waits for it to end.
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(outPipe[0], buffer, sizeof buffer);
        if (n > 0) {
            run.out.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(outPipe[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return run;
    }
    run.ran = true;
    // A child ended by SIGKILL (9) is reported as 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

LaunchSample launch(const std::vector<std::string> &arguments, const Environment &extra)
{
    std::vector<std::string> all{ZORVEL_BENCH_LAUNCH_PATH};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const ProcessRun run = runProcess(all, extra);
    LaunchSample sample;
    if (!run.ran || run.status != 0) {
        return sample;
    }
    std::istringstream line(run.out);
    long long nanoseconds = 0;
    long peakKib = 0;
    int status = -1;
    if (!(line >> nanoseconds >> peakKib >> status)) {
        return sample;
    }
    // Set only once all three numbers are read: "2500000 51200 0" gives 0.0025 s, 51200 KiB and
    // status 0. A program that failed still has `ran` true, so callers must look at `status` too.
    sample.ran = true;
    sample.status = status;
    sample.seconds = static_cast<double>(nanoseconds) * 1e-9;
    sample.peakKib = static_cast<double>(peakKib);
    return sample;
}

} // namespace zorvel::bench
