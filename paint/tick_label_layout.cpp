#include "paint/tick_label_layout.h"

#include "surface/segment_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zorvel
{

namespace
{

// Which ways a label may be moved off the lines it would cross: a label of the x axis down, one
// of the y axis to the right, the origin's 0 down and to the left.
enum class Away { Down, Right, DownLeft };

bool crosses(const QLineF &line, double halfWidth, const QRectF &box)
{
    double x0 = line.x1();
    double y0 = line.y1();
    double x1 = line.x2();
    double y1 = line.y2();
    return clipSegment(x0, y0, x1, y1, box.left() - halfWidth, box.top() - halfWidth,
                       box.right() + halfWidth, box.bottom() + halfWidth);
}

struct Placement {
    QPointF offset;
    bool inside = false;   // the box lies within the drawing area
    bool crossing = false; // a line still crosses it
};

class Layout
{
public:
    Layout(std::span<const TickLabelPlace> labels, const PictureLines &lines, const QRectF &area,
           double gap)
        : m_labels(labels), m_lines(lines), m_area(area), m_gap(gap)
    {
    }

    // The label moved by `offset`, then off every line it crosses. A label is never moved along
    // its axis to stay inside the area: one off its mark would make the scale uneven.
    Placement place(const TickLabelPlace &label, QPointF offset, Away away) const
    {
        QRectF box = label.box.translated(offset);
        const double clear = m_lines.halfWidth + m_gap;
        const double limitX = 1.5 * box.width();
        const double limitY = 1.5 * box.height();
        QPointF pushed;
        Placement result;
        for (int round = 0; round < 8; ++round) {
            const auto crossed =
                std::find_if(m_lines.lines.begin(), m_lines.lines.end(), [&](const QLineF &line) {
                    return crosses(line, m_lines.halfWidth, box);
                });
            if (crossed == m_lines.lines.end()) {
                break;
            }
            // The least move that clears the line, of the moves the label may make.
            const double down = std::max(crossed->y1(), crossed->y2()) + clear - box.top();
            const double right = std::max(crossed->x1(), crossed->x2()) + clear - box.left();
            const double left = box.right() - (std::min(crossed->x1(), crossed->x2()) - clear);
            if (away == Away::Down || (away == Away::DownLeft && down <= left)) {
                pushed.ry() += down;
            } else if (away == Away::Right) {
                pushed.rx() += right;
            } else {
                pushed.rx() -= left;
            }
            box = label.box.translated(offset + pushed);
            if (std::abs(pushed.x()) > limitX || std::abs(pushed.y()) > limitY) {
                break;
            }
        }
        result.offset = offset + pushed;
        result.crossing =
            std::abs(pushed.x()) > limitX || std::abs(pushed.y()) > limitY ||
            std::any_of(m_lines.lines.begin(), m_lines.lines.end(),
                        [&](const QLineF &line) { return crosses(line, m_lines.halfWidth, box); });
        result.inside = m_area.contains(box);
        return result;
    }

    // The label centred on its mark along its axis, then moved off its lines.
    Placement centred(const TickLabelPlace &label) const
    {
        const QPointF centre = label.box.center();
        const QPointF offset = label.axis == LabelAxis::X ? QPointF(label.mark.x() - centre.x(), 0)
                                                          : QPointF(0, label.mark.y() - centre.y());
        return place(label, offset, label.axis == LabelAxis::X ? Away::Down : Away::Right);
    }

    // The origin's 0 below the x axis and left of the y axis, or else where the press put it.
    std::optional<Placement> origin(const TickLabelPlace &label) const
    {
        const double clear = m_lines.halfWidth + m_gap;
        const QPointF lowerLeft(label.mark.x() - clear - label.box.right(),
                                label.mark.y() + clear - label.box.top());
        for (const Placement &placement :
             {place(label, lowerLeft, Away::DownLeft),
              place(label, QPointF(), label.axis == LabelAxis::X ? Away::Down : Away::Right)}) {
            if (placement.inside && !placement.crossing && isClear(label, placement)) {
                return placement;
            }
        }
        return std::nullopt;
    }

    bool isClear(const TickLabelPlace &label, const Placement &placement) const
    {
        const QRectF box = label.box.translated(placement.offset);
        return std::none_of(m_placed.begin(), m_placed.end(),
                            [&](const QRectF &other) { return other.intersects(box); });
    }

    void show(std::size_t index, const Placement &placement)
    {
        m_result[index] = placement.offset;
        m_placed.push_back(m_labels[index].box.translated(placement.offset));
    }

    std::vector<std::optional<QPointF>> run()
    {
        m_result.assign(m_labels.size(), std::nullopt);
        std::vector<std::size_t> extras;
        for (const LabelAxis axis : {LabelAxis::X, LabelAxis::Y}) {
            layOutAxis(axis, extras);
        }
        for (const std::size_t i : extras) {
            const TickLabelPlace &label = m_labels[i];
            std::optional<Placement> placement;
            if (label.value == 0) {
                placement = origin(label);
            } else {
                const Placement pressed =
                    place(label, QPointF(), label.axis == LabelAxis::X ? Away::Down : Away::Right);
                if (pressed.inside && !pressed.crossing && isClear(label, pressed)) {
                    placement = pressed;
                }
            }
            if (placement) {
                show(i, *placement);
            }
        }
        return m_result;
    }

private:
    // The labels of one axis on the run of marks through 0 at their common spacing: the first
    // step whose labels all stand apart (from each other and from those already shown), those
    // that would leave the drawing area left out. The origin's label, labels off the run and the
    // only label of an axis go to `extras`, placed afterwards wherever they are clear.
    void layOutAxis(LabelAxis axis, std::vector<std::size_t> &extras)
    {
        std::vector<std::size_t> members;
        for (std::size_t i = 0; i < m_labels.size(); ++i) {
            if (m_labels[i].axis == axis) {
                members.push_back(i);
            }
        }
        double spacing = 0;
        for (const std::size_t i : members) {
            for (const std::size_t j : members) {
                const double apart = std::abs(m_labels[i].value - m_labels[j].value);
                if (apart > 0 && (spacing == 0 || apart < spacing)) {
                    spacing = apart;
                }
            }
        }

        struct Member {
            std::size_t index;
            long count; // marks from 0
            Placement placement;
        };

        std::vector<Member> run;
        for (const std::size_t i : members) {
            const double value = m_labels[i].value;
            const double marks = spacing > 0 ? value / spacing : 0;
            const double whole = std::round(marks);
            if (spacing == 0 || value == 0 || std::abs(marks - whole) > 1e-3) {
                extras.push_back(i);
            } else {
                run.push_back(Member{i, static_cast<long>(whole), centred(m_labels[i])});
            }
        }
        if (run.empty()) {
            return;
        }
        for (const int step : kLabelSteps) {
            std::vector<const Member *> shown;
            bool fits = true;
            for (const Member &member : run) {
                // A line crossing a label refuses the step; a label beyond the area's edge (at
                // an end of its axis) is only left out.
                if (member.count % step != 0) {
                    continue;
                }
                if (!member.placement.crossing && !member.placement.inside) {
                    continue;
                }
                const QRectF box = m_labels[member.index].box.translated(member.placement.offset);
                fits = !member.placement.crossing &&
                       std::none_of(m_placed.begin(), m_placed.end(),
                                    [&](const QRectF &other) { return other.intersects(box); }) &&
                       std::none_of(shown.begin(), shown.end(), [&](const Member *other) {
                           return m_labels[other->index]
                               .box.translated(other->placement.offset)
                               .intersects(box);
                       });
                if (!fits) {
                    break;
                }
                shown.push_back(&member);
            }
            if (fits) {
                for (const Member *member : shown) {
                    show(member->index, member->placement);
                }
                return;
            }
        }
        // Not even every tenth label fits (a picture a few millimetres wide): the tenths that
        // stand clear, in order from 0 outwards.
        std::vector<const Member *> byDistance;
        for (const Member &member : run) {
            if (member.count % kLabelSteps[std::size(kLabelSteps) - 1] == 0) {
                byDistance.push_back(&member);
            }
        }
        std::stable_sort(byDistance.begin(), byDistance.end(),
                         [](const Member *a, const Member *b) {
                             return std::labs(a->count) < std::labs(b->count);
                         });
        for (const Member *member : byDistance) {
            if (member->placement.inside && !member->placement.crossing &&
                isClear(m_labels[member->index], member->placement)) {
                show(member->index, member->placement);
            }
        }
    }

    std::span<const TickLabelPlace> m_labels;
    const PictureLines &m_lines;
    QRectF m_area;
    double m_gap;
    std::vector<QRectF> m_placed;
    std::vector<std::optional<QPointF>> m_result;
};

} // namespace

std::vector<std::optional<QPointF>> layOutTickLabels(std::span<const TickLabelPlace> labels,
                                                     const PictureLines &lines, const QRectF &area,
                                                     double gap)
{
    return Layout(labels, lines, area, gap).run();
}

} // namespace zorvel
