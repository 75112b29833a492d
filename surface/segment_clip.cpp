/*
 * Cuts a segment to a rectangle in place, moving one outside end at a time onto an edge line until
 * both are inside or lie beyond the same edge.
 */
#include "surface/segment_clip.h"

namespace zorvel
{

bool clipSegment(double &x0, double &y0, double &x1, double &y1, double left, double top,
                 double right, double bottom)
{
    enum : unsigned { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

    // A point on an edge counts as inside, and so does NaN, which fails both comparisons.
    const auto outcode = [&](double x, double y) {
        unsigned code = 0;
        code |= x < left ? kLeft : (x > right ? kRight : 0u);
        code |= y < top ? kTop : (y > bottom ? kBottom : 0u);
        return code;
    };
    unsigned code0 = outcode(x0, y0);
    unsigned code1 = outcode(x1, y1);
    // Each pass puts one end on one edge; four passes per end suffice.
    for (int pass = 0; pass < 8; ++pass) {
        if ((code0 | code1) == 0) {
            return true;
        }
        if ((code0 & code1) != 0) {
            return false;
        }
        const unsigned code = code0 != 0 ? code0 : code1;
        double x = 0.0;
        double y = 0.0;
        // A side bit shared by both ends has already returned, so x1 - x0 is not zero: with left
        // -2, (-10, 0)-(10, 10) gives y = 10 * (8 / 20) = 4.
        if ((code & (kLeft | kRight)) != 0) {
            x = (code & kLeft) != 0 ? left : right;
            y = y0 + (y1 - y0) * ((x - x0) / (x1 - x0));
        } else {
            y = (code & kTop) != 0 ? top : bottom;
            x = x0 + (x1 - x0) * ((y - y0) / (y1 - y0));
        }
        if (code == code0) {
            x0 = x;
            y0 = y;
            code0 = outcode(x0, y0);
        } else {
            x1 = x;
            y1 = y;
            code1 = outcode(x1, y1);
        }
    }
    // Tests the last pass's move; on false the ends may have been changed.
    return (code0 | code1) == 0;
}

} // namespace zorvel
