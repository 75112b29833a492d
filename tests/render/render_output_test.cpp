// zorvel-render's outputs when the place they go fails: a full device, a full disk (a file size
// limit), a missing folder. Every failure is exit status 2 with one line on standard error, and
// leaves what was there before as it was, with no partial or temporary file beside it.

#include "tests/render/run_render.h"
#include "tests/support/file_bytes.h"
#include "tests/support/param_name.h"
#include "tests/support/scratch_test.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zorvel::test
{
namespace
{

namespace fs = std::filesystem;

void writeFile(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

int lineCount(const std::string &text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

using RenderOutput = ScratchTest;

// A picture of about 10 KB at scale 1 and about 60 KB at scale 4.
const std::vector<std::string> kPress{"--window", "Stepen", "--text1", "-3"};

// The bytes of a good picture that stands where a failing run is told to write.
const std::string kGoodFile = "a picture drawn before, which a failed write must leave alone";

ProcessPlace standardOutputTo(const std::string &path)
{
    ProcessPlace place;
    place.standardOutput = path;
    return place;
}

ProcessPlace diskFullAfter(long bytes)
{
    ProcessPlace place;
    place.fileSizeLimit = bytes;
    return place;
}

struct FailingOutput {
    const char *name;
    std::vector<std::string> arguments; // a leading "@" stands for the scratch folder
    ProcessPlace place;
    const char *said; // part of the one line on standard error
};

void PrintTo(const FailingOutput &row, std::ostream *out)
{
    printRow(out, row.name, {"arguments", "place", "said"}, row.arguments, row.place, row.said);
}

class FailingRender : public RenderOutput, public ::testing::WithParamInterface<FailingOutput>
{
};

// Run once over a good file, which must stay as it was, and once where there is none, which must
// stay so: no empty or partial file is left.
TEST_P(FailingRender, SaysSoOnceAndLeavesThePreviousFile)
{
    const FailingOutput &c = GetParam();
    const fs::path target = m_folder / "out.png";
    std::vector<std::string> arguments = kPress;
    for (const std::string &argument : c.arguments) {
        arguments.push_back(argument.starts_with('@') ? m_folder.string() + argument.substr(1)
                                                      : argument);
    }
    for (const bool previous : {true, false}) {
        if (previous) {
            writeFile(target, kGoodFile);
        } else {
            fs::remove(target);
        }
        const ProcessRun run = runRender(arguments, c.place);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        if (previous) {
            EXPECT_EQ(contentsOf(target), kGoodFile);
            EXPECT_EQ(m_folder.names(), std::set<std::string>{"out.png"});
        } else {
            EXPECT_EQ(m_folder.names(), std::set<std::string>{});
        }
    }

    // The device the picture went to is still the device.
    struct stat full {
    };

    ASSERT_EQ(stat("/dev/full", &full), 0);
    EXPECT_TRUE(S_ISCHR(full.st_mode));
}

INSTANTIATE_TEST_SUITE_P(
    FailingOutputs, FailingRender,
    ::testing::Values(
        FailingOutput{"pictureToAFullDevice", {"--png", "/dev/full"}, {}, "/dev/full"},
        FailingOutput{
            "traceToAFullDevice", {"--trace"}, standardOutputTo("/dev/full"), "standard output"},
        FailingOutput{"traceAndPictureToAFullDevice",
                      {"--trace", "--png", "@/out.png"},
                      standardOutputTo("/dev/full"),
                      "standard output"},
        FailingOutput{
            "helpToAFullDevice", {"--help"}, standardOutputTo("/dev/full"), "standard output"},
        // The small picture fits in the file system's first block: the write that fails is the
        // last one, made when the file is closed.
        FailingOutput{
            "smallPictureToAFullDisk", {"--png", "@/out.png"}, diskFullAfter(4096), "out.png"},
        FailingOutput{"largePictureToAFullDisk",
                      {"--png", "@/out.png", "--scale", "4"},
                      diskFullAfter(8192),
                      "out.png"},
        FailingOutput{
            "pictureIntoAMissingFolder", {"--png", "@/missing/out.png"}, {}, "missing/out.png"},
        FailingOutput{"pictureOverAFolder", {"--png", "@"}, {}, "Is a directory"},
        FailingOutput{"svgToAFullDisk", {"--svg", "@/out.png"}, diskFullAfter(4096), "out.png"},
        FailingOutput{"pdfToAFullDisk", {"--pdf", "@/out.png"}, diskFullAfter(4096), "out.png"},
        FailingOutput{"pdfToAFullDevice", {"--pdf", "/dev/full"}, {}, "/dev/full"}),
    RowName());

// The trace goes out as it is formed: a disk that fills up part way through it (the limit falls
// inside a piece, after a few whole ones) leaves exactly the trace's beginning, and the call fails.
TEST_F(RenderOutput, TraceToAFullDiskFailsAfterItsBeginning)
{
    const std::vector<std::string> press{"--window", "Stepen", "--text1", "-3", "--trace"};
    const ProcessRun whole = runRender(press);
    ASSERT_EQ(whole.status, 0) << whole.err;
    constexpr long kLimit = 200001;
    ASSERT_GT(whole.out.size(), 3 * static_cast<std::size_t>(kLimit));

    const fs::path trace = m_folder / "trace.txt";
    const ProcessRun run = runRender(press, [&] {
        ProcessPlace place = standardOutputTo(trace.string());
        place.fileSizeLimit = kLimit;
        return place;
    }());
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("standard output"), std::string::npos) << run.err;
    EXPECT_TRUE(contentsOf(trace) == whole.out.substr(0, kLimit));
}

// A good write replaces the file whole, keeps its permissions and the link that names it, and
// leaves nothing else in the folder.
TEST_F(RenderOutput, PictureReplacesTheFileItNames)
{
    const fs::path real = m_folder / "real.png";
    const fs::path link = m_folder / "link.png";
    writeFile(real, kGoodFile);
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.png", link);
    std::vector<std::string> arguments = kPress;
    arguments.insert(arguments.end(), {"--png", link.string()});
    const ProcessRun run = runRender(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentsOf(real).substr(1, 3), "PNG");
    EXPECT_GT(contentsOf(real).size(), 1000u);
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(m_folder.names(), (std::set<std::string>{"link.png", "real.png"}));
}

// A name is the bytes given, whether or not they are UTF-8.
TEST_F(RenderOutput, PictureLandsAtExactlyTheNameGiven)
{
    for (const std::string name : {"bad\xff.png",
                                   "\xd0\x93\xd1\x80\xd0\xb0\xd1\x84\xd0\xb8\xd0"
                                   "\xba.png",
                                   "sp ace\t.png"}) {
        std::vector<std::string> arguments = kPress;
        arguments.insert(arguments.end(), {"--png", (m_folder / name).string()});
        const ProcessRun run = runRender(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(m_folder.names(), std::set<std::string>{name});
        EXPECT_EQ(contentsOf(m_folder / name).substr(1, 3), "PNG");
        fs::remove(m_folder / name);
    }
}

// An output opened while a standard stream is closed must not take its place: the trace then
// fails as written to nowhere and leaves the picture unwritten, and the notes meant for standard
// error are lost rather than written into the sheet.
TEST_F(RenderOutput, ClosedStandardStreamTakesNoOutput)
{
    std::vector<std::string> arguments = kPress;
    arguments.insert(arguments.end(), {"--trace", "--png", "out.png"});
    const ProcessRun traced = runRenderInShell("exec \"$@\" >&-", arguments, m_folder.string());
    EXPECT_EQ(traced.status, 2) << traced.err;
    EXPECT_EQ(traced.err, "zorvel-render: cannot write to standard output: Bad file descriptor\n");
    EXPECT_EQ(m_folder.names(), std::set<std::string>{});

    writeFile(m_folder / "lines.txt", "--window Kvadrat --text1 0 --text2 1 --text3 2\n");
    const ProcessRun noted = runRenderInShell(
        "exec \"$@\" 2>&-", {"--batch", "lines.txt", "--sheet", "lines.pdf"}, m_folder.string());
    // The line's press ends with a message, which makes the batch's status 1.
    EXPECT_EQ(noted.status, 1);
    EXPECT_EQ(contentsOf(m_folder / "lines.pdf").substr(0, 5), "%PDF-");
}

// A batch read from a standard input that cannot be read names it as such.
TEST_F(RenderOutput, UnreadableStandardInputIsNamed)
{
    for (const auto &[redirection, said] : std::vector<std::pair<std::string, std::string>>{
             {"<&-", "Bad file descriptor"}, {"< .", "Is a directory"}}) {
        const ProcessRun run =
            runRenderInShell("exec \"$@\" " + redirection, {"--batch", "-"}, m_folder.string());
        EXPECT_EQ(run.status, 2) << redirection;
        EXPECT_EQ(run.err, "zorvel-render: cannot read standard input: " + said + "\n");
    }
}

// A symbolic link is followed (see PictureReplacesTheFileItNames), but one that names no file is
// refused, as is a loop of links: replacing it would lose the link, and following it would write
// wherever it points. A file with other hard links gets a new file under the name given: the other
// names keep the old one.
TEST_F(RenderOutput, LinkToNothingIsRefusedAndAHardLinkKeepsTheOldFile)
{
    fs::create_symlink("missing.png", m_folder / "dangling.png");
    fs::create_symlink("loop-b.png", m_folder / "loop-a.png");
    fs::create_symlink("loop-a.png", m_folder / "loop-b.png");
    for (const auto &[name, said] : std::vector<std::pair<std::string, std::string>>{
             {"dangling.png", "it is a symbolic link to a file that does not exist"},
             {"loop-a.png", "Too many levels of symbolic links"}}) {
        std::vector<std::string> arguments = kPress;
        arguments.insert(arguments.end(), {"--png", (m_folder / name).string()});
        const ProcessRun run = runRender(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err,
                  "zorvel-render: cannot write " + (m_folder / name).string() + ": " + said + "\n");
    }
    EXPECT_EQ(m_folder.names(),
              (std::set<std::string>{"dangling.png", "loop-a.png", "loop-b.png"}));
    EXPECT_TRUE(fs::is_symlink(m_folder / "dangling.png"));

    writeFile(m_folder / "picture.png", kGoodFile);
    fs::create_hard_link(m_folder / "picture.png", m_folder / "other-name.png");
    std::vector<std::string> arguments = kPress;
    arguments.insert(arguments.end(), {"--png", (m_folder / "picture.png").string()});
    ASSERT_EQ(runRender(arguments).status, 0);
    EXPECT_EQ(contentsOf(m_folder / "picture.png").substr(1, 3), "PNG");
    EXPECT_EQ(contentsOf(m_folder / "other-name.png"), kGoodFile);
}

// A file grown past the process's limit and a pipe whose reader has gone end the process by a
// signal by default, which would leave nothing said: both are write failures like any other,
// reported, with the previous file kept and nothing left beside it.
TEST_F(RenderOutput, FileSizeLimitIsAFailedWrite)
{
    writeFile(m_folder / "out.png", kGoodFile);
    std::vector<std::string> arguments = kPress;
    arguments.insert(arguments.end(), {"--png", "out.png", "--scale", "4"});
    const ProcessRun run =
        runRenderInShell("ulimit -f 8 && exec \"$@\"", arguments, m_folder.string());
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.err, "zorvel-render: cannot write out.png: File too large\n");
    EXPECT_EQ(contentsOf(m_folder / "out.png"), kGoodFile);
    EXPECT_EQ(m_folder.names(), std::set<std::string>{"out.png"});
}

TEST_F(RenderOutput, BrokenPipeIsAFailedWrite)
{
    std::string lines;
    for (int i = 0; i < 3; ++i) {
        lines += "--window Stepen --text1 -3 --trace\n";
    }
    writeFile(m_folder / "lines.txt", lines);
    const ProcessRun run =
        runRenderInShell("{ \"$@\"; echo $? > status; } | head -c 10 > /dev/null",
                         {"--batch", "lines.txt", "--sheet", "lines.pdf"}, m_folder.string());
    // Every line failed, so no sheet is written: status 2.
    EXPECT_EQ(contentsOf(m_folder / "status"), "2\n") << run.err;
    EXPECT_EQ(lineCount(run.err), 4) << run.err;
    EXPECT_NE(run.err.find("lines.txt:1: cannot write to standard output: Broken pipe\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(m_folder.names(), (std::set<std::string>{"lines.txt", "status"}));
}

} // namespace
} // namespace zorvel::test
