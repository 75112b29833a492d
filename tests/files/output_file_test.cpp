// The output file's temporary files against every way the process can die: a child process holds
// outputs open and is ended by a signal, and the folder must then hold nothing but what was there.
// The hidden named files are tested here on purpose: the unnamed ones cannot be left behind, and a
// file system without them gets only the named ones; a new file made without a name is killed
// with SIGKILL as well.

#include "files/output_file.h"
#include "tests/support/param_name.h"
#include "tests/support/scratch_test.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvel::test
{
namespace
{

class OutputFileDeath : public ScratchTest
{
protected:
    std::size_t temporaryCount() const
    {
        std::size_t count = 0;
        for (const std::string &name : m_folder.names()) {
            count += name.starts_with(".zorvel-") ? 1 : 0;
        }
        return count;
    }
};

struct EndingSignal {
    const char *name;
    int signal;
};

void PrintTo(const EndingSignal &row, std::ostream *out)
{
    *out << row.name;
}

class OutputFileSignal : public OutputFileDeath, public ::testing::WithParamInterface<EndingSignal>
{
};

// Two outputs wait in named temporary files when the signal comes: both are removed, the targets
// are not made, and the process ends by that same signal, as it would have without the handler.
TEST_P(OutputFileSignal, RemovesEveryNamedTemporary)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        removeTemporariesOnInterrupt();
        OutputFile picture;
        OutputFile sheet;
        const bool opened = !picture.open(path("picture.png"), OutputFile::Waiting::Named) &&
                            !sheet.open(path("sheet.pdf"), OutputFile::Waiting::Named);
        const char said = opened ? 'y' : 'n';
        if (write(ready[1], &said, 1) != 1) {
            _exit(3);
        }
        while (true) {
            pause();
        }
    }
    close(ready[1]);
    char said = 0;
    EXPECT_EQ(read(ready[0], &said, 1), 1);
    close(ready[0]);
    EXPECT_EQ(said, 'y');
    EXPECT_EQ(temporaryCount(), 2u);
    kill(child, GetParam().signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);
    EXPECT_EQ(m_folder.names(), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Signals, OutputFileSignal,
    ::testing::Values(EndingSignal{"SIGINT", SIGINT}, EndingSignal{"SIGTERM", SIGTERM},
                      EndingSignal{"SIGHUP", SIGHUP}, EndingSignal{"SIGQUIT", SIGQUIT},
                      EndingSignal{"SIGUSR1", SIGUSR1}, EndingSignal{"SIGUSR2", SIGUSR2},
                      EndingSignal{"SIGALRM", SIGALRM}, EndingSignal{"SIGXCPU", SIGXCPU},
                      EndingSignal{"SIGVTALRM", SIGVTALRM}, EndingSignal{"SIGPROF", SIGPROF},
                      EndingSignal{"SIGABRT", SIGABRT}, EndingSignal{"SIGRTMIN", SIGRTMIN}),
    RowName());

// A process that makes, fills and renames named temporaries as fast as it can is ended at random
// moments: whenever the signal falls, even between the making of a file and anything after it,
// no temporary file is left.
TEST_F(OutputFileDeath, NoMomentLeavesANamedTemporary)
{
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> pause(0, 400);
    for (int round = 0; round < 300; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            removeTemporariesOnInterrupt();
            const std::string target = path("picture.png");
            if (write(ready[1], "y", 1) != 1) {
                _exit(3);
            }
            while (true) {
                OutputFile picture;
                if (!picture.open(target, OutputFile::Waiting::Named)) {
                    static_cast<void>(picture.commit("bytes of a picture"));
                }
            }
        }
        close(ready[1]);
        char said = 0;
        EXPECT_EQ(read(ready[0], &said, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, round % 2 == 0 ? SIGTERM : SIGINT);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        ASSERT_EQ(temporaryCount(), 0u) << "round " << round;
    }
}

// A new file is linked into place straight from its file without a name: a process that makes new
// files as fast as it can, killed by SIGKILL at random moments (no handler runs), never leaves a
// hidden one. Where the folder has no unnamed files there is no such promise.
TEST_F(OutputFileDeath, AKillLeavesNoTemporaryOfANewFile)
{
    const int probe = open(m_folder.string().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe < 0) {
        GTEST_SKIP() << "the scratch folder's file system has no files without a name";
    }
    close(probe);
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> pause(0, 400);
    for (int round = 0; round < 300; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            const std::string target = path("picture.png");
            if (write(ready[1], "y", 1) != 1) {
                _exit(3);
            }
            while (true) {
                OutputFile picture;
                if (!picture.open(target) && !picture.commit("bytes of a picture")) {
                    unlink(target.c_str());
                }
            }
        }
        close(ready[1]);
        char said = 0;
        EXPECT_EQ(read(ready[0], &said, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        ASSERT_EQ(temporaryCount(), 0u) << "round " << round;
        unlink(path("picture.png").c_str());
    }
}

} // namespace
} // namespace zorvel::test
