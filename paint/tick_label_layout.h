#pragma once

// Where the tick labels of a picture on paper stand, and which of them are shown, so that a
// pupil reads an even scale that nothing crosses: along each axis the labels shown are those of
// every 1st, 2nd, 5th or 10th mark counted from 0 (the first of these steps whose labels stand
// apart), the same step across the axis and so symmetric about 0; each label is centred on its
// mark and moved off its axis and mark, and a label that would cross a line of the picture or
// leave the drawing area is not shown. Pure geometry, in pixels of the drawing area.

#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <optional>
#include <span>
#include <vector>

namespace zorvel
{

enum class LabelAxis { X, Y };

struct TickLabelPlace {
    LabelAxis axis;
    double value; // the mark's coordinate along its axis, in user units
    QPointF mark; // the middle of its mark, in pixels
    QRectF box;   // the label's ink with room around it, where the press printed it
    int markLine; // the index of its mark among the lines, -1 where it has none
};

struct PictureLines {
    std::vector<QLineF> lines; // axes and marks, in pixels
    double halfWidth;          // half a line's width, in pixels
};

// For each label, how far its box is moved from where the press printed it; nothing where the
// label is not shown. `area` is the drawing area, `gap` the least room between a label and a line.
std::vector<std::optional<QPointF>> layOutTickLabels(std::span<const TickLabelPlace> labels,
                                                     const PictureLines &lines, const QRectF &area,
                                                     double gap);

// The label steps tried, in marks counted from 0, smallest first.
inline constexpr int kLabelSteps[] = {1, 2, 5, 10};

} // namespace zorvel
