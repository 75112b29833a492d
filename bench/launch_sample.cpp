/*
 * Runs a program through the small launcher process and turns the one line it prints into a
 * LaunchSample, nanoseconds becoming seconds and the peak staying in KiB.
 */
#include "bench/launch_sample.h"

#include <sstream>

namespace zorvel::bench
{

LaunchSample launch(const std::vector<std::string> &arguments, const Environment &extra)
{
    std::vector<std::string> all{ZORVEL_BENCH_LAUNCH_PATH};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const ProcessRun run = runProcess(all, extra);
    LaunchSample sample;
    // This status is the launcher's own; the measured program's comes from the line parsed below.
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
    sample.ran = true;
    sample.status = status;
    sample.seconds = static_cast<double>(nanoseconds) * 1e-9;
    sample.peakKib = static_cast<double>(peakKib);
    return sample;
}

} // namespace zorvel::bench
