#pragma once

// Programs run as processes for the tests and the benchmarks, without a shell: standard input on
// /dev/null, standard output and standard error collected whole, and a blocking wait for the end.

#include <string>
#include <utility>
#include <vector>

namespace zorvel
{

// Variables set on top of this process's environment, each replacing one of the same name.
using Environment = std::vector<std::pair<std::string, std::string>>;

struct ProcessRun {
    bool ran = false; // the program started and ended
    int status = -1;  // its exit status, or 128 + the signal that ended it
    std::string out;  // what it wrote to standard output
    std::string err;  // what it wrote to standard error
};

// Runs `arguments` (the program's path first) with this process's environment plus `extra`.
ProcessRun runProcess(const std::vector<std::string> &arguments, const Environment &extra = {});

} // namespace zorvel
