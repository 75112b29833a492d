#pragma once

// What the benchmark runs measured, gathered by name for the one table that scripts/bench
// prints: every repetition's time per iteration and its counters, and the medians over them.

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace zorvel::bench
{

struct Measured {
    std::vector<double> seconds; // one per repetition: the time of one iteration
    std::map<std::string, std::vector<double>> counters;
    std::string error; // set when the benchmark reported an error

    // NaN when there is no sample.
    double medianSeconds() const;
    double medianCounter(const std::string &name) const;
};

double median(std::vector<double> values);

// Collects the runs instead of printing them; the table is printed from what it holds.
class ResultCollector final : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &context) override;
    void ReportRuns(const std::vector<Run> &runs) override;

    // By the name the benchmark was registered under.
    const std::map<std::string, Measured> &results() const { return m_results; }

    // The machine, as the benchmark library saw it: CPUs, their clock, the load.
    const std::string &machine() const { return m_machine; }

private:
    std::map<std::string, Measured> m_results;
    std::string m_machine;
};

} // namespace zorvel::bench
