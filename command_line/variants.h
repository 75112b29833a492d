#pragma once

// Variants of a worksheet: each line's boxes drawn from what its --varyN allow, the same seed
// giving the same variants on every machine (the generator and the seeding are the standard's
// own, fully specified algorithms, and a draw is its plain remainder), each candidate kept only
// where a test of the caller's (the press's case) holds.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel
{

// The texts a box may take, as --varyN writes them: whole numbers "A..B" (A to B, at most 1000
// of them), or texts between blanks ("0,5 1 2"), each as it would be typed in the box. Nothing
// for anything else (an empty list, B below A, "1..x").
std::optional<std::vector<std::string>> varyChoicesOf(std::string_view written);

// The most candidates tried for one line of one variant.
inline constexpr int kVariantAttempts = 500;

// The boxes' texts of `lineNumber` in variant `variant` (from 1) of the worksheet drawn with
// `seed`: each box with choices drawn from them, the others as typed; the first candidate for
// which `keepsCase` holds and that no earlier variant took (`taken`), else the first for which
// it holds, else nothing (the line is then drawn as typed).
std::optional<std::vector<std::string>>
variantTexts(const std::vector<std::string> &typed,
             const std::vector<std::optional<std::vector<std::string>>> &choices,
             unsigned long seed, int variant, int lineNumber,
             const std::function<bool(const std::vector<std::string> &)> &keepsCase,
             const std::vector<std::vector<std::string>> &taken);

} // namespace zorvel
