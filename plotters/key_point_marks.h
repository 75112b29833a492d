#pragma once

// «Отметить точки»: the key points a pupil looks for (the vertex, the zeros and the point on the
// y axis) marked on the picture that a press drew, each with a small dark square and its
// coordinates as the properties write them. The marks are operations on the surface like every
// other (lines in the fore colour and a label), drawn after the press's own, so that the screen,
// paper, every vector output and the trace show the same marks; a picture without them is
// exactly the press's.

#include "plotters/press.h"
#include "surface/plot_surface.h"

namespace zorvel
{

// Marks the report's key points that lie in its coordinate window, sized for the drawing area of
// `form`'s surface; nothing where the press drew no curve.
void markKeyPoints(PlotSurface &surface, const PressReport &report, const PlotterForm &form);

} // namespace zorvel
