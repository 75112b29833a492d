// zorvel-render's outputs against the ways a hostile or careless call can lose work: an output
// that is the file standard output is redirected to, one file by two names or on two lines of a
// batch, a NUL in a line's file name, a kill while a file is put in place, a path as long as the
// system allows, a pipe nobody reads, and a batch too large, too long a line or too little memory
// or descriptors to draw in.

#include "tests/render/run_render.h"
#include "tests/support/file_bytes.h"
#include "tests/support/param_name.h"
#include "tests/support/scratch_test.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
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

using HostileOutput = ScratchTest;

void writeFile(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

const std::string kPngStart = "\x89PNG\r\n";

struct RedirectedOutput {
    const char *name;
    const char *script;                // run by the shell in the scratch folder
    std::vector<std::string> argument; // the output options of the call
    const char *before;                // what the file must start with
    const char *kind;                  // what follows it: "png", "svg" or "trace"
    const char *after;                 // what the file must end with
};

void PrintTo(const RedirectedOutput &row, std::ostream *out)
{
    printRow(out, row.name, {"script", "argument"}, row.script, row.argument);
}

class StandardOutputFile : public HostileOutput,
                           public ::testing::WithParamInterface<RedirectedOutput>
{
};

// An output that names the file standard output goes to is written into the stream, after what it
// holds, and the file is never replaced: what the shell or the trace wrote before stays.
TEST_P(StandardOutputFile, IsWrittenIntoTheStream)
{
    const RedirectedOutput &c = GetParam();
    std::vector<std::string> arguments{"--window", "Stepen", "--text1", "2"};
    arguments.insert(arguments.end(), c.argument.begin(), c.argument.end());
    const ProcessRun run = runRenderInShell(c.script, arguments, m_folder.string());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string written = contentsOf(m_folder / "log.bin");
    ASSERT_TRUE(written.starts_with(c.before)) << written.substr(0, 40);
    const std::string rest = written.substr(std::string_view(c.before).size());
    const std::string kind = c.kind;
    if (kind == "png") {
        EXPECT_TRUE(rest.starts_with(kPngStart));
    } else if (kind == "svg") {
        EXPECT_TRUE(rest.starts_with("<?xml")) << rest.substr(0, 40);
    } else {
        // The trace first, then the picture after it.
        EXPECT_TRUE(rest.starts_with("Cls\nScale -13 13 13 -13\n")) << rest.substr(0, 40);
        EXPECT_NE(rest.find(kPngStart), std::string::npos);
    }
    EXPECT_TRUE(written.ends_with(c.after));
    EXPECT_EQ(m_folder.names(), std::set<std::string>{"log.bin"});
}

INSTANTIATE_TEST_SUITE_P(
    Redirections, StandardOutputFile,
    ::testing::Values(RedirectedOutput{"devStdoutAppended",
                                       "printf 'important\\n' > log.bin; exec \"$@\" >> log.bin",
                                       {"--png", "/dev/stdout"},
                                       "important\n",
                                       "png",
                                       "IEND\xae\x42\x60\x82"},
                      RedirectedOutput{"devFdOneBetweenLines",
                                       "(echo header; \"$@\"; echo footer) > log.bin",
                                       {"--svg", "/dev/fd/1"},
                                       "header\n",
                                       "svg",
                                       "footer\n"},
                      RedirectedOutput{"theFileByItsOwnName",
                                       "printf 'important\\n' > log.bin; exec \"$@\" >> log.bin",
                                       {"--png", "log.bin"},
                                       "important\n",
                                       "png",
                                       "IEND\xae\x42\x60\x82"},
                      RedirectedOutput{"afterTheTrace",
                                       "exec \"$@\" > log.bin",
                                       {"--trace", "--png", "/dev/stdout"},
                                       "",
                                       "trace",
                                       "IEND\xae\x42\x60\x82"}),
    RowName());

// One new file by two names, through a link to its folder: refused in one call, and on two lines
// of a batch, where the second line is refused and the first line's picture stays; a line's
// output named through the link beside the sheet is refused too.
TEST_F(HostileOutput, OneNewFileByTwoNamesIsRefused)
{
    fs::create_directory(m_folder / "d");
    fs::create_directory_symlink("d", m_folder / "dlink");
    const ProcessRun call = runRender(
        {"--window", "Stepen", "--text1", "2", "--png", path("d/x"), "--svg", path("dlink/x")});
    EXPECT_EQ(call.status, 2);
    EXPECT_EQ(call.err,
              "zorvel-render: --png and --svg name the same file " + path("dlink/x") + "\n");
    EXPECT_FALSE(fs::exists(m_folder / "d/x"));

    writeFile(m_folder / "lines.txt", "--window Stepen --text1 2 --png graph.png\n"
                                      "--window Stepen --text1 3 --png d/../graph.png\n"
                                      "--window Stepen --text1 4 --png dlink/s.pdf\n"
                                      "--window Stepen --text1 5 --svg d/p.svg\n"
                                      "--window Stepen --text1 6 --svg dlink/p.svg\n");
    const ProcessRun first = runRender({"--batch", path("lines.txt")});
    EXPECT_EQ(first.status, 1);
    const std::string lines = path("lines.txt");
    EXPECT_EQ(first.err, "zorvel-render: " + lines + ":2: --png names the file " +
                             path("d/../graph.png") + " that line 1 writes\n" +
                             "zorvel-render: " + lines + ":5: --svg names the file " +
                             path("dlink/p.svg") + " that line 4 writes\n");
    // The picture of line 1, n = 2, and not line 2's.
    const ProcessRun two =
        runRender({"--window", "Stepen", "--text1", "2", "--png", path("two.png")});
    ASSERT_EQ(two.status, 0);
    EXPECT_EQ(contentsOf(m_folder / "graph.png"), contentsOf(m_folder / "two.png"));

    fs::remove(m_folder / "d/s.pdf");
    const ProcessRun sheet = runRender({"--batch", path("lines.txt"), "--sheet", path("d/s.pdf")});
    EXPECT_NE(sheet.err.find(":3: --png and --sheet name the same file " + path("d/s.pdf")),
              std::string::npos)
        << sheet.err;
    EXPECT_EQ(contentsOf(m_folder / "d/s.pdf").substr(0, 5), "%PDF-");
}

// The system reads a name up to its first NUL: a line's name with one is refused whole, rather
// than cut to another file (the sheet's, here).
TEST_F(HostileOutput, NulInALineOutputNameIsRefused)
{
    writeFile(m_folder / "lines.txt", std::string("--window Stepen --text1 2 --png \"a") + '\0' +
                                          "b.png\"\n--window Stepen --text1 3 --pdf sheet.pdf" +
                                          '\0' + "x\n--window Stepen --text1 4\n");
    const ProcessRun run = runRender({"--batch", path("lines.txt"), "--sheet", path("sheet.pdf")});
    EXPECT_EQ(run.status, 1);
    const std::string lines = path("lines.txt");
    EXPECT_EQ(run.err, "zorvel-render: " + lines + ":1: cannot write " + path("a?b.png") +
                           ": the name holds a NUL byte\n" + "zorvel-render: " + lines +
                           ":2: cannot write " + path("sheet.pdf?x") +
                           ": the name holds a NUL byte\n");
    EXPECT_EQ(m_folder.names(), (std::set<std::string>{"lines.txt", "sheet.pdf"}));
    EXPECT_EQ(contentsOf(m_folder / "sheet.pdf").substr(0, 5), "%PDF-");
}

// A SIGKILL at the one rename the tool makes: a new file is linked into place without ever having
// another name, so nothing is left but the picture; a file replaced needs a hidden name for that
// instant, and the kill leaves exactly that, complete, beside the old file.
TEST_F(HostileOutput, AKillAtTheRenameLeavesNoNewFilesTemporary)
{
    if (::access("/usr/bin/strace", X_OK) != 0) {
        GTEST_SKIP() << "strace is not installed: it injects the kill";
    }
    const std::vector<std::string> killed{
        "/usr/bin/strace",  "-f",       "-o",
        "/dev/null",        "-e",       "inject=rename,renameat,renameat2:signal=SIGKILL",
        ZORVEL_RENDER_PATH, "--window", "Stepen",
        "--text1",          "2",        "--png",
        path("out.png")};
    // A sanitized build's leak check cannot run under a tracer: it is left out there.
    const Environment untraceable{{"ASAN_OPTIONS", "detect_leaks=0"}};
    const ProcessRun fresh = runProcess(killed, untraceable);
    ASSERT_TRUE(fresh.ran);
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(m_folder.names(), std::set<std::string>{"out.png"});
    EXPECT_TRUE(contentsOf(m_folder / "out.png").starts_with(kPngStart));

    writeFile(m_folder / "out.png", "the picture before");
    const ProcessRun replacing = runProcess(killed, untraceable);
    EXPECT_EQ(replacing.signal, SIGKILL) << replacing.status;
    EXPECT_EQ(contentsOf(m_folder / "out.png"), "the picture before");
    std::size_t temporaries = 0;
    for (const std::string &name : m_folder.names()) {
        if (name.starts_with(".zorvel-")) {
            ++temporaries;
            EXPECT_TRUE(contentsOf(m_folder / name).starts_with(kPngStart));
        }
    }
    EXPECT_EQ(temporaries, 1u);
}

// An absolute path of 4,094 bytes (the system's limit is 4,095), with a short last name in a long
// folder: the temporary's name is taken in the folder, not spelt after it.
TEST_F(HostileOutput, APathAsLongAsTheSystemAllowsIsWritten)
{
    std::string folder = m_folder.string();
    const std::size_t wanted = 4094 - std::string("/x.png").size();
    ASSERT_LT(folder.size() + 2, wanted);
    while (folder.size() < wanted) {
        folder += '/' + std::string(std::min<std::size_t>(200, wanted - folder.size() - 1), 'd');
    }
    ASSERT_EQ(folder.size(), wanted);
    fs::create_directories(folder);
    const std::string target = folder + "/x.png";
    ASSERT_EQ(target.size(), 4094u);
    for (const char *round : {"new", "replacing"}) {
        const ProcessRun run = runRender({"--window", "Stepen", "--text1", "2", "--png", target});
        EXPECT_EQ(run.status, 0) << round << ": " << run.err.substr(run.err.size() - 60);
        EXPECT_TRUE(contentsOf(target).starts_with(kPngStart)) << round;
    }
    std::set<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::set<std::string>{"x.png"});
}

// A pipe that no program reads would hold the batch before its first line: it is refused at once.
TEST_F(HostileOutput, APipeThatNobodyReadsIsRefused)
{
    ASSERT_EQ(mkfifo(path("sheet.pdf").c_str(), 0600), 0);
    writeFile(m_folder / "lines.txt", "--window Stepen --text1 2 --png one.png\n");
    ProcessPlace place;
    place.secondsLimit = 20;
    const ProcessRun sheet =
        runRender({"--batch", path("lines.txt"), "--sheet", path("sheet.pdf")}, place);
    EXPECT_FALSE(sheet.timedOut);
    EXPECT_EQ(sheet.status, 2);
    EXPECT_EQ(sheet.err, "zorvel-render: cannot write " + path("sheet.pdf") +
                             ": it is a pipe that no program reads\n");
    const ProcessRun line =
        runRender({"--window", "Stepen", "--text1", "2", "--png", path("sheet.pdf")}, place);
    EXPECT_FALSE(line.timedOut);
    EXPECT_EQ(line.status, 2);
}

// A batch line is at most 1 MiB: /dev/zero, or endless bytes with no line end, stop at the first
// line past it, said with status 2, the lines before it drawn. A line of just 1 MiB is read, from
// standard input in time linear in its length.
TEST_F(HostileOutput, ABatchLineIsBounded)
{
    ProcessPlace place;
    place.secondsLimit = 60;
    const ProcessRun zero = runRender({"--batch", "/dev/zero"}, place);
    EXPECT_EQ(zero.status, 2);
    EXPECT_EQ(zero.err, "zorvel-render: /dev/zero: line 1 is longer than 1048576 bytes: the rest "
                        "of the batch is not read\n");

    const std::string press = "--window Stepen --text1 2 --png one.png\n";
    const ProcessRun endless =
        runRenderInShell("{ printf '%s\\n' '" + press.substr(0, press.size() - 1) +
                             "'; exec head -c 50000000 /dev/zero; } | \"$@\"",
                         {"--batch", "-"}, m_folder.string());
    EXPECT_EQ(endless.status, 2);
    EXPECT_EQ(endless.err, "zorvel-render: standard input: line 2 is longer than 1048576 bytes: "
                           "the rest of the batch is not read\n");
    EXPECT_TRUE(contentsOf(m_folder / "one.png").starts_with(kPngStart));

    // A comment of exactly the most bytes a line may hold, and the press after it.
    std::string lines = "#" + std::string(1048575, 'x') + "\n--window Stepen --text1 2 --png " +
                        path("two.png") + "\n";
    place.standardInput = lines;
    const ProcessRun longest = runRender({"--batch", "-"}, place);
    EXPECT_EQ(longest.status, 0) << longest.err;
    EXPECT_TRUE(contentsOf(m_folder / "two.png").starts_with(kPngStart));
}

// Too few descriptors to start Qt's platform, or too little memory to finish a PDF: one line said
// and status 2, no core dump, and the lines drawn before it stay.
TEST_F(HostileOutput, RunningOutOfDescriptorsOrMemoryIsSaid)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitized build reserves more address space than the limit allows";
#endif
    const ProcessRun descriptors = runRenderInShell("ulimit -n 7 && exec \"$@\"",
                                                    {"--window", "Stepen", "--text1", "2", "--png",
                                                     "a.png", "--svg", "a.svg", "--pdf", "a.pdf"},
                                                    m_folder.string());
    EXPECT_EQ(descriptors.status, 2);
    EXPECT_EQ(descriptors.err.find('\n'), descriptors.err.size() - 1) << descriptors.err;
    EXPECT_NE(descriptors.err.find("Too many open files"), std::string::npos) << descriptors.err;

    writeFile(m_folder / "lines.txt", "--window Stepen --text1 2 --png first.png\n"
                                      "--window Stepen --text1 -3 --pdf large.pdf\n"
                                      "--window Stepen --text1 2 --png third.png\n");
    const ProcessRun memory = runRenderInShell("ulimit -v 100000 && exec \"$@\"",
                                               {"--batch", "lines.txt"}, m_folder.string());
    EXPECT_EQ(memory.status, 2);
    EXPECT_EQ(memory.err, "zorvel-render: lines.txt:2: not enough memory\n");
    EXPECT_EQ(m_folder.names(), (std::set<std::string>{"first.png", "lines.txt"}));
}

// A long batch takes no descriptor for good per line, so that no number of lines runs into the
// limit: 300 lines of three outputs each, with descriptors for three or four lines at most.
TEST_F(HostileOutput, ALongBatchKeepsNoDescriptorPerLine)
{
    std::ofstream lines(path("lines.txt"));
    for (int i = 0; i < 300; ++i) {
        lines << "--window Stepen --text1 " << i % 5 - 2 << " --png p" << i << ".png --svg p" << i
              << ".svg --pdf p" << i << ".pdf\n";
    }
    lines.close();
    const ProcessRun run =
        runRenderInShell("ulimit -n 16 && exec \"$@\"",
                         {"--batch", "lines.txt", "--sheet", "sheet.pdf"}, m_folder.string());
    EXPECT_EQ(run.status, 0) << run.err.substr(0, 200);
    EXPECT_EQ(m_folder.names().size(), 2u + 3 * 300);
}

} // namespace
} // namespace zorvel::test
