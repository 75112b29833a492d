#pragma once

// The texts that Print writes for tick labels. Every label has a sign column (a minus sign, or one
// blank for a value that is not negative) and one trailing blank, so that the digits of positive
// and negative labels start at the same distance from the point. Fractional labels use the
// locale's decimal separator and never a digit-group separator.

#include <cstdint>
#include <string>
#include <string_view>

namespace zorvel
{

// " 7 ", "-13 ", " 0 ".
std::string labelOf(std::int16_t value);

// A whole value is written like an integer; any other in plain decimal notation with at most 7
// significant digits and no trailing zeros: "-1,57 " with the separator ",".
std::string labelOf(float value, std::string_view decimalSeparator);

// As the single-precision label, with at most 15 significant digits: " 3276800000 ", " 7,59375 ".
std::string labelOf(double value, std::string_view decimalSeparator);

} // namespace zorvel
