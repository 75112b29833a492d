#pragma once

// A trace read back into operations, with the questions the tests ask of a press: which
// operations, in which order, which labels, how many points and where the runs start and end.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel::test
{

struct Op {
    std::string kind;           // "Cls", "Scale", "Line", "PSet", "Print", "Message"
    std::vector<float> numbers; // the single-precision values, for Scale, Line and PSet
    std::string text;           // for Print and Message; for PSet the colour number

    bool operator==(const Op &) const = default;
};

// An operation in a failed check, as its line in the trace: PSet -13 4 255.
void PrintTo(const Op &op, std::ostream *out);

std::vector<Op> readTrace(std::string_view trace);

struct ParsedTrace {
    std::vector<Op> ops;

    std::vector<std::string> kinds() const;
    std::vector<std::string> labels() const;   // every Print text, in order
    std::vector<std::string> messages() const; // every Message text, in order
    // Pointers into ops: ask a trace that outlives them, never a temporary.
    std::vector<const Op *> points() const &; // every PSet
    std::vector<const Op *> lines() const &;  // every Line
    const Op *scale() const &;                // the last Scale, or null
    std::vector<const Op *> points() const && = delete;
    std::vector<const Op *> lines() const && = delete;
    const Op *scale() const && = delete;
    int count(std::string_view kind) const;
};

ParsedTrace parsedTrace(std::string_view trace);

} // namespace zorvel::test
