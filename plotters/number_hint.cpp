#include "plotters/number_hint.h"

#include <string_view>

namespace zorvel
{
namespace
{

// The mark in the instrumental case: "отделяйте точкой".
std::string markByWhich(std::string_view mark)
{
    if (mark == ".") {
        return "точкой";
    }
    if (mark == ",") {
        return "запятой";
    }
    return "знаком «" + std::string(mark) + "»";
}

// What happens to a number written with `mark` where `locale` reads the box: a pupil's other
// habit is the point or the comma, whichever the box does not want.
std::string otherMarkClause(std::string_view mark, const LocaleFacts &locale)
{
    const bool point = mark == ".";
    if (mark == locale.groupSeparator) {
        // "1,5" reads as 15 where the comma groups digits.
        return point ? "точка здесь разделяет разряды" : "запятая здесь разделяет разряды";
    }
    return point ? "число с точкой не принимается" : "число с запятой не принимается";
}

} // namespace

NumberHint numberHint(NumberRule rule, const LocaleFacts &locale)
{
    if (rule == NumberRule::ParseVal) {
        // The leading-number rule knows only the point, whatever the locale: "0,5" reads as 0.
        return {"1.5", "Дробную часть отделяйте точкой, например 1.5; после запятой число не "
                       "читается."};
    }
    const std::string &decimal = locale.decimalSeparator;
    const std::string example = "1" + decimal + "5";
    std::string advice =
        "Дробную часть отделяйте " + markByWhich(decimal) + ", например " + example;
    if (decimal == "." || decimal == ",") {
        advice += "; " + otherMarkClause(decimal == "." ? "," : ".", locale);
    } else {
        advice += "; ни точка, ни запятая здесь не отделяют дробную часть";
    }
    return {example, advice + "."};
}

} // namespace zorvel
