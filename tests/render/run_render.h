#pragma once

// Runs zorvel-render (or another program) as a process, without a shell, and collects what it
// wrote: in this process's own place, or in one made to fail its outputs.

#include "tests/support/process/process_run.h"

#include <optional>
#include <string>
#include <vector>

namespace zorvel::test
{

using RenderRun = ProcessRun;

inline RenderRun runRender(const std::vector<std::string> &arguments)
{
    std::vector<std::string> all{ZORVEL_RENDER_PATH};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runProcess(all);
}

// The place the process runs in, for the runs that test a failing output.
struct RenderPlace {
    // Standard output goes to this file (opened for writing, e.g. /dev/full) instead of a pipe.
    std::optional<std::string> standardOutput;
    // The most bytes the process may write into any one file, as on a nearly full disk: a write
    // beyond fails (the signal it would raise is ignored).
    std::optional<long> fileSizeLimit;
    // What standard input reads.
    std::string standardInput;
};

RenderRun runRender(const std::vector<std::string> &arguments, const RenderPlace &place);

// Any program, found on the PATH unless `program` holds a slash (pdftoppm, say).
RenderRun runProgram(const std::string &program, const std::vector<std::string> &arguments,
                     const RenderPlace &place = {});

} // namespace zorvel::test
