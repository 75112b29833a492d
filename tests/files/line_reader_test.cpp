// A batch's lines read from a descriptor: every kind of line end, a line end cut between two
// reads, the byte order mark at the start only, and the bound on a line's length.

#include "command_line/render_options.h"
#include "files/line_reader.h"
#include "tests/support/param_name.h"
#include "tests/support/scratch_test.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace zorvel::test
{
namespace
{

struct ReadCase {
    const char *name;
    std::string text;
    std::size_t longestLine;
    std::vector<std::string> lines;
    LineReader::Got last; // End, or TooLong after the lines
};

void PrintTo(const ReadCase &row, std::ostream *out)
{
    printRow(out, row.name, {"longestLine", "lines"}, row.longestLine, row.lines);
}

class LineReading : public ScratchTest, public ::testing::WithParamInterface<ReadCase>
{
};

// The text is read from a file, which hands the reader 65,536 bytes a read: a line end placed
// across that boundary is cut between two reads.
TEST_P(LineReading, GivesEachLineWhole)
{
    const ReadCase &c = GetParam();
    std::ofstream(path("lines.txt"), std::ios::binary) << c.text;
    const int descriptor = ::open(path("lines.txt").c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    LineReader reader(descriptor, c.longestLine);
    std::vector<std::string> lines;
    std::string_view line;
    LineReader::Got got = LineReader::Got::Line;
    while ((got = reader.next(line)) == LineReader::Got::Line) {
        lines.emplace_back(line);
    }
    ::close(descriptor);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(got, c.last);
}

const std::string kRead(65535, 'x'); // one byte short of a whole read

const auto kEnd = LineReader::Got::End;
const auto kTooLong = LineReader::Got::TooLong;

INSTANTIATE_TEST_SUITE_P(
    Texts, LineReading,
    ::testing::Values(
        ReadCase{"lf", "a\nb\n", 100, {"a", "b"}, kEnd},
        ReadCase{"crLf", "a\r\nb\r\n", 100, {"a", "b"}, kEnd},
        ReadCase{"crAlone", "a\rb\r", 100, {"a", "b"}, kEnd},
        ReadCase{"lastLineWithoutEnd", "a\nb", 100, {"a", "b"}, kEnd},
        ReadCase{"emptyLines", "\n\r\n\r", 100, {"", "", ""}, kEnd},
        ReadCase{"nothing", "", 100, {}, kEnd},
        ReadCase{"byteOrderMark",
                 "\xEF\xBB\xBF"
                 "a\n",
                 100,
                 {"a"},
                 kEnd},
        ReadCase{"byteOrderMarkOnlyAtTheStart",
                 "a\n\xEF\xBB\xBF"
                 "b",
                 100,
                 {"a", "\xEF\xBB\xBF"
                       "b"},
                 kEnd},
        ReadCase{"shortFileLikeAMarkBegun", "\xEF\xBB", 100, {"\xEF\xBB"}, kEnd},
        ReadCase{"crLfCutBetweenReads", kRead + "\r\nb", 70000, {kRead, "b"}, kEnd},
        ReadCase{"crAloneAtTheEndOfARead", kRead + "\rb", 70000, {kRead, "b"}, kEnd},
        ReadCase{"lineOfTheLongestLength", "abcd\nabcd", 4, {"abcd", "abcd"}, kEnd},
        ReadCase{"longerLineAfterAGoodOne", "abcd\nabcde\nz\n", 4, {"abcd"}, kTooLong},
        ReadCase{"longerLineWithoutEnd", "abcdefgh", 4, {}, kTooLong},
        ReadCase{"longerLineBeyondARead", "a\n" + kRead + kRead + "\n", 70000, {"a"}, kTooLong}),
    RowName());

// Seeded texts of line ends, byte order mark bytes and letters, each handed to the reader in
// pieces of random sizes (a packet socket gives one piece a read): the lines are those of the
// whole text, however its line ends and its mark fall across the pieces.
TEST(LineReaderPieces, GiveTheLinesOfTheWholeText)
{
    std::mt19937 random(20270104);
    const char alphabet[] = {'a', '\r', '\n', '\xEF', '\xBB', '\xBF'};
    std::uniform_int_distribution<std::size_t> letter(0, std::size(alphabet) - 1);
    std::uniform_int_distribution<std::size_t> length(0, 40);
    std::uniform_int_distribution<std::size_t> piece(1, 5);
    for (int round = 0; round < 2000; ++round) {
        std::string text = round % 3 == 0 ? "\xEF\xBB\xBF" : "";
        for (std::size_t i = length(random); i > 0; --i) {
            text += alphabet[letter(random)];
        }
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t size = std::min(piece(random), text.size() - start);
            ASSERT_EQ(write(ends[1], text.data() + start, size), static_cast<ssize_t>(size));
            start += size;
        }
        close(ends[1]);
        LineReader reader(ends[0], 1000);
        std::vector<std::string> lines;
        std::string_view line;
        while (reader.next(line) == LineReader::Got::Line) {
            lines.emplace_back(line);
        }
        close(ends[0]);
        std::vector<std::string> whole;
        for (const std::string_view each : batchLines(text)) {
            whole.emplace_back(each);
        }
        ASSERT_EQ(lines, whole) << "round " << round;
    }
}

} // namespace
} // namespace zorvel::test
