// The files a batch's outputs would become: one file by any two of its names, whether it exists
// yet or not, and what is written into rather than replaced claims nothing.

#include "files/output_claims.h"
#include "tests/support/scratch_test.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

namespace fs = std::filesystem;

class OutputClaimsTest : public ScratchTest
{
protected:
    void SetUp() override
    {
        fs::create_directory(m_folder / "d");
        fs::create_directory_symlink("d", m_folder / "dlink");
        std::ofstream(path("d/old.png")) << "a picture";
        fs::create_symlink("d/old.png", m_folder / "old-link.png");
        fs::create_hard_link(m_folder / "d/old.png", m_folder / "old-hard.png");
    }

    // The earlier line that `later` clashes with, `earlier` claimed on line 1 first.
    std::optional<int> clashLine(const std::string &earlier, const std::string &later)
    {
        OutputClaims claims;
        EXPECT_FALSE(claims.claim({path(earlier)}, 1));
        const std::optional<OutputClaims::Clash> clash = claims.claim({path(later)}, 2);
        if (clash) {
            EXPECT_EQ(clash->path, path(later));
        }
        return clash ? std::optional<int>(clash->line) : std::nullopt;
    }
};

TEST_F(OutputClaimsTest, OneFileByTwoNamesClashes)
{
    EXPECT_EQ(clashLine("d/new.png", "dlink/new.png"), 1);
    EXPECT_EQ(clashLine("d/new.png", "d/../d/./new.png"), 1);
    EXPECT_EQ(clashLine("d/old.png", "old-link.png"), 1);
    EXPECT_EQ(clashLine("old-link.png", "dlink/old.png"), 1);
    EXPECT_EQ(clashLine("d/old.png", "old-hard.png"), 1);
}

TEST_F(OutputClaimsTest, DifferentFilesDoNot)
{
    EXPECT_EQ(clashLine("d/new.png", "new.png"), std::nullopt);
    EXPECT_EQ(clashLine("d/new.png", "d/New.png"), std::nullopt);
    // A device is written into, never replaced; a folder that does not exist cannot be written.
    EXPECT_EQ(clashLine("/dev/null", "/dev/null"), std::nullopt);
    EXPECT_EQ(clashLine("missing/new.png", "missing/new.png"), std::nullopt);
    // A name cut at its NUL would be another file's: it is refused when opened, and claims none.
    EXPECT_EQ(clashLine(std::string("d/old.png\0x", 11), "d/old.png"), std::nullopt);
}

// A file claimed before it is made is still the same file once made: a later line naming it by
// another name clashes with the line that made it.
TEST_F(OutputClaimsTest, AFileMadeAfterItsClaimStillClashes)
{
    OutputClaims claims;
    EXPECT_FALSE(claims.claim({path("d/a.png"), path("d/a.svg")}, 3));
    std::ofstream(path("d/a.svg")) << "made by line 3";
    const std::optional<OutputClaims::Clash> clash =
        claims.claim({path("other.png"), path("dlink/a.svg")}, 5);
    ASSERT_TRUE(clash);
    EXPECT_EQ(clash->path, path("dlink/a.svg"));
    EXPECT_EQ(clash->line, 3);
    // A refused line claims none of its outputs.
    EXPECT_FALSE(claims.claim({path("other.png")}, 6));
}

} // namespace
} // namespace zorvel::test
