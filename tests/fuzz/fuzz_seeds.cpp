// zorvel_fuzz_seeds DIR: writes the seeds of every plotter window's press target, from the
// registry's units: DIR/<class name>/ holds the window's typical press and each of its heaviest
// presses, in the press target's input format (press_fuzz.cpp), so that a window has seeds from
// its first build, with or without a committed corpus of its own. Exit status 1 if a file could
// not be written or a unit names a build button its form does not have.

#include "plotters/registry.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace zorvel;

// The press as the press target reads it: where the form has more than one build button, a first
// line whose first byte, modulo their number, picks the button; then one line per box.
bool inputOf(const PlotterForm &form, const TypedPress &press, std::string &input)
{
    std::vector<std::string_view> buttons;
    for (const ControlSpec &control : form.controls) {
        if (control.kind == ControlKind::BuildButton) {
            buttons.push_back(control.name);
        }
    }
    std::size_t pick = buttons.size();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        pick = buttons[i] == press.button ? i : pick;
    }
    if (pick == buttons.size()) {
        return false;
    }
    input.clear();
    if (buttons.size() > 1) {
        char first = 'a';
        while (static_cast<std::size_t>(static_cast<unsigned char>(first)) % buttons.size() !=
               pick) {
            ++first;
        }
        input += first;
        input += '\n';
    }
    for (std::size_t i = 0; i < press.texts.size(); ++i) {
        input += press.texts[i];
        input += i + 1 < press.texts.size() ? "\n" : "";
    }
    return true;
}

bool write(const std::filesystem::path &file, const std::string &input)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << input;
    out.close();
    if (!out) {
        std::fprintf(stderr, "zorvel_fuzz_seeds: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorvel_fuzz_seeds DIR\n");
        return 2;
    }
    bool written = true;
    for (const WindowId id : kAllWindows) {
        const WindowUnit &unit = unitOf(id);
        const PlotterForm &form = unit.form();
        const std::filesystem::path folder =
            std::filesystem::path(argv[1]) / std::string(form.className);
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::vector<std::pair<std::string, TypedPress>> presses{{"typical", unit.typicalPress}};
        for (std::size_t i = 0; i < unit.heaviestPresses.size(); ++i) {
            presses.emplace_back("heavy_" + std::to_string(i + 1), unit.heaviestPresses[i].press);
        }
        for (const auto &[name, press] : presses) {
            std::string input;
            if (!inputOf(form, press, input)) {
                std::fprintf(stderr, "zorvel_fuzz_seeds: %s has no build button %.*s\n",
                             form.className.data(), static_cast<int>(press.button.size()),
                             press.button.data());
                written = false;
                continue;
            }
            written = write(folder / name, input) && written;
        }
    }
    return written ? 0 : 1;
}
