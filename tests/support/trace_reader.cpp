/*
 * Cuts a trace into lines and each line into an operation: the first word is its kind, and the
 * kind decides whether the rest is read as text or as numbers. parsedTrace wraps the resulting
 * list, and the queries on it walk it front to back, so the lists they return keep the trace's
 * order. PrintTo goes the other way, from an operation to its line.
 */
#include "tests/support/trace_reader.h"

#include "tests/support/trace_text.h"

#include <charconv>

namespace zorvel::test
{

void PrintTo(const Op &op, std::ostream *out)
{
    *out << op.kind;
    for (const float number : op.numbers) {
        *out << ' ' << numberText(number);
    }
    // A PSet's colour stands bare and other text goes in quotes: PSet -13 4 255, but Print " 7 ".
    if (!op.text.empty()) {
        *out << (op.kind == "PSet" ? " " : " \"") << op.text << (op.kind == "PSet" ? "" : "\"");
    }
}

std::vector<Op> readTrace(std::string_view trace)
{
    std::vector<Op> ops;
    while (!trace.empty()) {
        const std::size_t end = trace.find('\n');
        std::string_view line = trace.substr(0, end);
        // The newline is dropped with its line, so a trace that ends in one gives no extra empty
        // operation; a last line without one is still read whole.
        trace.remove_prefix(end == std::string_view::npos ? trace.size() : end + 1);
        Op op;
        const std::size_t space = line.find(' ');
        op.kind = std::string(line.substr(0, space));
        std::string_view rest =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        if (op.kind == "Print" || op.kind == "Message") {
            // Taken whole rather than split at blanks, because the blanks belong to the label: " 7
            // " with its quotes is five characters, and the three from index 1 keep both blanks.
            op.text = std::string(rest.substr(1, rest.size() - 2));
        } else {
            while (!rest.empty()) {
                const std::size_t gap = rest.find(' ');
                const std::string_view word = rest.substr(0, gap);
                // In PSet -13 4 255 the first two words become numbers; the third finds two there
                // already and stays text.
                if (op.kind == "PSet" && op.numbers.size() == 2) {
                    op.text = std::string(word);
                } else {
                    float value = 0;
                    std::from_chars(word.data(), word.data() + word.size(), value);
                    op.numbers.push_back(value);
                }
                rest.remove_prefix(gap == std::string_view::npos ? rest.size() : gap + 1);
            }
        }
        ops.push_back(std::move(op));
    }
    return ops;
}

std::vector<std::string> ParsedTrace::kinds() const
{
    std::vector<std::string> result;
    for (const Op &op : ops) {
        result.push_back(op.kind);
    }
    return result;
}

std::vector<std::string> ParsedTrace::labels() const
{
    std::vector<std::string> result;
    for (const Op &op : ops) {
        if (op.kind == "Print") {
            result.push_back(op.text);
        }
    }
    return result;
}

std::vector<std::string> ParsedTrace::messages() const
{
    std::vector<std::string> result;
    for (const Op &op : ops) {
        if (op.kind == "Message") {
            result.push_back(op.text);
        }
    }
    return result;
}

// The pointers hold only while ops is left unchanged: growing it may move its elements.
std::vector<const Op *> ParsedTrace::points() const &
{
    std::vector<const Op *> result;
    for (const Op &op : ops) {
        if (op.kind == "PSet") {
            result.push_back(&op);
        }
    }
    return result;
}

std::vector<const Op *> ParsedTrace::lines() const &
{
    std::vector<const Op *> result;
    for (const Op &op : ops) {
        if (op.kind == "Line") {
            result.push_back(&op);
        }
    }
    return result;
}

const Op *ParsedTrace::scale() const &
{
    const Op *result = nullptr;
    for (const Op &op : ops) {
        if (op.kind == "Scale") {
            result = &op;
        }
    }
    return result;
}

int ParsedTrace::count(std::string_view kind) const
{
    int n = 0;
    for (const Op &op : ops) {
        n += op.kind == kind ? 1 : 0;
    }
    return n;
}

ParsedTrace parsedTrace(std::string_view trace)
{
    return {readTrace(trace)};
}

} // namespace zorvel::test
