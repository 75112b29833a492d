// The two number rules on any text: parseVal in its locale-free notation, parseSingle in a comma
// locale and in a point locale. Each rule first reads the fuzz input itself, exactly as long as it
// is, so that a read past the end of the text is caught; the properties that follow come from the
// rules' own statements.

#include "numbers/locale_facts.h"
#include "numbers/number_rules.h"
#include "numbers/reading.h"
#include "tests/fuzz/fuzz_check.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvel::fuzz
{
namespace
{

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameValue(std::optional<float> a, std::optional<float> b)
{
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || std::bit_cast<std::uint32_t>(*a) == std::bit_cast<std::uint32_t>(*b);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value in the locale's grammar: the shortest decimal form that reads back as the same
// single-precision value, with the locale's decimal separator and without digit groups.
std::string writtenIn(float value, const LocaleFacts &locale)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text;
    for (const char *p = buffer; p != result.ptr; ++p) {
        if (*p == '.') {
            text += locale.decimalSeparator;
        } else {
            text += *p;
        }
    }
    return text;
}

void checkParseVal(std::string_view text)
{
    const double value = parseVal(text);
    check(!std::isnan(value), "parseVal gave NaN", text);

    // Blanks, tabs and line feeds are removed first, wherever they stand.
    std::string stripped;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            stripped += c;
        }
    }
    check(sameBits(parseVal(stripped), value), "parseVal depends on the blanks in its text", text);

    // A text that does not begin with a number reads 0.
    check(sameBits(parseVal("Z" + std::string(text)), 0.0),
          "parseVal read a number from a text that begins with a letter", text);

    // A minus sign before a number that begins with a digit or a point negates it, the
    // typographic one as the hyphen-minus.
    if (!stripped.empty() && (isDigit(stripped.front()) || stripped.front() == '.')) {
        check(parseVal("-" + std::string(text)) == -value, "parseVal: a minus sign does not negate",
              text);
        check(sameBits(parseVal("\u2212" + std::string(text)), parseVal("-" + std::string(text))),
              "parseVal reads the minus sign U+2212 otherwise than '-'", text);
    }

    // The reading with its reason gives the rule's value, and a text it calls whole is a number
    // from its first character to its last.
    const ValReading reading = readVal(text);
    check(sameBits(reading.value, value), "readVal gave another value than parseVal", text);
    if (reading.note == ReadingNote::Whole) {
        check(sameBits(parseVal(stripped + "Z"), value),
              "readVal calls a text whole that a following letter changes", text);
    }

    // Small whole numbers are read alike by both rules.
    const std::size_t digitsFrom = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::size_t digits = text.size() - digitsFrom;
    bool whole = digits > 0 && digits <= 7;
    for (std::size_t i = digitsFrom; i < text.size() && whole; ++i) {
        whole = isDigit(text[i]);
    }
    if (whole) {
        for (const LocaleFacts &locale : {commaLocale(), pointLocale()}) {
            const std::optional<float> single = parseSingle(text, locale);
            check(single && static_cast<double>(*single) == value,
                  "the two rules read a small whole number differently", text);
        }
    }
}

void checkParseSingle(std::string_view text, const LocaleFacts &locale)
{
    const std::optional<float> value = parseSingle(text, locale);
    const SingleReading reading = readSingle(text, locale);
    check(sameValue(reading.value, value), "readSingle gave another value than parseSingle", text);
    check(reading.value.has_value() == (reading.note == ReadingNote::Whole ||
                                        reading.note == ReadingNote::GroupSeparatorRead ||
                                        reading.note == ReadingNote::TooSmall),
          "readSingle gave a reason that does not match its value", text);

    // Blanks and tabs around the number change nothing.
    check(sameValue(parseSingle(" \t" + std::string(text) + "\t ", locale), value),
          "parseSingle depends on the blanks around its text", text);
    if (!value) {
        return;
    }
    check(std::isfinite(*value), "parseSingle gave a value that is not finite", text);
    const std::string written = writtenIn(*value, locale);
    check(sameValue(parseSingle(written, locale), value),
          "parseSingle does not read back its own value written in its grammar", text);
}

} // namespace
} // namespace zorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace zorvel;
    using namespace zorvel::fuzz;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    checkParseVal(text);
    checkParseSingle(text, commaLocale());
    checkParseSingle(text, pointLocale());

    // Without a decimal or a group separator of either locale in it, a text reads the same in
    // both.
    if (text.find_first_of(",.") == std::string_view::npos &&
        text.find("\u00a0") == std::string_view::npos) {
        check(sameValue(parseSingle(text, commaLocale()), parseSingle(text, pointLocale())),
              "parseSingle reads a text without separators differently by locale", text);
    }
    return 0;
}
