#pragma once

// The command line of zorvel-render, read without any Qt: one press of one window.

#include "plotters/registry.h"

#include <optional>
#include <string>
#include <string_view>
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
    // Device pixels per pixel of the picture (--scale): every pixel of the drawing becomes a
    // scale x scale block, lines and labels grow with it.
    int scale = 1;
    bool help = false; // --help: print the usage and do nothing else
};

inline constexpr int kMaxRenderScale = 8;

struct ParsedOptions {
    std::optional<RenderOptions> options;
    std::string error; // one line, when options is empty
};

ParsedOptions parseRenderOptions(const std::vector<std::string> &arguments);

// The window and the build button that options name.
struct PressTarget {
    WindowId window;
    int buttonIndex;
};

// The press the options name, or nothing and the line for stderr in `error` (an unknown window,
// or a button that is not one of its build buttons).
std::optional<PressTarget> pressTargetOf(const RenderOptions &options, std::string &error);

// The text of --help: every option, in Russian and then in English (UTF-8).
std::string_view renderUsage();

} // namespace zorvel
