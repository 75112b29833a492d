#pragma once

// The size a window is shown at, for a class's projector or a pupil who needs it large: a whole
// window (its form, its texts, its picture and its menu) at one of a few steps from 1 × to 3 ×,
// changed by Ctrl+«+», Ctrl+«−» and Ctrl+0 in the window. The last size chosen is the session's:
// a window opened later opens at it; the command line may set the first one.

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>

class QWidget;

namespace zorvel
{

// Every step, smallest first. At a whole step the picture has that many pixels a pixel, as the
// render tool's --scale draws it.
inline constexpr double kZoomSteps[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

// The step the text names ("2", "1.5", "1,5"), if it names one.
std::optional<double> zoomStepOf(std::string_view text);

double sessionZoom();
void setSessionZoom(double zoom);

// A length in pixels at the zoom, rounded to the nearest pixel; a whole step keeps it exact.
int zoomedPixels(int pixels, double zoom);

// A rectangle of the form at the zoom: each edge rounded on its own, so that controls that meet
// at 1 × still meet, and the form keeps its proportions.
QRect zoomedRect(const QRect &pixels, double zoom);

// The zoom a window is shown at, kept on the window for what draws inside it (the focus mark);
// a widget in a window never marked is at 1 ×.
void markZoom(QWidget &window, double zoom);
double zoomOf(const QWidget *widget);

// Whether a window whose client area has `clientPixels` fits the free area of its screen (less
// the panels), with the frame a window manager puts around it.
bool fitsScreen(const QWidget &window, QSize clientPixels);

// A window's size `wanted`, made no larger than the free area of its screen less room for a frame:
// for a window that scrolls what it shows.
QSize boundedByScreen(const QWidget &window, QSize wanted);

// The largest step, `wanted` or smaller, at which a window of `pixelsAtOne` at 1 × fits its
// screen; 1 × where none does.
double fittingZoom(const QWidget &window, QSize pixelsAtOne, double wanted);

// The keys of the window's zoom, a step from the one marked on it, for a window whose client area
// has `pixelsAtOne` at 1 ×: `apply` is called with the new step, which is then the session's, and
// `tell` with a short sentence that says it («Размер окна: 1,5 ×.»). A step past the last one, or
// one at which the window would not fit its screen, is refused: `tell` says why, and nothing else
// changes.
void addZoomKeys(QWidget &window, QSize pixelsAtOne, std::function<void(double)> apply,
                 std::function<void(const QString &)> tell);

} // namespace zorvel
