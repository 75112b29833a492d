// The tick labels of the windows' pictures as the image surface sets them in the program's label
// face: no two labels touch, neighbours on a row (the x axis's "-13 -12 -11") stand clearly
// apart, and a label printed inside the drawing area loses nothing at its left edge, the minus of
// "-13" included. (Labels that the rules place on the right or bottom edge are cut there by
// design, whatever the face.)

#include "numbers/locale_facts.h"
#include "paint/image_surface.h"
#include "plotters/plotter_form.h"
#include "plotters/press.h"
#include "plotters/registry.h"
#include "tests/support/core_print.h"
#include "tests/support/param_name.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel
{
namespace
{

struct Ink {
    QRect box;         // the pixels its glyphs cover, relative to the label's top-left corner
    int widestGap = 0; // the most blank columns between two of its glyphs ("-" and "1" of "-13")
};

struct PlacedLabel {
    std::string text;
    QPoint anchor; // the current point it was printed at, in pixels of the drawing area
    QRect ink;
    int widestGap;
};

// A label's ink: the label drawn alone, with the image surface's font and colours, into an image
// of its own. Every pixel that is not the back colour counts.
Ink inkOf(const QString &label, const QFont &font)
{
    const QFontMetrics metrics(font);
    const int margin = metrics.height();
    QImage scratch(metrics.horizontalAdvance(label) + 2 * margin, 3 * margin, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    {
        QPainter painter(&scratch);
        painter.setPen(Qt::black);
        painter.setFont(font);
        painter.drawText(QPointF(margin, margin + metrics.ascent()), label);
    }
    Ink ink;
    std::vector<bool> inkColumn(static_cast<std::size_t>(scratch.width()), false);
    for (int y = 0; y < scratch.height(); ++y) {
        for (int x = 0; x < scratch.width(); ++x) {
            if (scratch.pixel(x, y) != qRgb(255, 255, 255)) {
                ink.box |= QRect(x, y, 1, 1);
                inkColumn[static_cast<std::size_t>(x)] = true;
            }
        }
    }
    int run = 0;
    for (int x = ink.box.left(); x <= ink.box.right(); ++x) {
        run = inkColumn[static_cast<std::size_t>(x)] ? 0 : run + 1;
        ink.widestGap = std::max(ink.widestGap, run);
    }
    ink.box.translate(-margin, -margin);
    return ink;
}

// Passes every operation on to the image surface and notes where each label's ink falls: its
// top-left corner at the current point, as the image surface sets it.
class LabelPlaces final : public PlotSurface
{
public:
    explicit LabelPlaces(ImageSurface &target) : m_target(target) {}

    void Cls() override
    {
        m_target.Cls();
        m_x = 0.0f;
        m_y = 0.0f;
        m_labels.clear();
    }

    void Scale(float x1, float y1, float x2, float y2) override { m_target.Scale(x1, y1, x2, y2); }

    void Line(float x1, float y1, float x2, float y2) override
    {
        m_target.Line(x1, y1, x2, y2);
        m_x = x2;
        m_y = y2;
    }

    void PSet(float x, float y, ColourValue colour) override
    {
        m_target.PSet(x, y, colour);
        m_x = x;
        m_y = y;
    }

    void Print(std::string_view text) override
    {
        m_target.Print(text);
        const QString label = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const QPoint anchor(static_cast<int>(std::floor(m_target.xOffset(m_x))),
                            static_cast<int>(std::floor(m_target.yOffset(m_y))));
        const Ink ink = inkOf(label, m_font);
        m_labels.push_back({std::string(text), anchor, ink.box.translated(anchor), ink.widestGap});
    }

    const std::vector<PlacedLabel> &labels() const { return m_labels; }

private:
    ImageSurface &m_target;
    QFont m_font = defaultLabelFont();
    float m_x = 0.0f;
    float m_y = 0.0f;
    std::vector<PlacedLabel> m_labels;
};

// The blank columns between neighbouring labels on a row: more than the glyphs of one label leave
// between them, so that each label reads as a number of its own.
constexpr int kRowGap = 3;

bool apart(const QRect &a, const QRect &b)
{
    return a.right() + 1 < b.left() || b.right() + 1 < a.left() || a.bottom() + 1 < b.top() ||
           b.bottom() + 1 < a.top();
}

struct Picture {
    const char *name;
    WindowId window;
    std::vector<std::string> texts;
    int button = 0;
};

void PrintTo(const Picture &row, std::ostream *out)
{
    test::printRow(out, row.name, {"window", "texts", "button"}, row.window, row.texts, row.button);
}

using LabelLayout = ::testing::TestWithParam<Picture>;

TEST_P(LabelLayout, LabelsStandApartAndWhole)
{
    const Picture &picture = GetParam();
    const PlotterForm &form = formOf(picture.window);
    ImageSurface image(drawingWidthPixels(form), drawingHeightPixels(form), QColor(Qt::white),
                       QColor(Qt::black), defaultLabelFont());
    LabelPlaces places(image);
    const std::unique_ptr<PlotterRules> rules = makeRules(picture.window);
    press(*rules, picture.button, picture.texts, commaLocale(), places);

    const std::vector<PlacedLabel> &labels = places.labels();
    ASSERT_FALSE(labels.empty());
    const QRect area(0, 0, image.widthPixels(), image.heightPixels());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Labels on one row, such as the x axis's, are printed left to right.
        if (i + 1 < labels.size() && labels[i + 1].anchor.y() == labels[i].anchor.y()) {
            const int gap = labels[i + 1].ink.left() - labels[i].ink.right() - 1;
            EXPECT_GE(gap,
                      std::max({kRowGap, labels[i].widestGap + 1, labels[i + 1].widestGap + 1}))
                << '"' << labels[i].text << "\" and \"" << labels[i + 1].text << "\" run together";
        }
        if (area.contains(labels[i].anchor)) {
            EXPECT_GE(labels[i].ink.left(), 0)
                << '"' << labels[i].text << "\" at x " << labels[i].anchor.x()
                << " is cut at the left edge";
        }
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_TRUE(apart(labels[i].ink, labels[j].ink))
                << '"' << labels[i].text << "\" at x " << labels[i].ink.left() << ".."
                << labels[i].ink.right() << " touches \"" << labels[j].text << "\" at x "
                << labels[j].ink.left() << ".." << labels[j].ink.right();
        }
    }
}

// Each window's typical picture, as the user's guide shows it, and the other label layouts of
// the banded windows.
const Picture kPictures[] = {
    {"Constanta", WindowId::Constanta, {"7"}},
    {"ConstantaHigh", WindowId::Constanta, {"20"}},
    {"ConstantaLow", WindowId::Constanta, {"-20"}},
    {"Linia", WindowId::Linia, {"0,5", "3"}},
    {"LiniaHigh", WindowId::Linia, {"1", "30"}},
    {"LiniaLow", WindowId::Linia, {"1", "-30"}},
    {"Stepen", WindowId::Stepen, {"3"}},
    {"StepenNegative", WindowId::Stepen, {"-2"}},
    {"StepenFraction", WindowId::Stepen, {"0,5"}},
    {"Kvadrat", WindowId::Kvadrat, {"1", "-2", "-3"}},
    {"KvadratDown", WindowId::Kvadrat, {"-1", "4", "5"}},
    {"KvadratFar", WindowId::Kvadrat, {"1", "-20", "90"}},
    {"Pokazatel", WindowId::Pokazatel, {"2"}},
    {"PokazatelBelowOne", WindowId::Pokazatel, {"0.5"}},
    {"PokazatelSteep", WindowId::Pokazatel, {"80"}},
    {"Logarifm", WindowId::Logarifm, {"2"}},
    {"LogarifmBelowOne", WindowId::Logarifm, {"0.5"}},
    {"TrigonometrSine", WindowId::Trigonometr, {"1"}},
    {"TrigonometrCosine", WindowId::Trigonometr, {"2"}, 1},
    {"TrigonometrTangent", WindowId::Trigonometr, {"1"}, 2},
};

INSTANTIATE_TEST_SUITE_P(Pictures, LabelLayout, testing::ValuesIn(kPictures), test::RowName());

// The face itself: where PT Sans is installed (the package depends on it) the labels are set in
// it, whatever the desktop's default face or the font configuration's substitutes.
TEST(LabelFace, IsPtSans)
{
    EXPECT_EQ(QFontInfo(defaultLabelFont()).family().toStdString(), "PT Sans");
}

} // namespace
} // namespace zorvel

int main(int argc, char **argv)
{
    // The test lists its cases (at build time) and runs them without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
