#pragma once

// The user's number conventions as plain data, so that the core never asks the system: the
// decimal separator and the digit-group separator, each a UTF-8 text (a Russian locale groups
// with a no-break space).

#include <string>

namespace zorvel
{

struct LocaleFacts {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
};

inline LocaleFacts commaLocale()
{
    return {",", "\u00a0"};
}

// The C locale's: a point, and a comma between digit groups.
inline LocaleFacts pointLocale()
{
    return {".", ","};
}

} // namespace zorvel
