/*
 * Supplies two callbacks of the constant's form: the properties of y = b, written for the locale,
 * and the line's height, which ignores x.
 */
#include "plotters/constanta.h"
#include "plotters/properties/school_writing.h"

namespace zorvel
{

std::optional<FunctionProperties> constantaProperties(int, std::span<const float> values,
                                                      const LocaleFacts &locale, KeySpan)
{
    FunctionProperties properties;
    constantFunction(properties, NumberWriter(locale), exactOf(values[0]), values[0]);
    // Comes last, once constantFunction has filled the properties.
    orderKeyPoints(properties);
    return properties;
}

std::optional<double> constantaCurveValue(int, std::span<const float> values, double)
{
    // The curve run's ordinate, b widened from single precision.
    return finiteValue(static_cast<double>(values[0]));
}

} // namespace zorvel
