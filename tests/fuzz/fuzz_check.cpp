/*
 * Writes the failed check's message and its input, as hex bytes, to standard error before
 * aborting.
 */
#include "tests/fuzz/fuzz_check.h"

#include <cstdio>
#include <cstdlib>

namespace zorvel::fuzz
{

void fail(std::string_view what, std::string_view input)
{
    std::fprintf(stderr,
                 "fuzz check failed: %.*s\ninput (%zu bytes):", static_cast<int>(what.size()),
                 what.data(), input.size());
    // Unsigned, so that byte 0xE9 prints as e9, not sign-extended to ffffffe9.
    for (unsigned char c : input) {
        std::fprintf(stderr, " %02x", c);
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

} // namespace zorvel::fuzz
