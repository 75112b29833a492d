/*
 * Trims a value's tick label at both ends, so a minus stays and the blank sign column of a
 * positive value goes.
 */
#include "plotters/written_number.h"

#include "surface/label_text.h"

namespace zorvel
{

std::string writtenNumber(float value, const LocaleFacts &locale)
{
    std::string text = labelOf(value, locale.decimalSeparator);
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // namespace zorvel
