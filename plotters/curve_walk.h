#pragma once

// The point that walks the curve of a press: for a pixel column of the drawing area, or a step
// from a point (a column, a unit of x, the view's edges, the key points), the point of the curve
// there with its coordinates by the window's own formula (PlotterForm::curveValueOf), whether the
// function has a value there and whether it lies in the view, and the words a front end shows in
// the picture («x = 1,5; y = 2,25») and announces («x равно 1,5; y равно 2,25», «вершина; …»).
// It reads the press's report and never touches its picture, trace or record.

#include "numbers/locale_facts.h"
#include "plotters/plotter_form.h"
#include "plotters/press.h"
#include "plotters/properties/function_properties.h"

#include <optional>
#include <string>
#include <vector>

namespace zorvel
{

enum class WalkStep {
    ColumnLeft, // one pixel column
    ColumnRight,
    UnitLeft, // one unit of x
    UnitRight,
    LeftEdge, // the view's edges
    RightEdge,
    PreviousKeyPoint, // the key points of the press's properties that lie in the view
    NextKeyPoint,
};

struct WalkPoint {
    // The pixel column of the drawing area the point stands in, 0 at the left edge.
    int column = 0;
    double x = 0.0;
    // The function's value at x; nothing where it has none.
    std::optional<double> y;
    // y lies in the view's y range, both edges included (false where there is no y).
    bool inView = false;
    // The key point the walk stopped at, if any.
    std::optional<KeyPointKind> keyPoint;
    // The small label in the picture («x = 1,5; y = 2,25») and the sentence announced
    // («x равно 1,5; y равно 2,25»), in the session's decimal separator.
    std::string label;
    std::string spoken;
};

class CurveWalk
{
public:
    // The curve of `form`'s button `buttonIndex` for `values`, shown in `view` across a drawing
    // area `widthPixels` wide (at least 1), with the key points it stops at (those outside the
    // view are left out).
    CurveWalk(const PlotterForm &form, int buttonIndex, std::vector<float> values,
              const LocaleFacts &locale, CoordinateWindow view, int widthPixels,
              const std::vector<KeyPoint> &keyPoints);

    int columns() const { return m_width; }

    // The point of a column (clamped to the drawing area): the key point that lies in it, if one
    // does, else the point whose x is the shortest decimal in the column (the nearest to its
    // middle among the shortest), so that a pupil reads «x = 1,5» rather than «x = 1,4893617».
    WalkPoint atColumn(int column) const;

    // The point a step leads to from `from`; nothing where the step has nowhere to go (the edge
    // of the view, no further key point).
    std::optional<WalkPoint> step(const WalkPoint &from, WalkStep step) const;

    // The function's value at x, and whether a value lies in the view's y range.
    std::optional<double> valueAt(double x) const;

    bool inView(double y) const { return y >= m_yBottom && y <= m_yTop; }

    // The column x falls in, as the surfaces map it; clamped to the drawing area.
    int columnOf(double x) const;

    const std::vector<KeyPoint> &keyPoints() const { return m_keyPoints; }

    // The view: x at the left and right edges, y at the bottom and top.
    double left() const { return m_left; }

    double right() const { return m_right; }

    double bottom() const { return m_yBottom; }

    double top() const { return m_yTop; }

private:
    // The point at `x` written `xText` ("1,5", "≈ 2,54", "π/2"), with the key point's own texts
    // where it is one.
    WalkPoint pointAt(double x, const std::string &xText, const KeyPoint *key) const;
    const KeyPoint *keyPointInColumn(int column) const;

    const PlotterForm *m_form;
    int m_buttonIndex;
    std::vector<float> m_values;
    LocaleFacts m_locale;
    double m_left;
    double m_right;
    double m_yBottom;
    double m_yTop;
    int m_width;
    std::vector<KeyPoint> m_keyPoints;
};

// The walk of the curve a press drew: nothing where it drew none (a refusal, the axes alone).
std::optional<CurveWalk> curveWalkOf(const PlotterForm &form, int buttonIndex,
                                     const PressReport &report, const LocaleFacts &locale,
                                     int widthPixels);

} // namespace zorvel
