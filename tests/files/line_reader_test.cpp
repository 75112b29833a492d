// A batch's lines read from a descriptor: every kind of line end, a line end cut between two
// reads, the byte order mark at the start only, and the bound on a line's length.

#include "files/line_reader.h"
#include "tests/support/param_name.h"
#include "tests/support/scratch_test.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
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

} // namespace
} // namespace zorvel::test
