// zorvel-render's outputs when the place they go fails: a full device, a full disk (a file size
// limit), a missing folder. Every failure is exit status 2 with one line on standard error, and
// leaves what was there before as it was, with no partial or temporary file beside it.

#include "tests/render/run_render.h"
#include "tests/support/file_bytes.h"
#include "tests/support/param_name.h"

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

class RenderOutput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("zorvel-render-output-" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }

    void TearDown() override { fs::remove_all(m_folder); }

    // The names in the scratch folder, as raw bytes.
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const fs::directory_entry &entry : fs::directory_iterator(m_folder)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

    fs::path m_folder;
};

// A picture of about 10 KB at scale 1 and about 60 KB at scale 4.
const std::vector<std::string> kPress{"--window", "Stepen", "--text1", "-3"};

// The bytes of a good picture that stands where a failing run is told to write.
const std::string kGoodFile = "a picture drawn before, which a failed write must leave alone";

RenderPlace standardOutputTo(const std::string &path)
{
    RenderPlace place;
    place.standardOutput = path;
    return place;
}

RenderPlace diskFullAfter(long bytes)
{
    RenderPlace place;
    place.fileSizeLimit = bytes;
    return place;
}

struct FailingOutput {
    const char *name;
    std::vector<std::string> arguments; // a leading "@" stands for the scratch folder
    RenderPlace place;
    const char *said; // part of the one line on standard error
};

void PrintTo(const FailingOutput &output, std::ostream *out)
{
    *out << output.name;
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
        const RenderRun run = runRender(arguments, c.place);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        if (previous) {
            EXPECT_EQ(contentsOf(target), kGoodFile);
            EXPECT_EQ(names(), std::set<std::string>{"out.png"});
        } else {
            EXPECT_EQ(names(), std::set<std::string>{});
        }
    }

    // The device the picture went to is still the device.
    struct stat full {
    };

    ASSERT_EQ(stat("/dev/full", &full), 0);
    EXPECT_TRUE(S_ISCHR(full.st_mode));
}

INSTANTIATE_TEST_SUITE_P(
    Places, FailingRender,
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
    const RenderRun whole = runRender(press);
    ASSERT_EQ(whole.status, 0) << whole.err;
    constexpr long kLimit = 200001;
    ASSERT_GT(whole.out.size(), 3 * static_cast<std::size_t>(kLimit));

    const fs::path trace = m_folder / "trace.txt";
    const RenderRun run = runRender(press, [&] {
        RenderPlace place = standardOutputTo(trace.string());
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
    const RenderRun run = runRender(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentsOf(real).substr(1, 3), "PNG");
    EXPECT_GT(contentsOf(real).size(), 1000u);
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names(), (std::set<std::string>{"link.png", "real.png"}));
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
        const RenderRun run = runRender(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(names(), std::set<std::string>{name});
        EXPECT_EQ(contentsOf(m_folder / name).substr(1, 3), "PNG");
        fs::remove(m_folder / name);
    }
}

} // namespace
} // namespace zorvel::test
