#pragma once

// What a fuzz target does when one of its checks fails: it says which, with the input that broke
// it, and aborts, so that libFuzzer keeps the input as a crash and a replay run fails.

#include <string_view>

namespace zorvel::fuzz
{

[[noreturn]] void fail(std::string_view what, std::string_view input);

inline void check(bool holds, std::string_view what, std::string_view input)
{
    if (!holds) {
        fail(what, input);
    }
}

} // namespace zorvel::fuzz
