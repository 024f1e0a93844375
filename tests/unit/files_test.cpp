/*
 * Checks the file helpers fileExists, readWholeFile and replaceFile against a temporary directory.
 * Each test builds files through the fixtures, calls a helper, and then inspects either the
 * directory or the RunError message. That message names the file's role as passed in and quotes
 * the path.
 */
#include "files.h"

#include "fixtures.h"
#include "run_error.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// fileExists is true only for a regular file whose name matches exactly. Wildcard characters are
// taken literally, so g*.sna names no file even though game.sna exists. A directory gives false,
// and so does an empty path.
TEST(FileExists, MeansAFileOfExactlyThatName)
{
    TempDir dir;
    test::writeFile(dir / "game.sna", {1});
    test::writeFile(dir / "a*b?.sna", {1});
    fs::create_directory(dir / "folder.sna");

    EXPECT_TRUE(fileExists((dir / "game.sna").string()));
    EXPECT_TRUE(fileExists((dir / "a*b?.sna").string()));
    EXPECT_FALSE(fileExists((dir / "folder.sna").string()));
    EXPECT_FALSE(fileExists((dir / "g*.sna").string()));
    EXPECT_FALSE(fileExists((dir / "game.sn?").string()));
    EXPECT_FALSE(fileExists((dir / "missing.sna").string()));
    EXPECT_FALSE(fileExists(""));
}

TEST(ReadWholeFile, TakesEveryByteAsItStands)
{
    TempDir dir;
    // Line-ending, NUL and 0x1A bytes must come back unchanged, so the read may do no text
    // translation of any kind.
    const test::ByteVector bytes = {0x0D, 0x0A, 0x00, 0x1A, 0x0A, 0x1A};
    test::writeFile(dir / "raw", bytes);
    EXPECT_EQ(readWholeFile((dir / "raw").string(), "snapshot"), bytes);

    test::writeFile(dir / "empty", {});
    EXPECT_TRUE(readWholeFile((dir / "empty").string(), "snapshot").empty());

    // Bytes of i * 7 mod 256 make a long, varied pattern, so a read that dropped or repeated a
    // chunk would not match.
    test::ByteVector big(200000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 7);
    test::writeFile(dir / "big", big);
    EXPECT_EQ(readWholeFile((dir / "big").string(), "snapshot"), big);
}

// Each message starts "cannot open" or "cannot read", then the role, then the quoted path, then
// the system's error text.
TEST(ReadWholeFile, ReportsAFileItCannotRead)
{
    TempDir dir;
    fs::create_directory(dir / "folder");
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {(dir / "missing").string(), "cannot open snapshot \"" + (dir / "missing").string() + "\": No such file or directory"},
        // Opening a directory succeeds here; reading it fails part-way.
        {(dir / "folder").string(), "cannot read snapshot \"" + (dir / "folder").string() + "\": Is a directory"},
    };
    for (const auto& c : cases) {
        try {
            readWholeFile(c.name, "snapshot");
            ADD_FAILURE() << "no error for " << c.name;
        } catch (const RunError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(ReplaceFile, LeavesExactlyTheNewBytesAndNoTemporary)
{
    TempDir dir;
    const fs::path tape = dir / "game.tap";
    test::writeFile(tape, test::ByteVector(5000, 0xEE));
    replaceFile(tape.string(), {1, 2, 3}, "tape file");
    EXPECT_EQ(test::readFile(tape), (test::ByteVector{1, 2, 3}));

    replaceFile((dir / "new.tap").string(), {}, "tape file");
    EXPECT_TRUE(test::readFile(dir / "new.tap").empty());
    // Only game.tap and new.tap may remain; any leftover temporary file would show up as a third
    // entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(ReplaceFile, FailsWithoutTouchingWhatIsThere)
{
    TempDir dir;
    fs::create_directory(dir / "game.tap");
    test::writeFile(dir / "game.tap" / "inside", {9});
    try {
        replaceFile((dir / "game.tap").string(), {1, 2, 3}, "tape file");
        ADD_FAILURE() << "replaced a directory";
    } catch (const RunError& error) {
        // rfind at position 0 checks only the message's prefix, because the system's error text
        // after it varies.
        EXPECT_EQ(std::string(error.what()).rfind("cannot write tape file \"" + (dir / "game.tap").string() + "\": ", 0), 0u)
            << error.what();
    }
    EXPECT_TRUE(fs::is_directory(dir / "game.tap"));
    EXPECT_EQ(test::readFile(dir / "game.tap" / "inside"), test::ByteVector{9});
    // The directory is still the only entry, so no partial or temporary file was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    // A path whose parent directory does not exist also fails with RunError.
    EXPECT_THROW(replaceFile((dir / "no-such-dir" / "game.tap").string(), {1}, "tape file"), RunError);
}

}  // namespace
}  // namespace velmoran
