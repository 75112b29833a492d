#pragma once

// A curve's stroke on paper with its straight runs drawn as single segments: every point left out
// lies within kStraightRunPixels of the segment drawn in its place, so that the line drawn moves
// by less than that anywhere, and a PDF or SVG file holds a few points where the curve run set
// hundreds.

#include <QPolygonF>

namespace zorvel
{

// In pixels of the drawing area: a fiftieth of a screen pixel, far below what any printer shows.
inline constexpr double kStraightRunPixels = 0.02;

// The stroke through `points`, its first and last point kept.
QPolygonF straightRuns(const QPolygonF &points);

} // namespace zorvel
