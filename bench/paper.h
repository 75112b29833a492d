#pragma once

// Pictures for paper against a general plotter driven by a script: one picture, batches of 30
// varied and of 30 heaviest presses in one process, and a 30-graph sheet. The plotter draws the
// same curves (the same coordinate window, as many points), axes and integer labels; each of its
// scripts is made from zorvel-render's own trace of the press.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zorvel::bench
{

// The runs, by the names they are registered under: "paper/zorvel/…" and "paper/gnuplot/…" for
// "one" (the heaviest press, one picture), "varied1" and "varied30", "heavy1" and "heavy30" (a
// batch of the first press and of all 30), and "paper/zorvel/sheet30", "sheet300" and
// "sheet3000" (the lesson 1, 10 and 100 times on one sheet).
inline constexpr int kPaperBatch = 30;

// Writes the batch files and the plotter's scripts into `scratch` and registers every run with
// `registerProcess` (its name, then the program's path and arguments). Returns what stood in the
// way, empty when every run is registered.
std::string registerPaperBenchmarks(
    const std::filesystem::path &scratch,
    const std::function<void(const std::string &, std::vector<std::string>)> &registerProcess);

} // namespace zorvel::bench
