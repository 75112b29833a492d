#pragma once

// Programs run as processes for the tests and the benchmarks, without a shell: the program found
// on the PATH unless its name holds a slash, standard input read from a given text (or
// /dev/null), standard output and standard error collected whole (or standard output sent to a
// file), limits on the largest file it may write and on its time, variables set on its
// environment, and a blocking wait for its exit status or the signal that ended it.

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zorvel
{

// Variables set on top of this process's environment, each replacing one of the same name.
using Environment = std::vector<std::pair<std::string, std::string>>;

// The place a process runs in.
struct ProcessPlace {
    // What standard input reads; empty: /dev/null.
    std::string standardInput;
    // Standard output goes to this file (opened for writing, e.g. /dev/full) instead of a pipe.
    std::optional<std::string> standardOutput;
    // The most bytes the process may write into any one file, as on a nearly full disk: a write
    // beyond fails (the signal it would raise is ignored).
    std::optional<long> fileSizeLimit;
    // The most seconds the process may take before it is killed (a program that waits for a user
    // who never comes); none: it is waited for however long it takes.
    std::optional<int> secondsLimit;
    // Set on top of this process's environment.
    Environment environment;
};

struct ProcessRun {
    bool ran = false;      // the program started and ended
    int status = -1;       // its exit status, or 128 + the signal that ended it
    int signal = 0;        // the signal that ended it, or 0 where it exited
    bool timedOut = false; // killed when its seconds limit ran out
    std::string out;       // what it wrote to standard output (empty when it went to a file)
    std::string err;       // what it wrote to standard error
};

// Runs `arguments` (the program first) in `place`.
ProcessRun runProcess(const std::vector<std::string> &arguments, const ProcessPlace &place = {});

// Runs `arguments` with this process's environment plus `extra`, standard input on /dev/null.
ProcessRun runProcess(const std::vector<std::string> &arguments, const Environment &extra);

// A program started and left to run, its standard streams on /dev/null, for a test that watches
// what it does meanwhile or stops it with a signal. Killed and reaped when the value goes, if it
// is still running then.
class StartedProcess
{
public:
    explicit StartedProcess(const std::vector<std::string> &arguments);
    ~StartedProcess();
    StartedProcess(const StartedProcess &) = delete;
    StartedProcess &operator=(const StartedProcess &) = delete;

    bool started() const { return m_pid > 0; }

    // Whether it has not ended yet.
    bool running();

    void signal(int number);

    // Waits for its end: whether it ran, its exit status and the signal that ended it.
    ProcessRun wait();

private:
    int m_pid = -1;
    std::optional<ProcessRun> m_ended;
};

// A place in a failed row of a table: each of its parts that is set.
void PrintTo(const ProcessPlace &place, std::ostream *out);

} // namespace zorvel
