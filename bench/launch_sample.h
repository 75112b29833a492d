#pragma once

// A program timed through zorvel_bench_launch: its whole-process time and its peak memory.

#include "process/process_run.h"

#include <string>
#include <vector>

namespace zorvel::bench
{

struct LaunchSample {
    bool ran = false;
    int status = -1;
    double seconds = 0.0; // whole-process time
    double peakKib = 0.0; // peak resident memory
};

// The program (`arguments`, its path first) run once through zorvel_bench_launch, with the
// benchmark's environment plus `extra`.
LaunchSample launch(const std::vector<std::string> &arguments, const Environment &extra = {});

} // namespace zorvel::bench
