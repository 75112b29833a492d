#include "tools/render/render_options.h"

namespace zorvel
{

ParsedOptions parseRenderOptions(const std::vector<std::string> &arguments)
{
    RenderOptions options;
    bool haveWindow = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &option = arguments[i];
        if (option == "--trace") {
            options.trace = true;
            continue;
        }
        std::string *target = nullptr;
        if (option == "--window") {
            target = &options.window;
            haveWindow = true;
        } else if (option == "--button") {
            target = &options.button;
        } else if (option == "--text1") {
            target = &options.texts[0];
        } else if (option == "--text2") {
            target = &options.texts[1];
        } else if (option == "--text3") {
            target = &options.texts[2];
        } else if (option == "--locale") {
            options.locale.emplace();
            target = &*options.locale;
        } else if (option == "--png") {
            options.pngPath.emplace();
            target = &*options.pngPath;
        } else {
            return {std::nullopt, "zorvel-render: unknown option " + option};
        }
        if (i + 1 >= arguments.size()) {
            return {std::nullopt, "zorvel-render: " + option + " needs a value"};
        }
        *target = arguments[++i];
    }
    if (!haveWindow) {
        return {std::nullopt, "zorvel-render: --window NAME is required"};
    }
    return {options, {}};
}

} // namespace zorvel
