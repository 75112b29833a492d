/*
 * Produces the output files that are made from a single press, choosing the writer by output kind.
 * The writers sit in a table matching the tail of kOutputKinds, so a kind's position gives its
 * writer by subtraction, and a compile-time check keeps the two tables in step.
 */
#include "plotters/press_files.h"

#include <array>
#include <cassert>

namespace zorvel
{
namespace
{

std::optional<std::string> wavOf(const PlotterForm &form, int buttonIndex,
                                 const PressReport &report, const LocaleFacts &locale,
                                 const SoundSettings &settings)
{
    const std::optional<CurveWalk> curve =
        curveWalkOf(form, buttonIndex, report, locale, drawingWidthPixels(form));
    // Without a curve to walk along there is no sound, and the caller gets no file.
    if (!curve) {
        return std::nullopt;
    }
    return wavBytes(curveSound(*curve, settings));
}

using PressFileWriter = std::optional<std::string> (*)(const PlotterForm &, int,
                                                       const PressReport &, const LocaleFacts &,
                                                       const SoundSettings &);

struct WriterRow {
    OutputKind kind;
    PressFileWriter write;
};

constexpr std::array kWriters = {
    WriterRow{OutputKind::Wav, wavOf},
};

// The press's kinds, the table's end, each with its writer here in the table's order.
constexpr std::size_t kFirstPressKind = kOutputKinds.size() - kWriters.size();

constexpr bool writersMatchKinds()
{
    for (std::size_t i = 0; i < kOutputKinds.size(); ++i) {
        const bool press = kOutputKinds[i].source == OutputSource::Press;
        // Fails both ways: a press kind before the tail, or another kind inside it. With one
        // writer, only the last entry may be a press kind.
        if (press != (i >= kFirstPressKind)) {
            return false;
        }
        if (press && kWriters[i - kFirstPressKind].kind != kOutputKinds[i].kind) {
            return false;
        }
    }
    return true;
}

static_assert(writersMatchKinds(), "every press kind of the output table has its writer, in order");

} // namespace

std::optional<std::string> pressFile(OutputKind kind, const PlotterForm &form, int buttonIndex,
                                     const PressReport &report, const LocaleFacts &locale,
                                     const SoundSettings &settings)
{
    // Relies on the enum's numeric value being the kind's position in kOutputKinds.
    const auto index = static_cast<std::size_t>(kind);
    // Callers may pass press kinds only; a smaller index would wrap around in the unsigned
    // subtraction below.
    assert(index >= kFirstPressKind);
    return kWriters[index - kFirstPressKind].write(form, buttonIndex, report, locale, settings);
}

} // namespace zorvel
