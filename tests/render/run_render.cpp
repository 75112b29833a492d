/*
 * Starts a program as a child process, feeds it standard input and collects its output, its errors
 * and how it ended. Everything the child needs is prepared before the fork; the child then only
 * rearranges descriptors and signals and execs. The parent drops the child's pipe ends, serves all
 * three pipes from one poll loop, and reaps the child once that loop is over.
 */
#include "tests/render/run_render.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvel::test
{

RenderRun runRender(const std::vector<std::string> &arguments, const RenderPlace &place)
{
    return runProgram(ZORVEL_RENDER_PATH, arguments, place);
}

RenderRun runProgram(const std::string &program, const std::vector<std::string> &arguments,
                     const RenderPlace &place)
{
    // ran becomes true only after the wait at the end, so an earlier return hands back the result
    // as constructed.
    RenderRun run;
    int inPipe[2];
    int outPipe[2];
    int errPipe[2];
    // Close-on-exec, so that a process spawned meanwhile by another thread holds no end of them.
    if (pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 ||
        pipe2(errPipe, O_CLOEXEC) != 0) {
        return run;
    }
    int outFile = -1;
    if (place.standardOutput) {
        outFile =
            open(place.standardOutput->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (outFile < 0) {
            return run;
        }
    }

    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `all`, which must stay unchanged until the exec.
    std::vector<char *> argv;
    for (std::string &argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    // A process that ends before it has read all its input must not end this one.
    signal(SIGPIPE, SIG_IGN);
    // Between fork and exec only async-signal-safe calls.
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGPIPE, SIG_DFL);
        if (place.fileSizeLimit) {
            // An ignored signal stays ignored across exec, so a write past the limit fails with
            // EFBIG instead of killing the program.
            signal(SIGXFSZ, SIG_IGN);
            const rlim_t limit = static_cast<rlim_t>(*place.fileSizeLimit);
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
        }
        // The copies made by dup2 lack close-on-exec: 0, 1 and 2 survive the exec while the
        // originals close.
        dup2(inPipe[0], 0);
        dup2(outFile >= 0 ? outFile : outPipe[1], 1);
        dup2(errPipe[1], 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held a write end, its reads would never see end of file.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    if (outFile >= 0) {
        close(outFile);
    }
    if (pid < 0) {
        close(inPipe[1]);
        close(outPipe[0]);
        close(errPipe[0]);
        return run;
    }
    // Standard input is written while the outputs are read, so that neither side can stall.
    const std::string &input = place.standardInput;
    std::size_t inputSent = 0;
    int inFd = inPipe[1];
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    } else {
        // A blocking write of a long input could wait for the child while the child waits for its
        // output to be read.
        fcntl(inFd, F_SETFL, O_NONBLOCK);
    }
    // poll skips an entry whose descriptor is negative, so -1 retires a finished pipe.
    pollfd fds[3] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}, {inFd, POLLOUT, 0}};
    std::string *sinks[2] = {&run.out, &run.err};
    int reading = 2;
    char buffer[65536];
    while (reading > 0 || fds[2].fd >= 0) {
        if (poll(fds, 3, -1) < 0) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP)) != 0) {
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<std::size_t>(n));
                } else {
                    close(fds[i].fd);
                    fds[i].fd = -1;
                    --reading;
                }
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
            // Closing the pipe is what tells the child its input has ended.
            if (n < 0 || inputSent == input.size()) {
                close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.ran = true;
    // Exit code 3 gives 3; death by SIGKILL (9) gives 137, as a shell reports it.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

} // namespace zorvel::test
