#pragma once

// Random texts for the boxes of the real windows, drawn from the soak's own seeded generator, so
// that a seed replays the same texts.

#include <QLatin1Char>
#include <QString>

#include <cstddef>
#include <iterator>
#include <random>

namespace zorvel::test
{

// Texts a pupil may type: every band edge of every window and a hair either side of it, huge and
// tiny values, the notations of both rules, blanks, letters and junk.
class TextMaker
{
public:
    explicit TextMaker(std::mt19937 &random) : m_random(random) {}

    QString make()
    {
        const std::size_t kind = pick(20);
        if (kind < 5) {
            return QString::fromUtf8(kFixed[pick(std::size(kFixed))]);
        }
        if (kind < 12) {
            return nearAnEdge();
        }
        if (kind < 16) {
            return anyNumber();
        }
        return junk();
    }

    // A number as the user's locale writes it (a decimal comma here), near an edge or anywhere.
    QString number()
    {
        QString text = pick(3) == 0 ? anyNumber() : nearAnEdge();
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        return text;
    }

private:
    std::size_t pick(std::size_t n)
    {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }

    QString nearAnEdge()
    {
        static constexpr double kEdges[] = {39, 13, -13, -38, 46,  21, 8,   -8,   -21, -45, 6,   0,
                                            -3, 1,  80,  12,  -12, 25, -25, 3.14, 36,  -6,  0.5, 2};
        static constexpr double kOffsets[] = {0, 1e-7, -1e-7, 1e-4, -1e-4, 0.5, -0.5, 1, -1};
        const double value = kEdges[pick(std::size(kEdges))] + kOffsets[pick(std::size(kOffsets))];
        QString text = QString::number(value, 'g', 1 + static_cast<int>(pick(12)));
        if (pick(2) == 0) {
            text.replace(QLatin1Char('.'), QLatin1Char(','));
        }
        return text;
    }

    QString anyNumber()
    {
        const double mantissa = std::uniform_real_distribution<double>(-10, 10)(m_random);
        const int exponent = std::uniform_int_distribution<int>(-50, 50)(m_random);
        QString text = QString::number(mantissa, 'g', 1 + static_cast<int>(pick(9))) +
                       QStringLiteral("e") + QString::number(exponent);
        if (pick(2) == 0) {
            text.replace(QLatin1Char('.'), QLatin1Char(','));
        }
        return text;
    }

    QString junk()
    {
        static const QString kCharacters =
            QStringLiteral("0123456789+-.,eEdD&HhOo \t абвжя\u00a0!?*/()xX");
        QString text;
        const std::size_t length = pick(12);
        for (std::size_t i = 0; i < length; ++i) {
            text += kCharacters[static_cast<qsizetype>(
                pick(static_cast<std::size_t>(kCharacters.size())))];
        }
        return text;
    }

    // clang-format off
    static constexpr const char *kFixed[] = {
        "", " ", "1e39", "-1e39", "&HFFFF", "&H1A", "&O17", "1,5", "1.5", "abc", "ж", "1e-45",
        "3,4e38", "-3,4e38", "2,6e37", "1 000", "1\u00a0000", "12abc", "--1", "+7", "1e", ",",
        ".", "1D2", "NaN", "inf", "0", "-0", "39", "-38", "46", "-45", "80", "0,5", "0.5", "1",
        "-1", "2", "-3", "6", "25", "30", "12345678901234567890123456789012345678901234567890",
        "\t-1\t", "9e9999"};
    // clang-format on

    std::mt19937 &m_random;
};

} // namespace zorvel::test
