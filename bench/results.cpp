/*
 * Sorts the benchmark library's runs into samples by benchmark name and takes medians over them.
 * The library calls ReportContext and ReportRuns as it works; medians are computed anew whenever
 * they are asked for, so they cover the samples gathered so far.
 */
#include "bench/results.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <sstream>

namespace zorvel::bench
{

// Takes a copy because sorting reorders it. An even count averages the middle two: 4, 1, 3, 2
// gives 2.5.
double median(std::vector<double> values)
{
    if (values.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double Measured::medianSeconds() const
{
    return median(seconds);
}

double Measured::medianCounter(const std::string &name) const
{
    const auto found = counters.find(name);
    return found == counters.end() ? std::numeric_limits<double>::quiet_NaN()
                                   : median(found->second);
}

bool ResultCollector::ReportContext(const Context &context)
{
    std::ostringstream text;
    text << context.cpu_info.num_cpus << " CPUs at "
         << std::lround(context.cpu_info.cycles_per_second / 1e6) << " MHz";
    if (!context.cpu_info.load_avg.empty()) {
        char load[32];
        std::snprintf(load, sizeof load, "%.2f", context.cpu_info.load_avg.front());
        text << ", load average " << load;
    }
    m_machine = text.str();
    // False would tell the library not to run the benchmarks.
    return true;
}

void ResultCollector::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        // Skips the library's own aggregates, which would otherwise be counted as further samples.
        if (run.run_type != Run::RT_Iteration) {
            continue;
        }
        Measured &measured = m_results[run.run_name.function_name];
        if (run.error_occurred) {
            measured.error = run.error_message;
            continue;
        }
        // The accumulated time covers all iterations of the run, hence the division.
        if (run.iterations > 0) {
            measured.seconds.push_back(run.real_accumulated_time /
                                       static_cast<double>(run.iterations));
        }
        for (const auto &[name, counter] : run.counters) {
            measured.counters[name].push_back(counter.value);
        }
    }
    if (!runs.empty()) {
        std::cerr << "  measured " << runs.front().run_name.function_name << '\n';
    }
}

} // namespace zorvel::bench
