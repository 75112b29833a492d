#pragma once

// The vertex of the parabola y = ax² + bx + c as the quadratic window computes it, and
// nearest(), which turns a double-precision expression of the vertex into a tick-run end.

#include <cstdint>

namespace zorvel
{

// Both coordinates as stored in the window's single-precision fields.
struct Vertex {
    float xv;
    float yv;
};

// xv <- -b / (a + a), formed in double precision and rounded to single precision when stored;
// yv <- ((s·a) + (xv·b)) + c, s the square of the stored xv, all in double precision in this
// grouping and rounded to single precision when stored. For a = 0 the quotient has no value: the
// window refuses a = 0 before it asks for the vertex. A coordinate beyond the single-precision
// range comes out infinite.
Vertex vertexOf(float a, float b, float c);

// The 16-bit integer nearest to e, a value exactly halfway between two integers going to the even
// one: nearest(-20.5) = -20, nearest(4.5) = 4. e is the double-precision expression itself, never
// first rounded to single precision. The tables only ask for values within -26 ... 26.
std::int16_t nearest(double e);

} // namespace zorvel
