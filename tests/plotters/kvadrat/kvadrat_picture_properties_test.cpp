// What holds for every press of the quadratic window: it ends with a picture or a
// message, never neither; every picture is 26 × 26 units and prints the label 0 exactly once; and
// where an upward and a downward case both draw for the same vertex, they draw the same picture.

#include "numbers/locale_facts.h"
#include "numbers/messages.h"
#include "plotters/kvadrat/kvadrat.h"
#include "plotters/kvadrat/vertex.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

// Every operation of one press, in order, and the message it ended with.
class Recorder final : public PlotSurface
{
public:
    struct Op {
        char kind; // 'C'ls, 'S'cale, 'L'ine, 'P'Set, 'T'ext (Print)
        std::array<float, 4> numbers{};
        std::string text = {};
    };

    void Cls() override { ops.push_back({'C'}); }

    void Scale(float x1, float y1, float x2, float y2) override
    {
        ops.push_back({'S', {x1, y1, x2, y2}});
    }

    void Line(float x1, float y1, float x2, float y2) override
    {
        ops.push_back({'L', {x1, y1, x2, y2}});
    }

    void PSet(float x, float y, ColourValue) override { ops.push_back({'P', {x, y}}); }

    void Print(std::string_view text) override { ops.push_back({'T', {}, std::string(text)}); }

    std::vector<Op> ops;
};

struct Press {
    std::vector<Recorder::Op> ops;
    std::optional<Message> message;
};

Press pressOf(KvadratRules &rules, float a, float b, float c)
{
    Recorder recorder;
    const float values[] = {a, b, c};
    Press press;
    press.message = rules.plot(0, values, commaLocale(), recorder);
    press.ops = std::move(recorder.ops);
    return press;
}

// One picture: the operations from a Cls that is followed by Scale up to the next Cls or the end.
struct PictureSpan {
    std::size_t from;
    std::size_t to;
};

std::vector<PictureSpan> picturesOf(const Press &press)
{
    std::vector<PictureSpan> spans;
    for (std::size_t i = 0; i < press.ops.size(); ++i) {
        if (press.ops[i].kind == 'C' && i + 1 < press.ops.size() && press.ops[i + 1].kind == 'S') {
            std::size_t end = i + 1;
            while (end < press.ops.size() && press.ops[end].kind != 'C') {
                ++end;
            }
            spans.push_back({i, end});
        }
    }
    return spans;
}

// ---- Seeded random presses ---------------------------------------------------------------------

// The generator's raw output is fixed by the standard; the mapping to [0, 1) is written here so
// that the presses are the same with every standard library.
class SeededNumbers
{
public:
    explicit SeededNumbers(std::uint64_t seed) : m_engine(seed) {}

    double unit() { return static_cast<double>(m_engine() >> 11) * 0x1p-53; }

    double between(double low, double high) { return low + (high - low) * unit(); }

    double sign() { return unit() < 0.5 ? -1.0 : 1.0; }

    // ±10^e with e uniform in [low, high].
    double magnitude(double low, double high)
    {
        return sign() * std::pow(10.0, between(low, high));
    }

private:
    std::mt19937_64 m_engine;
};

enum class Outcome { Picture, MessageOverPicture, PictureThenCleared, Blank };

TEST(KvadratProperty, EveryPressEndsWithAPictureOrAMessageAndEveryPictureIsWellFormed)
{
    const std::set<std::string> known{
        messageText({MessageId::Q1}, commaLocale()),
        messageText({MessageId::Q2}, commaLocale()),
        messageText({MessageId::Q3}, commaLocale()),
        messageText({MessageId::Q4}, commaLocale()),
        messageText({MessageId::Q5}, commaLocale()),
        messageText({MessageId::Q6}, commaLocale()),
        messageText({MessageId::KvadratVertexOverflow}, commaLocale())};
    SeededNumbers numbers(20240917);
    KvadratRules rules;
    std::map<Outcome, int> outcomes;
    int overflows = 0;

    for (int n = 0; n < 4000; ++n) {
        float a = 0;
        float b = 0;
        float c = 0;
        if (n % 4 < 2) {
            // Aimed at a vertex near the bands, half of the time on a multiple of 0.5 (the edges).
            a = static_cast<float>(numbers.magnitude(-2, 2));
            double xv = numbers.between(-40, 40);
            double yv = numbers.between(-60, 60);
            if (numbers.unit() < 0.5) {
                xv = std::round(xv * 2) / 2;
                yv = std::round(yv * 2) / 2;
            }
            b = static_cast<float>(-2.0 * a * xv);
            c = static_cast<float>(yv + a * xv * xv);
        } else if (n % 4 == 2) {
            a = static_cast<float>(numbers.magnitude(-8, 8));
            b = static_cast<float>(numbers.magnitude(-8, 8));
            c = static_cast<float>(numbers.magnitude(-8, 8));
        } else {
            // Across the whole single-precision range, where vertices overflow.
            a = static_cast<float>(numbers.magnitude(-37, 38));
            b = static_cast<float>(numbers.magnitude(-37, 38));
            c = static_cast<float>(numbers.magnitude(-37, 38));
        }
        ASSERT_NE(a, 0.0f);
        ASSERT_TRUE(std::isfinite(b) && std::isfinite(c));

        const Press press = pressOf(rules, a, b, c);
        SCOPED_TRACE(testing::Message() << "a=" << a << " b=" << b << " c=" << c);
        ASSERT_FALSE(press.ops.empty());
        ASSERT_EQ(press.ops.front().kind, 'C'); // every outcome starts by clearing

        const std::vector<PictureSpan> pictures = picturesOf(press);
        const bool endsWithPicture = !pictures.empty() && pictures.back().to == press.ops.size();
        ASSERT_TRUE(endsWithPicture || press.message.has_value());
        ASSERT_LE(pictures.size(), 1u);
        if (press.message) {
            ASSERT_EQ(known.count(messageText(*press.message, commaLocale())), 1u);
        }

        for (const PictureSpan &span : pictures) {
            const auto &window = press.ops[span.from + 1].numbers;
            // Each computed corner is xv ± 13 or yv ± 13 rounded once to single precision, so
            // the extent is 26 to within one unit in the last place of 25.
            ASSERT_NEAR(window[2] - window[0], 26.0f, 4e-6f);
            ASSERT_NEAR(window[1] - window[3], 26.0f, 4e-6f);
            int zeros = 0;
            for (std::size_t i = span.from; i < span.to; ++i) {
                zeros += press.ops[i].kind == 'T' && press.ops[i].text == " 0 " ? 1 : 0;
                if (press.ops[i].kind == 'P') {
                    ASSERT_TRUE(std::isfinite(press.ops[i].numbers[0]) &&
                                std::isfinite(press.ops[i].numbers[1]));
                }
            }
            ASSERT_EQ(zeros, 1);
        }

        // Sort the outcome: the forms of the Then column, or the overflow refusal.
        if (press.message && press.message->id == MessageId::KvadratVertexOverflow) {
            // Only for a vertex beyond the single-precision range: every finite vertex has a row.
            const Vertex vertex = vertexOf(a, b, c);
            ASSERT_FALSE(std::isfinite(vertex.xv) && std::isfinite(vertex.yv));
            ASSERT_EQ(press.ops.size(), 1u);
            ++overflows;
        } else if (pictures.empty()) {
            ASSERT_EQ(press.ops.size(), 1u);
            ++outcomes[Outcome::Blank];
        } else if (!endsWithPicture) {
            ASSERT_TRUE(press.message.has_value());
            ++outcomes[Outcome::PictureThenCleared];
        } else {
            ++outcomes[press.message ? Outcome::MessageOverPicture : Outcome::Picture];
        }
    }
    // The presses reach every form, so the checks above were not made on pictures alone.
    EXPECT_GT(outcomes[Outcome::Picture], 100);
    EXPECT_GT(outcomes[Outcome::MessageOverPicture], 10);
    EXPECT_GT(outcomes[Outcome::PictureThenCleared], 10);
    EXPECT_GT(outcomes[Outcome::Blank], 10);
    EXPECT_GT(overflows, 10);
}

// ---- Upward and downward pictures of one vertex ------------------------------------------------

// The picture up to its curve, and the abscissas of the curve's points: what the upward and the
// downward case share (their ordinates differ, being a·x² + b·x + c for opposite a).
struct Shared {
    std::vector<Recorder::Op> picture;
    std::vector<float> abscissas;
};

std::optional<Shared> drawnPicture(const Press &press)
{
    const std::vector<PictureSpan> pictures = picturesOf(press);
    if (pictures.empty()) {
        return std::nullopt;
    }
    Shared shared;
    for (std::size_t i = pictures.front().from; i < pictures.front().to; ++i) {
        const Recorder::Op &op = press.ops[i];
        if (op.kind == 'P') {
            shared.abscissas.push_back(op.numbers[0]);
        } else {
            shared.picture.push_back(op);
        }
    }
    return shared;
}

TEST(KvadratAgreement, UpwardAndDownwardCasesDrawTheSamePictureForOneVertex)
{
    // Vertices on and between the band edges. With a = 1 the coefficients b = -2·xv,
    // c = yv + xv² give the vertex (xv, yv), with a = -1 b = 2·xv, c = yv - xv²; every value is a
    // small multiple of 1/4, so both presses compute exactly this vertex.
    const double xvs[] = {-30, -13, -12.5, -12, -9.5, -6.5, -6,   -0.5,
                          0,   3,   6,     6.5, 9,    12,   12.5, 20};
    const double yvs[] = {-40, -25.5, -25, -24.5, -13,  -12, -9,   -6.5, -6,   0,
                          6,   6.5,   9,   12,    12.5, 20,  24.5, 25,   25.5, 40};
    KvadratRules rules;
    int compared = 0;
    for (double xv : xvs) {
        for (double yv : yvs) {
            SCOPED_TRACE(testing::Message() << "vertex (" << xv << ", " << yv << ")");
            const Press up =
                pressOf(rules, 1, static_cast<float>(-2 * xv), static_cast<float>(yv + xv * xv));
            const Press down =
                pressOf(rules, -1, static_cast<float>(2 * xv), static_cast<float>(yv - xv * xv));
            const std::optional<Shared> upPicture = drawnPicture(up);
            const std::optional<Shared> downPicture = drawnPicture(down);
            if (!upPicture || !downPicture) {
                continue;
            }
            ++compared;
            ASSERT_EQ(upPicture->picture.size(), downPicture->picture.size());
            for (std::size_t i = 0; i < upPicture->picture.size(); ++i) {
                ASSERT_EQ(upPicture->picture[i].kind, downPicture->picture[i].kind) << i;
                ASSERT_EQ(upPicture->picture[i].numbers, downPicture->picture[i].numbers) << i;
                ASSERT_EQ(upPicture->picture[i].text, downPicture->picture[i].text) << i;
            }
            ASSERT_EQ(upPicture->abscissas, downPicture->abscissas);
        }
    }
    // Both draw in the whole centre column (U3 and D6 draw before they clear; U5 and D4 keep
    // their picture), 5 values of xv by 20 of yv; in the other columns exactly where
    // -25 < yv < 25 (the upward cases are blank from 25 up, the downward ones from -25 down, and
    // U26/U33 with their pictures below -25 have no downward partner), 11 by 14.
    EXPECT_EQ(compared, 5 * 20 + 11 * 14);
}

} // namespace
} // namespace zorvel::test
