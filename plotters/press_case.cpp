#include "plotters/press_case.h"

#include "plotters/kvadrat/case_chain.h"
#include "plotters/kvadrat/vertex.h"

#include <cmath>

namespace zorvel
{

namespace
{

// "-", "0" or "+".
char signOf(double value)
{
    return value < 0 ? '-' : value > 0 ? '+' : '0';
}

// "w" for a whole number, "f" for any other (and for a value that is not finite).
char wholeOf(double value)
{
    return std::isfinite(value) && value == std::floor(value) ? 'w' : 'f';
}

} // namespace

std::string pressCaseOf(WindowId window, int buttonIndex, std::span<const float> values)
{
    const std::size_t fields = formOf(window).fields.size();
    if (values.size() < fields) {
        return "unread";
    }
    std::string id = "b" + std::to_string(buttonIndex) + ' ';
    switch (window) {
    case WindowId::Kvadrat: {
        const float a = values[0];
        const float b = values[1];
        const float c = values[2];
        if (a == 0.0f) {
            return id + "a0";
        }
        const Vertex vertex = vertexOf(a, b, c);
        const cases::CaseRow *row = cases::firstHolding(a, vertex.xv, vertex.yv);
        const double discriminant =
            static_cast<double>(b) * b - 4.0 * static_cast<double>(a) * static_cast<double>(c);
        id += row != nullptr ? std::string(row->id) : std::string("none");
        id += ' ';
        id += signOf(a);
        id += signOf(discriminant);
        id += wholeOf(vertex.xv);
        id += wholeOf(vertex.yv);
        return id;
    }
    case WindowId::Linia: {
        const float k = values[0];
        const float b = values[1];
        id += signOf(k);
        id += signOf(b);
        id += wholeOf(b);
        id += k != 0.0f ? wholeOf(-static_cast<double>(b) / k) : 'n';
        return id;
    }
    case WindowId::Constanta:
    case WindowId::Trigonometr:
        id += signOf(values[0]);
        id += wholeOf(values[0]);
        return id;
    case WindowId::Stepen: {
        // The exponent's sign, and for a whole one its parity: they fix the shape of the curve.
        const float n = values[0];
        id += signOf(n);
        id += wholeOf(n);
        if (wholeOf(n) == 'w') {
            id += std::fmod(static_cast<double>(n), 2.0) == 0 ? 'e' : 'o';
        }
        return id;
    }
    case WindowId::Pokazatel:
    case WindowId::Logarifm: {
        // Below 0, between 0 and 1, 1 itself, above 1: a falling or a rising curve.
        const float a = values[0];
        id += a <= 0.0f ? (a == 0.0f ? "0" : "-") : a < 1.0f ? "<1" : a == 1.0f ? "1" : ">1";
        id += wholeOf(a);
        return id;
    }
    }
    return id;
}

} // namespace zorvel
