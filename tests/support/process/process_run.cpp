/*
 * Starts a program with posix_spawn, gathers its output and reaps it. runProcess builds the
 * argument and environment arrays, gives the child the write ends of two pipes, and has collect
 * drain the read ends before it waits for the exit status. A failed pipe, spawn or wait returns
 * the result with `ran` still false; after a failed wait it keeps the output already collected.
 */
#include "tests/support/process/process_run.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace zorvel
{
namespace
{

// This process's environment with `extra` set on top.
std::vector<std::string> environmentWith(const Environment &extra)
{
    std::vector<std::string> entries;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        bool replaced = false;
        for (const auto &[name, value] : extra) {
            // The "=" is part of the comparison, so a name matches only whole: PATH replaces
            // "PATH=/bin" but leaves "PATHEXT=x" alone.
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

// The null-terminated array that posix_spawn expects. The pointers lead into `texts`, which must
// stay alive and unchanged while they are in use.
std::vector<char *> pointersTo(std::vector<std::string> &texts)
{
    std::vector<char *> pointers;
    for (std::string &text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Reads both pipes until the program has closed them, whichever it writes first, so that a full
// pipe never stalls it.
void collect(int outFd, int errFd, ProcessRun &run)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string *sinks[2] = {&run.out, &run.err};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up or error is read too, since only read() tells leftover bytes from the end
            // of the stream.
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                // poll skips negative descriptors, so the other pipe can go on alone, and the loop
                // at the end will not close this one twice.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd &fd : fds) {
        if (fd.fd >= 0) {
            close(fd.fd);
        }
    }
}

} // namespace

ProcessRun runProcess(const std::vector<std::string> &arguments, const Environment &extra)
{
    ProcessRun run;
    int outPipe[2];
    int errPipe[2];
    // Close-on-exec, so that a process spawned meanwhile by another thread holds no end of them.
    if (arguments.empty() || pipe2(outPipe, O_CLOEXEC) != 0) {
        return run;
    }
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The copies made by dup2 do not inherit close-on-exec, so the program keeps 1 and 2.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);

    std::vector<std::string> argv = arguments;
    std::vector<std::string> envp = environmentWith(extra);
    std::vector<char *> argvPointers = pointersTo(argv);
    std::vector<char *> envpPointers = pointersTo(envp);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv.front().c_str(), &actions, nullptr,
                                    argvPointers.data(), envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // This process must drop its write ends before collecting: while it held them, the pipes would
    // never report their end and collect would wait forever.
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return run;
    }
    collect(outPipe[0], errPipe[0], run);
    int status = 0;
    pid_t reaped = 0;
    do {
        reaped = waitpid(pid, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    if (reaped != pid) {
        return run;
    }
    run.ran = true;
    // An exit with 3 gives 3; an end by SIGKILL (9) gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

} // namespace zorvel
