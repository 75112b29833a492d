#pragma once

// Outside text (a file name, an option, a window name from the command line or a worksheet line)
// as it may stand in a one-line message.

#include <string>
#include <string_view>

namespace zorvel
{

// Control characters (C0, DEL and the C1 controls in UTF-8) become '?', one for each, so that what
// is echoed cannot drive the terminal it is read on. Every other byte stays as it is.
std::string printableName(std::string_view name);

} // namespace zorvel
