#pragma once

// Runs zorvel-render as a process, without a shell, and collects what it wrote.

#include <string>
#include <vector>

namespace zorvel::test
{

struct RenderRun {
    int status = -1; // the exit status, or -1 if the process did not exit normally
    std::string out;
    std::string err;
};

RenderRun runRender(const std::vector<std::string> &arguments);

} // namespace zorvel::test
