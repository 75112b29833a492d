/*
 * Lets a reader walk along the plotted curve point by point, each point with a text to show and
 * one to speak. curveWalkOf builds the walk from a press that drew something; atColumn and step
 * then choose an x and its wording, and pointAt works out the value and both texts. The walk keeps
 * no current position: the caller passes the last point back to step. Key points take precedence
 * over plain abscissas, so their own texts are used where one is met.
 */
#include "plotters/curve_walk.h"

#include "plotters/properties/exact_number.h"
#include "plotters/school_notation.h"
#include "plotters/written_number.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace zorvel
{
namespace
{

// The most decimal places an abscissa of a column is written with: three, since no window's
// columns are narrower than a hundredth of a unit by much.
constexpr int kMostPlaces = 3;

// Serves as a flag too: abscissaText puts it before a rounded number, and shownPart and spokenPart
// choose their wording by finding it.
constexpr std::string_view kApproximately = "≈ ";

// 10^places, for 0 <= places <= kMostPlaces.
double powerOfTen(int places)
{
    double scale = 1.0;
    for (int i = 0; i < places; ++i) {
        scale *= 10;
    }
    return scale;
}

// `x` in plain decimals rounded to `places` places (trailing zeros dropped), the minus a school
// writes and the locale's separator. Written from the whole number of the places' units, so that
// no C library's locale can change the separator.
std::string decimalWith(double x, int places, const std::string &separator)
{
    // With x = -0.05 and two places, units is 5, padded to "005" so that a digit stands before the
    // separator, and the result is "−0,05" where the separator is a comma.
    const long long units = std::llround(std::fabs(x) * powerOfTen(places));
    std::string digits = std::to_string(units);
    if (places > 0) {
        if (digits.size() <= static_cast<std::size_t>(places)) {
            digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
        }
        const std::size_t whole = digits.size() - static_cast<std::size_t>(places);
        std::string fraction = digits.substr(whole);
        // When the fraction is all zeros, find_last_not_of gives npos, and npos + 1 wraps to 0, so
        // the whole fraction goes and no separator is written.
        fraction.erase(fraction.find_last_not_of('0') + 1);
        digits = digits.substr(0, whole) + (fraction.empty() ? "" : separator + fraction);
    }
    // A negative x that rounds to zero gets no minus: -0.001 at two places is "0".
    const bool negative = x < 0 && units != 0;
    return (negative ? std::string(kMinus) : std::string()) + digits;
}

// `x` written exactly where a decimal of at most kMostPlaces places is that double, else
// "≈ " and its hundredths.
std::string abscissaText(double x, const NumberWriter &writer)
{
    // Below this bound x times 1000 stays under 10^15, which llround can return and a double holds
    // exactly. A NaN fails the test and goes to the approximate form.
    if (std::fabs(x) < 1e12) {
        for (int places = 0; places <= kMostPlaces; ++places) {
            const double scale = powerOfTen(places);
            // For 1.5, no places give 2, which differs; one place gives 15 / 10, the same double,
            // so "1,5" is exact.
            if (static_cast<double>(std::llround(x * scale)) / scale == x) {
                return decimalWith(x, places, writer.decimalSeparator());
            }
        }
    }
    return std::string(kApproximately) + writer.approximate(x);
}

bool startsApproximate(const std::string &text)
{
    return text.rfind(kApproximately, 0) == 0;
}

// "x = 1,5" or "x ≈ 2,54", and "x равно 1,5" or "x примерно равно 2,54".
std::string shownPart(std::string_view name, const std::string &text)
{
    return startsApproximate(text) ? std::string(name) + " " + text
                                   : std::string(name) + " = " + text;
}

std::string spokenPart(std::string_view name, const std::string &text)
{
    if (startsApproximate(text)) {
        return std::string(name) + " примерно равно " +
               NumberWriter::spoken(text.substr(kApproximately.size()));
    }
    return std::string(name) + " равно " + NumberWriter::spoken(text);
}

// The tolerance is 1e-9 up to |a| = 1 and grows with |a| beyond it, so an x reached by repeated
// steps still meets its key point despite rounding.
bool sameAbscissa(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}

} // namespace

// The form is kept by pointer and must outlive the walk. The views give y top first or bottom
// first, hence min and max. A width of at least 1 keeps the column divisions and the clamp in
// atColumn valid.
CurveWalk::CurveWalk(const PlotterForm &form, int buttonIndex, std::vector<float> values,
                     const LocaleFacts &locale, CoordinateWindow view, int widthPixels,
                     const std::vector<KeyPoint> &keyPoints)
    : m_form(&form), m_buttonIndex(buttonIndex), m_values(std::move(values)), m_locale(locale),
      m_left(view.x1), m_right(view.x2), m_yBottom(std::min(view.y1, view.y2)),
      m_yTop(std::max(view.y1, view.y2)), m_width(std::max(1, widthPixels))
{
    for (const KeyPoint &key : keyPoints) {
        if (key.x >= std::min(m_left, m_right) && key.x <= std::max(m_left, m_right)) {
            m_keyPoints.push_back(key);
        }
    }
    // The key point steps and keyPointInColumn rely on this order; points with equal x stay in the
    // order given.
    std::stable_sort(m_keyPoints.begin(), m_keyPoints.end(),
                     [](const KeyPoint &a, const KeyPoint &b) { return a.x < b.x; });
}

std::optional<double> CurveWalk::valueAt(double x) const
{
    return m_form->curveValueOf(m_buttonIndex, m_values, x);
}

int CurveWalk::columnOf(double x) const
{
    const double offset = (x - m_left) * m_width / (m_right - m_left);
    // Written as a negation so that a NaN, as from a view of no width, also gives column 0 and is
    // never cast to int.
    if (!(offset >= 0.0)) {
        return 0;
    }
    // The right edge maps to offset m_width, one past the last column, and is counted in the last.
    return offset >= m_width ? m_width - 1 : static_cast<int>(offset);
}

// Where several key points share a column, the one with the smallest x is returned; later ones are
// still met by NextKeyPoint.
const KeyPoint *CurveWalk::keyPointInColumn(int column) const
{
    for (const KeyPoint &key : m_keyPoints) {
        if (columnOf(key.x) == column) {
            return &key;
        }
    }
    return nullptr;
}

WalkPoint CurveWalk::pointAt(double x, const std::string &xText, const KeyPoint *key) const
{
    const NumberWriter writer(m_locale);
    WalkPoint point;
    point.column = columnOf(x);
    point.x = x;
    point.y = valueAt(x);
    point.inView = point.y && inView(*point.y);
    std::string spokenStart;
    if (key != nullptr) {
        point.keyPoint = key->kind;
        spokenStart = keyPointWord(key->kind) + "; ";
    }
    const std::string xShown = shownPart("x", xText);
    const std::string xSpoken = spokenPart("x", xText);
    if (!point.y) {
        point.label = xShown + "; функция не определена";
        point.spoken = spokenStart + xSpoken + "; функция не определена";
        return point;
    }
    // A key point brings its own y text; at other points the value is approximated.
    const std::string yText = key != nullptr ? key->yText : writer.approximate(*point.y);
    point.label = xShown + "; " + shownPart("y", yText);
    point.spoken = spokenStart + xSpoken + "; " + spokenPart("y", yText);
    if (!point.inView) {
        point.label += " (за пределами рисунка)";
        point.spoken += "; за пределами рисунка";
    }
    return point;
}

WalkPoint CurveWalk::atColumn(int column) const
{
    column = std::clamp(column, 0, m_width - 1);
    // A key point stands for its whole column, so a walk by columns cannot pass over it.
    if (const KeyPoint *key = keyPointInColumn(column)) {
        return pointAt(key->x, key->xText, key);
    }
    const NumberWriter writer(m_locale);
    const double span = m_right - m_left;
    const double from = m_left + span * column / m_width;
    const double to = m_left + span * (column + 1) / m_width;
    const double middle = (from + to) / 2;
    // The shortest decimal in [from, to), the column's span as the surfaces map it.
    double scale = 1.0;
    // For a view from -13 to 13 in 100 columns, column 51 spans [0.26, 0.52). No whole number
    // fits; in tenths first is 3 and last is 5, the middle 3.9 rounds to 4, and x is 0.4.
    for (int places = 0; places <= kMostPlaces; ++places, scale *= 10) {
        const double first = std::ceil(from * scale);
        const double last = std::ceil(to * scale) - 1;
        if (first > last) {
            continue;
        }
        const double nearest = std::clamp(std::round(middle * scale), first, last);
        const double x = nearest / scale;
        // Dividing by scale can round x out of the column, so it is tested again.
        if (x >= from && x < to) {
            WalkPoint point =
                pointAt(x, decimalWith(x, places, writer.decimalSeparator()), nullptr);
            // The column asked for, whatever the last bit of the mapping back says: a step from
            // it goes on to the next column, never back to this one.
            point.column = column;
            return point;
        }
    }
    // No decimal of up to three places fits the column, so its middle is taken.
    WalkPoint point = pointAt(middle, abscissaText(middle, writer), nullptr);
    point.column = column;
    return point;
}

// Gives nothing where the step would leave the view or no key point lies that way, so the caller
// can stay where it is.
std::optional<WalkPoint> CurveWalk::step(const WalkPoint &from, WalkStep step) const
{
    const NumberWriter writer(m_locale);
    switch (step) {
    case WalkStep::ColumnLeft:
    case WalkStep::ColumnRight: {
        const int column = from.column + (step == WalkStep::ColumnLeft ? -1 : 1);
        if (column < 0 || column >= m_width) {
            return std::nullopt;
        }
        return atColumn(column);
    }
    case WalkStep::UnitLeft:
    case WalkStep::UnitRight: {
        // Keeps the fraction: 0.4 goes to 1.4. A step past an edge is refused, not shortened to
        // end there.
        const double x = from.x + (step == WalkStep::UnitLeft ? -1.0 : 1.0);
        if (x < std::min(m_left, m_right) || x > std::max(m_left, m_right)) {
            return std::nullopt;
        }
        // The key point's own x and texts replace the computed ones, so rounding does not show.
        for (const KeyPoint &key : m_keyPoints) {
            if (sameAbscissa(key.x, x)) {
                return pointAt(key.x, key.xText, &key);
            }
        }
        return pointAt(x, abscissaText(x, writer), nullptr);
    }
    case WalkStep::LeftEdge:
    case WalkStep::RightEdge: {
        // The edge itself, as the coordinate window names it («−13», «3,14»).
        const double x = step == WalkStep::LeftEdge ? m_left : m_right;
        for (const KeyPoint &key : m_keyPoints) {
            if (sameAbscissa(key.x, x)) {
                return pointAt(key.x, key.xText, &key);
            }
        }
        // Only the text is made from x in single precision; the point keeps x itself.
        return pointAt(x, signedNumber(static_cast<float>(x), m_locale), nullptr);
    }
    case WalkStep::PreviousKeyPoint:
        for (auto key = m_keyPoints.rbegin(); key != m_keyPoints.rend(); ++key) {
            // The sameAbscissa test keeps the step from returning the key point it starts on when
            // the two x differ by rounding.
            if (key->x < from.x && !sameAbscissa(key->x, from.x)) {
                return pointAt(key->x, key->xText, &*key);
            }
        }
        return std::nullopt;
    case WalkStep::NextKeyPoint:
        for (const KeyPoint &key : m_keyPoints) {
            if (key.x > from.x && !sameAbscissa(key.x, from.x)) {
                return pointAt(key.x, key.xText, &key);
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<CurveWalk> curveWalkOf(const PlotterForm &form, int buttonIndex,
                                     const PressReport &report, const LocaleFacts &locale,
                                     int widthPixels)
{
    // The value count must match the fields, since curve callbacks read values by position, as
    // constantaCurveValue does with values[0].
    if (report.points <= 0 || !report.coordinates || report.values.size() != form.fields.size()) {
        return std::nullopt;
    }
    // A local is enough, since the constructor copies the key points it keeps.
    const std::vector<KeyPoint> none;
    return CurveWalk(form, buttonIndex, report.values, locale, *report.coordinates, widthPixels,
                     report.properties ? report.properties->keyPoints : none);
}

} // namespace zorvel
