#pragma once

// A surface for fuzzing one press: it draws nothing, checks every operation as it arrives and
// keeps counts and a digest of the whole stream, so that two presses can be compared without
// storing a hundred thousand points. A check that fails aborts the process (fuzz_check.h).

#include "surface/plot_surface.h"

#include <cstdint>
#include <string_view>

namespace zorvel::fuzz
{

// The most a window's press may hand the surface, worked out from the window's rules.
struct PressLimits {
    long points;
    long lines;
};

class RecordingSurface final : public PlotSurface
{
public:
    // `input` is the fuzz input, quoted when a check fails.
    RecordingSurface(PressLimits limits, std::string_view input);

    void Cls() override;
    void Scale(float x1, float y1, float x2, float y2) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void PSet(float x, float y, ColourValue colour) override;
    void Print(std::string_view text) override;

    long operations() const { return m_operations; }

    long points() const { return m_points; }

    // A picture: the surface was cleared, given a coordinate window and drawn on.
    bool drewPicture() const { return m_cleared && m_scaled && m_lines > 0; }

    // The whole stream of operations and their exact arguments, hashed.
    std::uint64_t digest() const { return m_digest; }

private:
    enum class Operation : unsigned char { None, Cls, Scale, Line, PSet, Print };

    void begin(Operation operation);
    void requireWindow(std::string_view what);
    void finite(float value, std::string_view what);
    void mix(std::uint64_t word);
    void mix(float value);

    PressLimits m_limits;
    std::string_view m_input;
    Operation m_last = Operation::None;
    long m_operations = 0;
    long m_points = 0;
    long m_lines = 0;
    bool m_cleared = false;
    bool m_scaled = false;
    std::uint64_t m_digest = 14695981039346656037ULL;
};

} // namespace zorvel::fuzz
