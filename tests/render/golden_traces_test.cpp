// Every press of the golden list (golden_traces.tsv) carried out by the built zorvel-render, its
// trace's SHA-256 compared with the one recorded there. The presses run side by side, as many at a
// time as the machine has cores; each one that differs is named with the command that repeats it.

#include "tests/render/run_render.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace zorvel::test
{
namespace
{

struct GoldenPress {
    int line = 0; // in the list file, from 1
    std::string window;
    std::string button;
    std::string locale;
    std::vector<std::string> texts; // the boxes' texts, in the window's field order
    std::string digest;             // 64 lower-case hexadecimal digits
};

struct GoldenList {
    std::vector<GoldenPress> presses;
    std::vector<std::string> faults; // rows that could not be read, each naming its line
};

// Empty fields are kept, because a field's position tells what it is: a row with n tabs gives n +
// 1 fields, the last one empty if the row ends in a tab.
std::vector<std::string> splitOnTabs(const std::string &row)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = row.find('\t', start);
        // For the last field tab is npos, and substr cuts the huge count npos - start to the end
        // of the row.
        fields.push_back(row.substr(start, tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

bool isDigest(const std::string &text)
{
    // Upper-case digits are refused because the test compares this text as it stands with the
    // lower-case output of sha256Hex.
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Lines starting with # and empty lines are comments; every other line is a press.
GoldenList readGoldenList(const char *path)
{
    GoldenList list;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        list.faults.push_back(std::string("cannot open ") + path);
        return list;
    }
    std::string row;
    int line = 0;
    while (std::getline(in, row)) {
        ++line;
        if (row.empty() || row.front() == '#') {
            continue;
        }
        // Window, button, locale, the texts of the boxes (as many as the list's columns give)
        // and the digest last.
        const std::vector<std::string> fields = splitOnTabs(row);
        if (fields.size() < 5 || fields[0].empty() || fields[1].empty() || fields[2].empty() ||
            !isDigest(fields.back())) {
            list.faults.push_back("line " + std::to_string(line) +
                                  ": not window, button, locale, texts and a digest");
            continue;
        }
        list.presses.push_back(GoldenPress{
            line, fields[0], fields[1], fields[2],
            std::vector<std::string>(fields.begin() + 3, fields.end() - 1), fields.back()});
    }
    return list;
}

std::vector<std::string> argumentsOf(const GoldenPress &press)
{
    std::vector<std::string> arguments{"--window", press.window, "--button", press.button,
                                       "--locale", press.locale, "--trace"};
    // The option's number comes from the position, so an empty text that is left out does not
    // shift the others: "", "5", "" gives only --text2 5.
    for (std::size_t i = 0; i < press.texts.size(); ++i) {
        if (!press.texts[i].empty()) {
            arguments.push_back("--text" + std::to_string(i + 1));
            arguments.push_back(press.texts[i]);
        }
    }
    return arguments;
}

// The press as a command to paste into a shell: an argument with anything but letters, digits
// and , . + - _ in single quotes.
std::string commandOf(const GoldenPress &press)
{
    std::string command = "zorvel-render";
    for (const std::string &argument : argumentsOf(press)) {
        // all_of is true for an empty argument, which would vanish from the command unquoted; the
        // first test sends it to the quotes.
        const bool plain =
            !argument.empty() && std::all_of(argument.begin(), argument.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == ',' || c == '.' || c == '+' || c == '-' || c == '_';
            });
        if (plain) {
            command += ' ' + argument;
            continue;
        }
        command += " '";
        for (char c : argument) {
            // A single quote cannot stand inside single quotes, so they are closed, an escaped
            // quote is put in and they are opened again: a'b becomes 'a'\''b'.
            command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        command += '\'';
    }
    return command;
}

std::string sha256Hex(const std::string &bytes)
{
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), QCryptographicHash::Sha256);
    return digest.toHex().toStdString();
}

struct Outcome {
    int status = -1;
    std::string digest;
    std::string err;
};

std::vector<Outcome> carryOut(const std::vector<GoldenPress> &presses)
{
    // Sized before the threads start and not resized after, so each worker writes its own elements
    // without a lock.
    std::vector<Outcome> outcomes(presses.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // next++ gives an index to one worker only. Each worker draws one index past the end
        // before it stops: with 3 presses and 2 workers, next ends at 5.
        for (std::size_t i = next++; i < presses.size(); i = next++) {
            const ProcessRun run = runRender(argumentsOf(presses[i]));
            outcomes[i] = Outcome{run.status, sha256Hex(run.out), run.err};
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 2.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 16u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i) {
        threads.emplace_back(work);
    }
    // work refers to outcomes and next, so the threads must end before this function returns;
    // joining also makes their writes visible here.
    for (std::thread &thread : threads) {
        thread.join();
    }
    return outcomes;
}

TEST(GoldenTraces, EveryPressPrintsTheRecordedTrace)
{
    const GoldenList list = readGoldenList(ZORVEL_GOLDEN_TRACES);
    for (const std::string &fault : list.faults) {
        ADD_FAILURE() << ZORVEL_GOLDEN_TRACES << ": " << fault;
    }
    // Stops only after the loop has reported each bad row, so a list read in part is not run.
    ASSERT_TRUE(list.faults.empty());
    ASSERT_FALSE(list.presses.empty()) << ZORVEL_GOLDEN_TRACES << " holds no press";

    const std::vector<Outcome> outcomes = carryOut(list.presses);
    int differing = 0;
    for (std::size_t i = 0; i < list.presses.size(); ++i) {
        const GoldenPress &press = list.presses[i];
        const Outcome &outcome = outcomes[i];
        // The digest is compared only after a run that succeeded, and the else keeps a press from
        // being counted twice.
        if (outcome.status != 0) {
            ++differing;
            ADD_FAILURE() << "line " << press.line << ", " << press.window << ": exit status "
                          << outcome.status << ", " << outcome.err << "\n    " << commandOf(press);
        } else if (outcome.digest != press.digest) {
            ++differing;
            ADD_FAILURE() << "line " << press.line << ", " << press.window
                          << ": the trace differs from the recorded one\n    " << commandOf(press);
        }
    }
    EXPECT_EQ(differing, 0) << "of " << list.presses.size() << " presses; if the change is meant "
                            << "to change these traces, run scripts/golden --update";
}

} // namespace
} // namespace zorvel::test
