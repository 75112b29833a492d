/*
 * Turns the collected benchmark medians into one text table with a verdict on each target, then
 * lists what fell short. Three builders append rows in a fixed order: heavy presses, then process
 * starts, memory and rendering, then pictures for paper. They look results up by registered name,
 * so a renamed benchmark reads as having no samples, not as an error. A missing median travels as
 * NaN through the arithmetic and ends as a dash in the cell. All builders write into one shared
 * verdict, so they must run before the summary under the table is printed.
 */
#include "bench/report.h"

#include "bench/heavy_presses.h"
#include "bench/paper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>

namespace zorvel::bench
{
namespace
{

// The targets, as ratios of medians taken in one run.
constexpr double kPressTarget = 1.1;       // of the ideal-drawing floor
// Applied only to presses whose heldToArithmetic flag is set; the other presses still show this
// ratio, but it does not decide their verdict.
constexpr double kArithmeticTarget = 1.2;  // of the arithmetic floor, for the power press n = -3
constexpr double kStartTarget = 1.3;       // of the floor program's time to its first paint
constexpr double kMenuMemoryTarget = 1.2;  // of the floor program's peak memory
// A difference in MiB, not a ratio, so its row is built by hand instead of by the shared memory
// helper.
constexpr double kSessionMemoryMib = 15.0; // on top of the floor program's peak memory
constexpr double kRenderTarget = 1.2;      // of the floor program's whole-process time
// zorvel-render against gnuplot: how many times faster, and the sheet's whole time.
constexpr double kOnePictureFaster = 8.0;
// The two batch factors compare the time of each further picture, not whole batches, so start-up
// cost is outside them.
constexpr double kVariedBatchFaster = 5.0;
constexpr double kHeavyBatchFaster = 15.0;
// An absolute limit with no floor beside it; it holds for the plain sheet and again for the
// exercise run of twice as many cells.
constexpr double kSheetSeconds = 1.0;
constexpr double kPrintStyleTarget = 2.0; // of the window style's time for one picture
constexpr double kLongSheetMemory = 1.5;  // of the 30-cell sheet's peak memory, at 3,000 cells

// Takes seconds and scales them by 1000: 0.00123 with three decimals gives "1.230 ms". NaN, the
// median of no samples, becomes a dash so that the row still prints.
std::string milliseconds(double seconds, int decimals)
{
    if (std::isnan(seconds)) {
        return "—";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.*f ms", decimals, seconds * 1e3);
    return text;
}

// Takes KiB, the unit of the peak_kib counter, so 1536 gives "1.5 MiB".
std::string mebibytes(double kib)
{
    if (std::isnan(kib)) {
        return "—";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", kib / 1024.0);
    return text;
}

// Besides NaN, infinity is caught, which is what a positive time divided by a zero median gives.
// The same function formats the targets, so measured and wanted values share two decimals.
std::string ratio(double value)
{
    if (std::isnan(value) || std::isinf(value)) {
        return "—";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// One line of the table with its cells already formatted as text. A cell left empty prints as
// blanks, which is how a row shows that a column does not apply to it.
struct Row {
    std::string window;
    std::string measure;
    std::string points;
    std::string program;
    std::string floor;
    std::string arithmetic;
    // Usually program divided by floor; the session memory row puts its difference here instead,
    // such as "+12.3 MiB".
    std::string ratioFloor;
    std::string ratioArithmetic;
    // Filled only by the press rows.
    std::string firstPress;
    std::string target;
    std::string met;
};

void printTable(std::ostream &out, const std::vector<Row> &rows)
{
    // The titles, the order of cells in cellsOf and the fields of Row must change together: the
    // widths are sized from the titles, so a row with more cells than titles would index past
    // their end.
    const std::vector<std::string> header{
        "window",  "press or measure", "points set",  "program", "floor", "arithmetic floor",
        "÷ floor", "÷ arithmetic",     "first press", "target",  "met"};
    const auto cellsOf = [](const Row &row) {
        return std::vector<std::string>{
            row.window,     row.measure,    row.points,     row.program,
            row.floor,      row.arithmetic, row.ratioFloor, row.ratioArithmetic,
            row.firstPress, row.target,     row.met};
    };
    // Column widths in characters, not bytes (the table has a few non-ASCII signs).
    const auto width = [](const std::string &text) {
        std::size_t n = 0;
        for (const char c : text) {
            // In UTF-8, bytes after the first of a character have the form 10xxxxxx. Skipping them
            // counts characters: "÷ floor" is 8 bytes but 7 wide.
            n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        return n;
    };
    std::vector<std::size_t> widths(header.size());
    for (std::size_t c = 0; c < header.size(); ++c) {
        widths[c] = width(header[c]);
    }
    // Every row is measured before anything is printed, so no cell is wider than its column. The
    // padding below is an unsigned subtraction and would wrap to a huge number otherwise.
    for (const Row &row : rows) {
        const std::vector<std::string> cells = cellsOf(row);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            widths[c] = std::max(widths[c], width(cells[c]));
        }
    }
    const auto line = [&](const std::vector<std::string> &cells) {
        out << '|';
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Padding is appended by hand because a stream's field width counts bytes and would
            // misalign cells holding signs such as "≤" or "—".
            out << ' ' << cells[c] << std::string(widths[c] - width(cells[c]), ' ') << " |";
        }
        out << '\n';
    };
    line(header);
    out << '|';
    for (const std::size_t w : widths) {
        // The two extra dashes stand under the spaces on either side of each cell.
        out << std::string(w + 2, '-') << '|';
    }
    out << '\n';
    for (const Row &row : rows) {
        line(cellsOf(row));
    }
}

// The targets missed, for the summary under the table.
struct Verdict {
    // Holds failed targets by label, and errors or mismatched floors as the label followed by the
    // reason.
    std::vector<std::string> missed;
    std::vector<std::string> belowFloor; // presses that read faster than their floors
};

// An unknown name gives a shared empty result with no samples and no error, so callers need no
// check of their own. It is static because a reference to it is returned; other references stay
// valid as long as the map keeps the entry.
const Measured &resultOf(const std::map<std::string, Measured> &results, const std::string &name)
{
    static const Measured kNone;
    const auto found = results.find(name);
    return found == results.end() ? kNone : found->second;
}

// The "met" cell of a row: "not measured" when a benchmark it needs was filtered out, the error
// when one failed, else whether the target holds.
std::string verdictOf(const std::string &what, bool within,
                      std::initializer_list<const Measured *> needed, Verdict &verdict)
{
    // Errors are sought across all the needed results first, so a failure in the last one outranks
    // missing samples in the first. Only the first error found is reported, so one row adds at
    // most one entry.
    for (const Measured *measured : needed) {
        if (!measured->error.empty()) {
            verdict.missed.push_back(what + ": " + measured->error);
            return "no: " + measured->error;
        }
    }
    // This must come before `within` is read: a ratio with a missing median is NaN, every
    // comparison with it is false, and a filtered-out benchmark would otherwise read as a missed
    // target. Nothing is added to the verdict here.
    for (const Measured *measured : needed) {
        if (measured->seconds.empty()) {
            return "not measured";
        }
    }
    if (!within) {
        verdict.missed.push_back(what);
    }
    return within ? "yes" : "no";
}

// Builds one row per heavy press. The checks are matched to the presses by index without a bounds
// test, so the vector must be at least as long as heavyPresses() and in the same order.
void addPressRows(std::vector<Row> &rows, const std::map<std::string, Measured> &results,
                  const std::vector<PressCheck> &checks, Verdict &verdict)
{
    for (std::size_t i = 0; i < heavyPresses().size(); ++i) {
        const HeavyPress &press = heavyPresses()[i];
        const PressCheck &check = checks[i];
        const std::string key = keyOf(press);
        const Measured &surface = resultOf(results, key + "/surface");
        const Measured &ideal = resultOf(results, key + "/ideal");
        const Measured &arithmetic = resultOf(results, key + "/arithmetic");
        const Measured &first = resultOf(results, key + "/first");
        // With no samples on either side this is NaN, which prints as a dash and makes the
        // comparisons below false.
        const double toFloor = surface.medianSeconds() / ideal.medianSeconds();
        const double toArithmetic = surface.medianSeconds() / arithmetic.medianSeconds();
        const bool countsArithmetic = press.heldToArithmetic;
        Row row;
        row.window = press.window;
        row.measure = press.press;
        row.points = std::to_string(check.points);
        row.program = milliseconds(surface.medianSeconds(), 3);
        row.floor = milliseconds(ideal.medianSeconds(), 3);
        row.arithmetic = milliseconds(arithmetic.medianSeconds(), 3);
        row.ratioFloor = ratio(toFloor);
        row.ratioArithmetic = ratio(toArithmetic);
        row.firstPress = milliseconds(first.medianSeconds(), 1);
        row.target = "≤ " + ratio(kPressTarget) + " × floor" +
                     (countsArithmetic ? ", ≤ " + ratio(kArithmeticTarget) + " × arithmetic" : "");
        // A floor whose picture is not the program's does not measure the same work.
        std::string problem;
        // Different pixels are reported ahead of a different point count, and only one of the two
        // reasons is shown.
        if (check.differingPixels != 0) {
            problem = "its picture differs from the floor's in " +
                      std::to_string(check.differingPixels) + " pixels";
        } else if (check.arithmeticPoints != check.points) {
            problem = "the arithmetic floor computes " + std::to_string(check.arithmeticPoints) +
                      " points";
        }
        // A floor holds the least work the press must do, so a press below it does less than
        // that, or the run's noise put it there: the row says so, whatever its target.
        const bool belowFloor = toFloor < 1.0 || (countsArithmetic && toArithmetic < 1.0);
        // A mismatch settles the row before the target is looked at. The times and ratios stay
        // visible, but the verdict is "no" however good they are.
        if (!problem.empty()) {
            verdict.missed.push_back(key + ": " + problem);
            row.met = "no: " + problem;
        } else {
            // The arithmetic run is needed even by a press not held to it, so filtering it out
            // gives "not measured". The first-press run is not needed; without it only its own
            // cell is a dash.
            row.met = verdictOf(key,
                                toFloor <= kPressTarget &&
                                    (!countsArithmetic || toArithmetic <= kArithmeticTarget),
                                {&surface, &ideal, &arithmetic}, verdict);
            // The exact comparison lets through only rows that were really judged, not "not
            // measured" or "no: " with an error. For example, 0.9 ms against a floor of 1.0 ms
            // gives 0.90 and "yes, below its floor".
            if (belowFloor && (row.met == "yes" || row.met == "no")) {
                row.met += ", below its floor";
                verdict.belowFloor.push_back(key + " (" + ratio(toFloor) + " × floor)");
            }
        }
        rows.push_back(row);
    }
}

// Compares whole processes by time and by peak memory. `powerPoints` only labels the two render
// rows and enters no calculation.
void addProcessRows(std::vector<Row> &rows, const std::map<std::string, Measured> &results,
                    long powerPoints, Verdict &verdict)
{
    const Measured &start = resultOf(results, "start/zorvel");
    const Measured &floor = resultOf(results, "start/floor");
    const Measured &empty = resultOf(results, "start/empty");
    const Measured &session = resultOf(results, "session/zorvel");
    const Measured &png = resultOf(results, "render/png");
    const Measured &pngFloor = resultOf(results, "render/floor");
    const Measured &trace = resultOf(results, "render/trace");
    const auto kib = [](const Measured &measured) { return measured.medianCounter("peak_kib"); };

    // Builds a row of two whole-process times. A target of 0 means the row is for reference: it
    // shows the ratio but is never judged and cannot reach the missed list.
    const auto timed = [&](const std::string &window, const std::string &measure,
                           const Measured &program, const Measured &against, double target) {
        Row row;
        row.window = window;
        row.measure = measure;
        row.program = milliseconds(program.medianSeconds(), 1);
        row.floor = milliseconds(against.medianSeconds(), 1);
        const double value = program.medianSeconds() / against.medianSeconds();
        row.ratioFloor = ratio(value);
        if (target > 0) {
            row.target = "≤ " + ratio(target) + " × floor";
            row.met =
                verdictOf(window + ": " + measure, value <= target, {&program, &against}, verdict);
        } else {
            row.target = "for reference";
            row.met = "—";
        }
        return row;
    };
    // The memory counterpart of `timed`, with the same meaning of a zero target. verdictOf looks
    // for time samples, not counters, so a run that has times but lacks peak_kib gives NaN and is
    // judged "no".
    const auto memory = [&](const std::string &measure, const Measured &program,
                            const Measured &against, double target) {
        Row row;
        row.window = "zorvel";
        row.measure = measure;
        row.program = mebibytes(kib(program));
        row.floor = mebibytes(kib(against));
        const double value = kib(program) / kib(against);
        row.ratioFloor = ratio(value);
        if (target > 0) {
            row.target = "≤ " + ratio(target) + " × floor";
            row.met =
                verdictOf("zorvel: " + measure, value <= target, {&program, &against}, verdict);
        } else {
            row.target = "for reference";
            row.met = "—";
        }
        return row;
    };

    // The floor is a window with one button as the menu's; the empty window, for reference.
    rows.push_back(
        timed("zorvel", "start to the main menu's first paint", start, floor, kStartTarget));
    rows.push_back(timed("zorvel", "the same, floor an empty window", start, empty, 0));
    rows.push_back(memory("peak memory with the main menu", start, floor, kMenuMemoryTarget));
    rows.push_back(memory("the same, floor an empty window", start, empty, 0));
    {
        Row row;
        row.window = "zorvel";
        row.measure = "peak memory, all seven windows built";
        row.program = mebibytes(kib(session));
        row.floor = mebibytes(kib(floor));
        // Both counters are in KiB, so the difference is divided by 1024 to compare with a limit
        // in MiB: 71680 less 61440 is 10 MiB, within 15.
        const double extraMib = (kib(session) - kib(floor)) / 1024.0;
        char extra[32];
        std::snprintf(extra, sizeof extra, "+%.1f MiB", extraMib);
        row.ratioFloor = std::isnan(extraMib) ? "—" : extra;
        char target[48];
        std::snprintf(target, sizeof target, "≤ floor + %.0f MiB", kSessionMemoryMib);
        row.target = target;
        row.met = verdictOf("zorvel: " + row.measure, extraMib <= kSessionMemoryMib,
                            {&session, &floor}, verdict);
        rows.push_back(row);
    }
    Row pngRow = timed("zorvel-render", "--png, Stepen n = -3", png, pngFloor, kRenderTarget);
    pngRow.points = std::to_string(powerPoints);
    rows.push_back(pngRow);
    // Here the --png run serves as the floor. The zero target makes `timed` fill in the reference
    // texts, which are then replaced because this row's test is strict: equal times do not pass.
    Row traceRow = timed("zorvel-render", "--trace, Stepen n = -3 (floor: --png)", trace, png, 0);
    traceRow.points = pngRow.points;
    traceRow.target = "< 1 × --png";
    const double toPng = trace.medianSeconds() / png.medianSeconds();
    traceRow.met =
        verdictOf("zorvel-render: --trace against --png", toPng < 1.0, {&trace, &png}, verdict);
    rows.push_back(traceRow);
}

// The pictures for paper against gnuplot: the one picture whole, each batch per picture after
// the first (its median time less that of the batch of one, over the 29 further pictures).
void addPaperRows(std::vector<Row> &rows, const std::map<std::string, Measured> &results,
                  Verdict &verdict)
{
    const auto seconds = [&](const std::string &name) {
        return resultOf(results, name).medianSeconds();
    };
    // The ratio column keeps the table's direction, program over floor, while the target is judged
    // on the inverse. With 5 ms against 50 ms the column shows 0.10 and the last cell "yes (10.00
    // ×)".
    const auto faster = [&](const std::string &measure, double zorvel, double gnuplot,
                            double target, const std::array<const Measured *, 4> &needed) {
        Row row;
        row.window = "zorvel-render";
        row.measure = measure;
        row.program = milliseconds(zorvel, 2);
        row.floor = milliseconds(gnuplot, 2) + " gnuplot";
        row.ratioFloor = ratio(zorvel / gnuplot);
        row.target = "≥ " + ratio(target) + " × faster than gnuplot";
        // The array is spelled out element by element because an initializer_list cannot be made
        // from a std::array.
        row.met = verdictOf("zorvel-render: " + measure, gnuplot / zorvel >= target,
                            {needed[0], needed[1], needed[2], needed[3]}, verdict);
        if (row.met == "yes" || row.met == "no") {
            row.met += " (" + ratio(gnuplot / zorvel) + " ×)";
        }
        rows.push_back(row);
    };
    const auto perPicture = [&](const std::string &program, const std::string &batch) {
        // Subtracting the batch of one removes the process start and the first picture: 400 ms for
        // 30 and 110 ms for one leave 290 / 29 = 10 ms. The "30" in the names and kPaperBatch must
        // agree, or the divisor is wrong.
        return (seconds("paper/" + program + "/" + batch + "30") -
                seconds("paper/" + program + "/" + batch + "1")) /
               (kPaperBatch - 1);
    };
    // Names the same four runs that the two perPicture calls read, so that an error or a gap in
    // any of them reaches the verdict.
    const auto needs = [&](const std::string &batch) {
        return std::array<const Measured *, 4>{&resultOf(results, "paper/zorvel/" + batch + "1"),
                                               &resultOf(results, "paper/zorvel/" + batch + "30"),
                                               &resultOf(results, "paper/gnuplot/" + batch + "1"),
                                               &resultOf(results, "paper/gnuplot/" + batch + "30")};
    };
    // Only two runs matter here; each is given twice to fill the array of four, which changes
    // nothing since verdictOf stops at the first problem.
    faster("--png, one picture of Stepen n = -3, whole process", seconds("paper/zorvel/one"),
           seconds("paper/gnuplot/one"), kOnePictureFaster,
           {&resultOf(results, "paper/zorvel/one"), &resultOf(results, "paper/gnuplot/one"),
            &resultOf(results, "paper/zorvel/one"), &resultOf(results, "paper/gnuplot/one")});
    faster("--batch of 30 varied presses to PNG, per picture", perPicture("zorvel", "varied"),
           perPicture("gnuplot", "varied"), kVariedBatchFaster, needs("varied"));
    faster("--batch of 30 Stepen n = -3 to PNG, per picture", perPicture("zorvel", "heavy"),
           perPicture("gnuplot", "heavy"), kHeavyBatchFaster, needs("heavy"));
    const Measured &sheet = resultOf(results, "paper/zorvel/sheet30");
    Row row;
    row.window = "zorvel-render";
    row.measure = "--sheet of the 30 varied presses, 3 x 4 on each A4 page, whole process";
    row.program = milliseconds(sheet.medianSeconds(), 1);
    row.target = "≤ " + milliseconds(kSheetSeconds, 0);
    row.met = verdictOf("zorvel-render: the 30-graph sheet", sheet.medianSeconds() <= kSheetSeconds,
                        {&sheet}, verdict);
    rows.push_back(row);
    const Measured &exercise = resultOf(results, "paper/zorvel/exercise30");
    // Copied from the sheet's row to keep its window, target and empty floor cells; the measure,
    // time and verdict must each be replaced.
    Row exerciseRow = row;
    exerciseRow.measure = "the same with --exercise: the pupils' pages, then the key (60 cells)";
    exerciseRow.program = milliseconds(exercise.medianSeconds(), 1);
    exerciseRow.met = verdictOf("zorvel-render: the 30-graph exercise and key",
                                exercise.medianSeconds() <= kSheetSeconds, {&exercise}, verdict);
    rows.push_back(exerciseRow);
    // The pages are written as they are made: a hundred times the cells, about the same memory.
    const Measured &longSheet = resultOf(results, "paper/zorvel/sheet3000");
    const double sheetKib = sheet.medianCounter("peak_kib");
    const double longKib = longSheet.medianCounter("peak_kib");
    Row memoryRow;
    memoryRow.window = "zorvel-render";
    memoryRow.measure = "peak memory, the sheet 100 times as long (3,000 cells; floor: 30 cells)";
    memoryRow.program = mebibytes(longKib);
    memoryRow.floor = mebibytes(sheetKib);
    // Memory that grew with the number of cells would push this far above the limit; 50 MiB
    // against 40 MiB gives 1.25, within 1.5.
    memoryRow.ratioFloor = ratio(longKib / sheetKib);
    memoryRow.target = "≤ " + ratio(kLongSheetMemory) + " × floor";
    memoryRow.met =
        verdictOf("zorvel-render: the 3,000-cell sheet's memory",
                  longKib / sheetKib <= kLongSheetMemory, {&longSheet, &sheet}, verdict);
    rows.push_back(memoryRow);
    const Measured &print = resultOf(results, "paper/zorvel/pdf-print");
    const Measured &window = resultOf(results, "paper/zorvel/pdf-window");
    Row styleRow;
    styleRow.window = "zorvel-render";
    styleRow.measure = "--pdf --style print, Stepen n = -3 (floor: --style window), whole process";
    styleRow.program = milliseconds(print.medianSeconds(), 1);
    styleRow.floor = milliseconds(window.medianSeconds(), 1);
    // Both runs are whole processes, so their common start-up cost is in both times and draws the
    // ratio towards 1.
    const double toWindow = print.medianSeconds() / window.medianSeconds();
    styleRow.ratioFloor = ratio(toWindow);
    styleRow.target = "≤ " + ratio(kPrintStyleTarget) + " × floor";
    styleRow.met = verdictOf("zorvel-render: the print style against the window style",
                             toWindow <= kPrintStyleTarget, {&print, &window}, verdict);
    rows.push_back(styleRow);
}

} // namespace

// Builds all rows before writing any, since column widths and the summary depend on the full set.
// The repetition counts are only printed, and powerPressIndex() must be a valid index into
// `checks`.
void printReport(std::ostream &out, const ResultCollector &collector,
                 const std::vector<PressCheck> &checks, int pressRepetitions,
                 int processRepetitions)
{
    Verdict verdict;
    std::vector<Row> rows;
    addPressRows(rows, collector.results(), checks, verdict);
    addProcessRows(rows, collector.results(), checks[powerPressIndex()].points, verdict);
    addPaperRows(rows, collector.results(), verdict);
    out << "\nMedians of " << pressRepetitions << " repetitions (presses) and "
        << processRepetitions << " runs (processes), all interleaved; QT_QPA_PLATFORM=offscreen; "
        << collector.machine() << ".\n\n";
    printTable(out, rows);
    out << '\n';
    // This list is separate from the missed one: a press can meet its target and still appear
    // here, or appear in both when it misses its arithmetic target.
    if (!verdict.belowFloor.empty()) {
        out << "Below their floors (the floor does more work than the press, or the run's noise "
               "put them there):\n";
        for (const std::string &what : verdict.belowFloor) {
            out << "  " << what << '\n';
        }
    }
    if (verdict.missed.empty()) {
        out << "Every target is met.\n";
    } else {
        out << "Missed:\n";
        for (const std::string &what : verdict.missed) {
            out << "  " << what << '\n';
        }
    }
}

} // namespace zorvel::bench
