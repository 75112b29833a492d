#include "plotters/kvadrat/vertex.h"

#include <cassert>
#include <cmath>

namespace zorvel
{

Vertex vertexOf(float a, float b, float c)
{
    const double aDouble = a;
    const double bDouble = b;
    const double cDouble = c;
    const float xv = static_cast<float>(-bDouble / (aDouble + aDouble));
    // The square of the stored xv: the correctly rounded product, never a library power, whose
    // last bit may differ between builds.
    const double s = static_cast<double>(xv) * static_cast<double>(xv);
    const float yv =
        static_cast<float>(((s * aDouble) + (static_cast<double>(xv) * bDouble)) + cDouble);
    return {xv, yv};
}

std::int16_t nearest(double e)
{
    // The program never leaves the default rounding mode, under which nearbyint rounds halves to
    // the even neighbour.
    const double rounded = std::nearbyint(e);
    assert(rounded >= INT16_MIN && rounded <= INT16_MAX);
    return static_cast<std::int16_t>(rounded);
}

} // namespace zorvel
