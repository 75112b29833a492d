#pragma once

// The command line of zorvel-render, read without any Qt: one press of one window.

#include <optional>
#include <string>
#include <vector>

namespace zorvel
{

struct RenderOptions {
    std::string window;
    std::string button = "Command1";
    std::optional<std::string> locale; // absent: the system's locale
    std::string texts[3];
    bool trace = false;
    std::optional<std::string> pngPath;
};

struct ParsedOptions {
    std::optional<RenderOptions> options;
    std::string error; // one line, when options is empty
};

ParsedOptions parseRenderOptions(const std::vector<std::string> &arguments);

} // namespace zorvel
