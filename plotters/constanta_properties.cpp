#include "plotters/constanta.h"
#include "plotters/properties/school_writing.h"

namespace zorvel
{

std::optional<FunctionProperties> constantaProperties(int, std::span<const float> values,
                                                      const LocaleFacts &locale, KeySpan)
{
    FunctionProperties properties;
    constantFunction(properties, NumberWriter(locale), exactOf(values[0]), values[0]);
    orderKeyPoints(properties);
    return properties;
}

} // namespace zorvel
