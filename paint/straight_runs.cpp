#include "paint/straight_runs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zorvel
{

// A run grows while the direction to its next point stays inside the cone that every point of the
// run allows (the angles within which a segment from the run's start passes within the tolerance
// of that point) and the run keeps moving away from its start.
QPolygonF straightRuns(const QPolygonF &points)
{
    if (points.size() < 3) {
        return points;
    }
    QPolygonF kept;
    kept.reserve(points.size() / 4 + 2);
    kept << points.front();
    QPointF start = points.front();
    QPointF previous = start;
    QPointF reference;
    bool haveReference = false;
    double low = 0;
    double high = 0;
    double farthest = 0;
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF point = points[i];
        for (int attempt = 0; attempt < 2; ++attempt) {
            const QPointF way = point - start;
            const double distance = std::hypot(way.x(), way.y());
            if (distance <= kStraightRunPixels) {
                break;
            }
            if (!haveReference) {
                reference = way / distance;
                haveReference = true;
                low = -std::numbers::pi;
                high = std::numbers::pi;
            }
            const double angle = std::atan2(reference.x() * way.y() - reference.y() * way.x(),
                                            reference.x() * way.x() + reference.y() * way.y());
            if (attempt == 0 && (angle < low || angle > high || distance < farthest)) {
                // The run ends at the point before: a new one starts there.
                kept << previous;
                start = previous;
                haveReference = false;
                farthest = 0;
                continue;
            }
            const double half = std::asin(std::min(1.0, kStraightRunPixels / distance));
            low = std::max(low, angle - half);
            high = std::min(high, angle + half);
            farthest = std::max(farthest, distance);
            break;
        }
        previous = point;
    }
    if (kept.back() != points.back()) {
        kept << points.back();
    }
    return kept;
}

} // namespace zorvel
