#pragma once

// What every table of cases shares: the name generator (each row's `name` field) and the printer
// a row's PrintTo is written with, so that a failed row shows its name and its values, never its
// bytes. A row's PrintTo sits beside the row (found by argument-dependent lookup):
//
//     void PrintTo(const LiniaCurveCase &row, std::ostream *out)
//     {
//         printRow(out, row.name, {"k", "b", "firstY"}, row.k, row.b, row.firstY);
//     }
//
// which prints: positive_slope { k = "2", b = "1", firstY = -25 }.

#include <charconv>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace zorvel::test
{

struct RowName {
    template <typename Row> std::string operator()(const ::testing::TestParamInfo<Row> &row) const
    {
        return std::string(row.param.name);
    }
};

// Whether a whole UTF-8 character of two to four bytes starts at `at`.
inline bool startsCharacter(std::string_view text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = byte >= 0xc2 && byte < 0xe0   ? 2
                               : byte >= 0xe0 && byte < 0xf0 ? 3
                               : byte >= 0xf0 && byte < 0xf5 ? 4
                                                             : 0;
    if (length == 0 || at + length > text.size()) {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) {
            return false;
        }
    }
    return true;
}

// A text in double quotes, with what cannot be seen escaped: a quote, a backslash, the control
// characters, a byte that is no part of a UTF-8 character, and the no-break space (\u00a0), which
// the typed texts and the group separator use.
inline void printText(std::ostream &out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out << '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            out << '\\' << text[i];
        } else if (byte == '\n') {
            out << "\\n";
        } else if (byte == '\t') {
            out << "\\t";
        } else if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && !startsCharacter(text, i))) {
            out << "\\x" << kHex[byte >> 4] << kHex[byte & 15];
        } else if (byte == 0xc2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) == 0xa0) {
            out << "\\u00a0";
            ++i;
        } else if (byte >= 0x80) {
            const std::size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : 2;
            out << text.substr(i, length);
            i += length - 1;
        } else {
            out << text[i];
        }
    }
    out << '"';
}

template <typename T> struct IsOptional : std::false_type {
};

template <typename T> struct IsOptional<std::optional<T>> : std::true_type {
};

// One value of a row: texts quoted, floating values in their shortest round-trip form (a float
// as a float, so 0.1f is 0.1), truth values as words, absent values as "none", lists in brackets,
// enumerators as their number, and any other type by its own PrintTo.
template <typename T> void printValue(std::ostream &out, const T &value)
{
    if constexpr (requires { PrintTo(value, &out); }) {
        PrintTo(value, &out);
    } else if constexpr (std::is_same_v<T, bool>) {
        out << (value ? "true" : "false");
    } else if constexpr (std::is_floating_point_v<T>) {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
        out << std::string_view(buffer, static_cast<std::size_t>(end.ptr - buffer));
    } else if constexpr (std::is_enum_v<T>) {
        out << static_cast<long long>(value);
    } else if constexpr (std::is_integral_v<T>) {
        out << static_cast<long long>(value);
    } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, std::string_view>) {
        if (value == nullptr) {
            out << "null";
        } else {
            printText(out, value);
        }
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        printText(out, value);
    } else if constexpr (IsOptional<T>::value) {
        if (value) {
            printValue(out, *value);
        } else {
            out << "none";
        }
    } else if constexpr (requires { std::begin(value) != std::end(value); }) {
        out << '[';
        const char *separator = "";
        for (const auto &item : value) {
            out << separator;
            printValue(out, item);
            separator = ", ";
        }
        out << ']';
    } else {
        out << ::testing::PrintToString(value);
    }
}

// An enumerator by its name, `names` listed in the order of the enumeration.
template <typename Enum>
void printEnumerator(std::ostream *out, Enum value, std::initializer_list<std::string_view> names)
{
    const auto index = static_cast<std::size_t>(value);
    if (index < names.size()) {
        *out << names.begin()[index];
    } else {
        *out << static_cast<long long>(value);
    }
}

// Prints `name { label = value, … }`, or `{ label = value, … }` for a row without a name (and a
// value inside a row), one label for each value.
template <std::size_t N, typename... Values>
void printRow(std::ostream *out, std::string_view name, const char *const (&labels)[N],
              const Values &...values)
{
    static_assert(N == sizeof...(Values), "one label for each value");
    if (!name.empty()) {
        *out << name << ' ';
    }
    *out << '{';
    std::size_t i = 0;
    ((*out << (i == 0 ? " " : ", ") << labels[i] << " = ", printValue(*out, values), ++i), ...);
    *out << " }";
}

} // namespace zorvel::test
