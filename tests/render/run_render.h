#pragma once

// Runs zorvel-render as a process (see process/), in this process's own place or in
// one made to fail its outputs.

#include "process/process_run.h"

#include <string>
#include <vector>

namespace zorvel::test
{

inline ProcessRun runRender(const std::vector<std::string> &arguments,
                            const ProcessPlace &place = {})
{
    std::vector<std::string> all{ZORVEL_RENDER_PATH};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runProcess(all, place);
}

// zorvel-render run by the shell in `folder`, as `script` says: "$@" stands for the tool and its
// arguments ("exec \"$@\" >&-" runs it with standard output closed).
inline ProcessRun runRenderInShell(const std::string &script,
                                   const std::vector<std::string> &arguments,
                                   const std::string &folder)
{
    std::vector<std::string> all{"/bin/sh", "-c", "cd \"$0\" && " + script, folder,
                                 ZORVEL_RENDER_PATH};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runProcess(all);
}

} // namespace zorvel::test
