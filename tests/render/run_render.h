#pragma once

// Runs zorvel-render as a process, without a shell, and collects what it wrote.

#include "tests/support/process/process_run.h"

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

} // namespace zorvel::test
