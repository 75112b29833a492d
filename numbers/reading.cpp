#include "numbers/reading.h"

#include "numbers/number_rules.h"

#include <string>

namespace zorvel
{
namespace
{

// Why parseVal read `typed` as it did, from `s`, the text it read, and the length of the number it
// took from it.
ReadingNote valNote(std::string_view typed, const std::string &s, std::size_t length)
{
    if (s.empty()) {
        return ReadingNote::Empty;
    }
    if (length == 0) {
        return ReadingNote::NoNumberAtStart;
    }
    if (length < s.size()) {
        return s[length] == ',' ? ReadingNote::StoppedAtComma : ReadingNote::RestIgnored;
    }
    // Every character but the blanks is the number: a blank between two of them joined them.
    const std::size_t first = typed.find_first_not_of(" \t\n");
    const std::size_t last = typed.find_last_not_of(" \t\n");
    return typed.find_first_of(" \t\n", first) < last ? ReadingNote::BlanksJoined
                                                      : ReadingNote::Whole;
}

ReadingNote singleNote(std::string_view typed, const LocaleFacts &locale, bool read)
{
    const std::string text = withAsciiMinus(typed);
    const auto has = [&text](std::string_view sign) {
        return text.find(sign) != std::string::npos;
    };
    if (read) {
        // A whole text read with a value: every group separator in it was read as one.
        const std::string &group = locale.groupSeparator;
        return (group == "," || group == ".") && has(group) ? ReadingNote::GroupSeparatorRead
                                                            : ReadingNote::Whole;
    }
    if (text.find_first_not_of(" \t") == std::string::npos) {
        return ReadingNote::Empty;
    }
    if (locale.decimalSeparator != "." && has(".")) {
        return ReadingNote::PointNotDecimal;
    }
    if (locale.decimalSeparator != "," && has(",")) {
        return ReadingNote::CommaNotDecimal;
    }
    return ReadingNote::NotANumber;
}

// The note of a number out of the single-precision range, which outweighs every other: the value
// is then not the number typed at all.
std::optional<ReadingNote> rangeNote(SingleRange range)
{
    switch (range) {
    case SingleRange::TooLarge:
        return ReadingNote::TooLarge;
    case SingleRange::TooSmall:
        return ReadingNote::TooSmall;
    case SingleRange::Within:
        break;
    }
    return std::nullopt;
}

} // namespace

ValReading readVal(std::string_view text)
{
    const std::string read = valText(text);
    const LeadingNumber number = leadingNumber(read);
    return {number.value,
            rangeNote(valRange(read, number)).value_or(valNote(text, read, number.length))};
}

SingleReading readSingle(std::string_view text, const LocaleFacts &locale)
{
    const SingleNumber number = readSingleNumber(text, locale);
    return {number.value,
            rangeNote(number.range).value_or(singleNote(text, locale, number.value.has_value()))};
}

} // namespace zorvel
