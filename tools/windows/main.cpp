// zorvel-windows: the registry's plotter windows, one line each, for the scripts that go through
// every window (scripts/pictures): the class name, the build button of its typical press and the
// texts typed into its boxes, separated by tabs (a text holds no tab or line end). The typical
// press is typed as a pupil in a Russian session types it. Not installed.

#include "plotters/registry.h"

#include <cstdio>
#include <string>

int main()
{
    using namespace zorvel;
    for (const WindowId id : kAllWindows) {
        const WindowUnit &unit = unitOf(id);
        std::string line(unit.form().className);
        line += '\t';
        line += unit.typicalPress.button;
        for (const std::string_view text : unit.typicalPress.texts) {
            line += '\t';
            line += text;
        }
        std::printf("%s\n", line.c_str());
    }
    return std::ferror(stdout) != 0 || std::fflush(stdout) != 0 ? 1 : 0;
}
