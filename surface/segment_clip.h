#pragma once

// Clipping a segment in pixel offsets to a rectangle, in double precision, before it reaches a
// raster: every surface that draws lines clips them alike.

namespace zorvel
{

// Cohen-Sutherland clipping of the segment (x0, y0)-(x1, y1) to [left, right] x [top, bottom];
// false when nothing of it is inside. An end moved onto an edge takes the edge's coordinate
// exactly, so a horizontal or vertical segment keeps its position however far beyond the window its
// ends lie.
bool clipSegment(double &x0, double &y0, double &x1, double &y1, double left, double top,
                 double right, double bottom);

} // namespace zorvel
