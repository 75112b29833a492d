#pragma once

// The one table that scripts/bench prints: each heavy press and each process measure beside its
// floors, the medians, their ratios, the targets and whether each is met, then what was missed.

#include "bench/results.h"

#include <ostream>
#include <vector>

namespace zorvel::bench
{

// What is known of a heavy press before it is timed: how many points it sets, whether its
// arithmetic floor computes as many, and how many pixels of its picture differ from the ideal
// floor's.
struct PressCheck {
    long points = 0;
    long arithmeticPoints = 0;
    long differingPixels = 0;
};

// `checks` holds one check for each of heavyPresses(), in its order.
void printReport(std::ostream &out, const ResultCollector &collector,
                 const std::vector<PressCheck> &checks, int pressRepetitions,
                 int processRepetitions);

} // namespace zorvel::bench
