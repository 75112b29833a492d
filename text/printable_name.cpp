#include "text/printable_name.h"

namespace zorvel
{

std::string printableName(std::string_view name)
{
    std::string printable;
    printable.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // The C1 controls U+0080 to U+009F, written in UTF-8 as C2 80 to C2 9F: a terminal reads
        // U+009B as the start of a control sequence, as it reads ESC [.
        const bool c1 = byte == 0xC2 && i + 1 < name.size() &&
                        static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (c1) {
            ++i;
        }
        printable += byte < 0x20 || byte == 0x7F || c1 ? '?' : name[i];
    }
    return printable;
}

} // namespace zorvel
