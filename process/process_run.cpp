/*
 * Runs other programs through fork and exec, either to their end with output captured or in the
 * background. In the first way pipes and files are opened before the fork, the child puts them on
 * descriptors 0 to 2, and the parent shuttles bytes in a single poll loop, then collects the exit
 * status. A background process has all three streams on /dev/null, and its first successful wait
 * is remembered, since the system gives out an exit status once. Both ways share the same status
 * decoding and argument arrays.
 */
#include "process/process_run.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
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
            // The "=" is part of the comparison, so setting HOME drops "HOME=/root" but leaves
            // "HOMEPAGE=x" alone.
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

// The array exec expects, closed by a null pointer. It points into `texts`, which must outlive it
// and stay unmodified.
std::vector<char *> pointersTo(std::vector<std::string> &texts)
{
    std::vector<char *> pointers;
    for (std::string &text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Negative entries stand for descriptors not opened or already closed, so callers can list all
// they might hold.
void closeAll(std::initializer_list<int> fds)
{
    for (const int fd : fds) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

// Writes standard input while both outputs are read, whichever the program serves first, so that
// neither a full pipe nor an unread input ever stalls it.
// Past `deadline` (when there is one) the program is killed, and its outputs read to their end.
void exchange(int inFd, const std::string &input, int outFd, int errFd, pid_t pid,
              std::optional<std::chrono::steady_clock::time_point> deadline, ProcessRun &run)
{
    // poll skips entries with a negative descriptor: that is how a finished stream, or an input
    // that was not asked for, drops out of the loop.
    pollfd fds[3] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}, {inFd, POLLOUT, 0}};
    std::string *sinks[2] = {&run.out, &run.err};
    std::size_t inputSent = 0;
    char buffer[65536];
    while (fds[0].fd >= 0 || fds[1].fd >= 0 || fds[2].fd >= 0) {
        int waitMilliseconds = -1;
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                *deadline - std::chrono::steady_clock::now());
            // Clamped at 0 because poll takes a negative timeout as "wait without limit".
            waitMilliseconds = static_cast<int>(std::max<long long>(left.count(), 0));
        }
        const int ready = poll(fds, 3, waitMilliseconds);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        // Nothing became ready before the deadline. With the deadline cleared, the next rounds
        // wait without limit for the ends of file that follow the kill.
        if (ready == 0) {
            kill(pid, SIGKILL);
            run.timedOut = true;
            deadline.reset();
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            // A closed write end may be reported as POLLHUP without POLLIN; the read is still
            // needed, to fetch what is left and then see the end of file.
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
        if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t n =
                (fds[2].revents & POLLOUT) != 0
                    ? write(fds[2].fd, input.data() + inputSent, input.size() - inputSent)
                    : -1;
            if (n > 0) {
                inputSent += static_cast<std::size_t>(n);
            }
            // EAGAIN means the pipe is full for now, so the rest waits for a later round. Closing
            // once everything is sent gives the program its end of input.
            if ((n < 0 && errno != EINTR && errno != EAGAIN) || inputSent == input.size()) {
                close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
    }
    closeAll({fds[0].fd, fds[1].fd, fds[2].fd});
}

// Waits for `pid` and records how it ended; `block` false: only if it has ended already.
bool reap(pid_t pid, bool block, ProcessRun &run)
{
    int status = 0;
    pid_t reaped = 0;
    do {
        reaped = waitpid(pid, &status, block ? 0 : WNOHANG);
    } while (reaped < 0 && errno == EINTR);
    // Only WNOHANG yields 0: the process is still running.
    if (reaped == 0) {
        return false;
    }
    // If waitpid fails, `run.ran` is not set, yet the result is true, as there is nothing further
    // to wait for.
    if (reaped == pid) {
        run.ran = true;
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        // A death by signal is written as shells do: SIGKILL, number 9, gives 137.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + run.signal;
    }
    return true;
}

} // namespace

ProcessRun runProcess(const std::vector<std::string> &arguments, const ProcessPlace &place)
{
    ProcessRun run;
    if (arguments.empty()) {
        return run;
    }
    const bool feeds = !place.standardInput.empty();
    // Close-on-exec, so that a process spawned meanwhile by another thread holds no end of them.
    int inPipe[2] = {-1, -1};
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    if ((feeds && pipe2(inPipe, O_CLOEXEC) != 0) || pipe2(outPipe, O_CLOEXEC) != 0 ||
        pipe2(errPipe, O_CLOEXEC) != 0) {
        // errPipe is left out: it is tried last, so on this path it holds no open descriptors.
        closeAll({inPipe[0], inPipe[1], outPipe[0], outPipe[1]});
        return run;
    }
    const int inFile = feeds ? -1 : open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int outFile = place.standardOutput ? open(place.standardOutput->c_str(),
                                                    O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)
                                             : -1;
    if ((!feeds && inFile < 0) || (place.standardOutput && outFile < 0)) {
        closeAll({inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1], inFile,
                  outFile});
        return run;
    }

    // All strings and pointer arrays are built before the fork, because allocating memory in the
    // child is not async-signal-safe.
    std::vector<std::string> argv = arguments;
    std::vector<std::string> envp = environmentWith(place.environment);
    std::vector<char *> argvPointers = pointersTo(argv);
    std::vector<char *> envpPointers = pointersTo(envp);
    // A process that ends before it has read all its input must not end this one.
    if (feeds) {
        signal(SIGPIPE, SIG_IGN);
    }
    // Between fork and exec only async-signal-safe calls.
    const pid_t pid = fork();
    if (pid == 0) {
        // An ignored signal stays ignored across exec, so the default is restored for the program.
        signal(SIGPIPE, SIG_DFL);
        if (place.fileSizeLimit) {
            // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
            // program.
            signal(SIGXFSZ, SIG_IGN);
            const rlim_t limit = static_cast<rlim_t>(*place.fileSizeLimit);
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
        }
        // dup2 copies lack the close-on-exec flag, so 0, 1 and 2 survive exec while the originals
        // close.
        dup2(feeds ? inPipe[0] : inFile, 0);
        dup2(outFile >= 0 ? outFile : outPipe[1], 1);
        dup2(errPipe[1], 2);
        environ = envpPointers.data();
        execvp(argvPointers[0], argvPointers.data());
        // Reached only if exec failed. _exit skips the exit handlers and stdio buffers copied from
        // the parent; the caller sees status 127.
        _exit(127);
    }
    // While the parent held a write end of an output pipe, reading it would never reach the end of
    // file.
    closeAll({inPipe[0], outPipe[1], errPipe[1], inFile, outFile});
    if (pid < 0) {
        closeAll({inPipe[1], outPipe[0], errPipe[0]});
        return run;
    }
    if (feeds) {
        // A blocking write of a large input could stall here while the program is itself stalled
        // on a full output pipe.
        fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
    }
    std::optional<std::chrono::steady_clock::time_point> deadline;
    if (place.secondsLimit) {
        deadline = std::chrono::steady_clock::now() + std::chrono::seconds(*place.secondsLimit);
    }
    exchange(inPipe[1], place.standardInput, outPipe[0], errPipe[0], pid, deadline, run);
    // Waiting comes after the exchange, since a program blocked on a full pipe would never end.
    reap(pid, true, run);
    return run;
}

ProcessRun runProcess(const std::vector<std::string> &arguments, const Environment &extra)
{
    ProcessPlace place;
    place.environment = extra;
    return runProcess(arguments, place);
}

StartedProcess::StartedProcess(const std::vector<std::string> &arguments)
{
    if (arguments.empty()) {
        return;
    }
    std::vector<std::string> argv = arguments;
    std::vector<char *> argvPointers = pointersTo(argv);
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0) {
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        execvp(argvPointers[0], argvPointers.data());
        _exit(127);
    }
    close(devNull);
    m_pid = pid;
}

StartedProcess::~StartedProcess()
{
    // Killing alone would leave a zombie; wait() collects it.
    if (running()) {
        kill(m_pid, SIGKILL);
        wait();
    }
}

bool StartedProcess::running()
{
    if (!started() || m_ended) {
        return false;
    }
    ProcessRun run;
    if (reap(m_pid, false, run)) {
        // Remembered because a collected pid may be given to another process and must not be
        // waited for or signalled again.
        m_ended = run;
        return false;
    }
    return true;
}

void StartedProcess::signal(int number)
{
    // running() also collects a process that has just ended, so the number goes only to a pid
    // still held.
    if (running()) {
        kill(m_pid, number);
    }
}

ProcessRun StartedProcess::wait()
{
    if (started() && !m_ended) {
        ProcessRun run;
        reap(m_pid, true, run);
        m_ended = run;
    }
    // Repeated calls return the same result; with no process started it is a default ProcessRun.
    return m_ended.value_or(ProcessRun{});
}

void PrintTo(const ProcessPlace &place, std::ostream *out)
{
    *out << '{';
    // Still a single blank at the end if no field was printed, which picks the closing: "{}"
    // against "{ secondsLimit = 5 }".
    const char *separator = " ";
    if (!place.standardInput.empty()) {
        *out << separator << "standardInput = " << place.standardInput.size() << " bytes";
        separator = ", ";
    }
    if (place.standardOutput) {
        *out << separator << "standardOutput = \"" << *place.standardOutput << '"';
        separator = ", ";
    }
    if (place.fileSizeLimit) {
        *out << separator << "fileSizeLimit = " << *place.fileSizeLimit;
        separator = ", ";
    }
    if (place.secondsLimit) {
        *out << separator << "secondsLimit = " << *place.secondsLimit;
        separator = ", ";
    }
    for (const auto &[name, value] : place.environment) {
        *out << separator << name << " = \"" << value << '"';
        separator = ", ";
    }
    *out << (separator[0] == ' ' ? "}" : " }");
}

} // namespace zorvel
