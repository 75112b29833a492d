#pragma once

// Programs run as processes for the benchmarks: through zorvel_bench_launch for their time and
// peak memory, or directly for what they write.

#include <string>
#include <utility>
#include <vector>

namespace zorvel::bench
{

using Environment = std::vector<std::pair<std::string, std::string>>;

struct ProcessRun {
    bool ran = false; // the program started and ended
    int status = -1;  // its exit status, or 128 + the signal that ended it
    std::string out;  // what it wrote to standard output
};

// Runs `arguments` (the program first) with the benchmark's environment plus `extra`, and
// collects its standard output; its standard error is dropped.
ProcessRun runProcess(const std::vector<std::string> &arguments, const Environment &extra = {});

struct LaunchSample {
    bool ran = false;
    int status = -1;
    double seconds = 0.0; // whole-process time
    double peakKib = 0.0; // peak resident memory
};

// The program run once through zorvel_bench_launch.
LaunchSample launch(const std::vector<std::string> &arguments, const Environment &extra = {});

} // namespace zorvel::bench
