// Faults that end a run with a message on standard error and status 1, and
// leave no tape behind nor harm an older one.

#include "e2e_support.h"

#include <unistd.h>

namespace velmoran::test {
namespace {

namespace fs = std::filesystem;

// Root reads and writes whatever the permissions say, so these runs are made
// as an unprivileged user, in a directory that user can enter.
#define VELMORAN_REQUIRE_UNPRIVILEGED_RUN()                                            \
    if (!runsNatively())                                                              \
        GTEST_SKIP() << "permissions are tested on the native build only";           \
    if (geteuid() != 0)                                                               \
        GTEST_SKIP() << "switching to an unprivileged user needs root";               \
    VELMORAN_REQUIRE_TOOL(setprivTool, "setpriv")

// Grants every permission bit, so the unprivileged user of runVelmoranAsNobody can enter the
// directory or write the file.
void openToEveryone(const fs::path& path)
{
    fs::permissions(path, fs::perms::all);
}

// A fault means status 1, exactly one line on standard error prefixed "velmoran: ", and the given
// standard output, which in these tests is the banner line alone.
void expectFault(const ProcessResult& run, const std::string& message, const std::string& out)
{
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "velmoran: " + message + lineEnd());
    EXPECT_EQ(run.out, out);
}

TEST(Faults, UnreadableSnapshot)
{
    // Skips unless this is the native build, the test runs as root, and setpriv is installed.
    VELMORAN_REQUIRE_UNPRIVILEGED_RUN();
    TempDir dir;
    openToEveryone(dir.path());
    writeFile(dir / "game.sna", fullSnapshot());
    // With no permission bits, the unprivileged run cannot open the snapshot, and no tape may
    // appear beside it.
    fs::permissions(dir / "game.sna", fs::perms::none);

    const ProcessResult run = runVelmoranAsNobody({"game"}, dir.path());
    expectFault(run, "cannot open snapshot \"game.sna\": Permission denied", banner + lineEnd());
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"game.sna"});
}

TEST(Faults, UnreadableScreenFile)
{
    VELMORAN_REQUIRE_UNPRIVILEGED_RUN();
    TempDir dir;
    openToEveryone(dir.path());
    writeFile(dir / "game.sna", fullSnapshot());
    writeFile(dir / "game.scr", ByteVector(6912, 1));
    fs::permissions(dir / "game.scr", fs::perms::none);

    // Without "/ns", the existing game.scr is opened, and the failure names the screen file.
    const ProcessResult run = runVelmoranAsNobody({"game"}, dir.path());
    expectFault(run, "cannot open screen file \"game.scr\": Permission denied", banner + lineEnd());
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"game.scr", "game.sna"}));

    // With "/ns" the screen file is not read, so the run succeeds.
    const ProcessResult noScreen = runVelmoranAsNobody({"game", "/ns"}, dir.path());
    EXPECT_EQ(noScreen.exitStatus, 0) << noScreen.err;
    EXPECT_TRUE(fs::exists(dir / "game.tap"));
}

TEST(Faults, ReadOnlyDirectoryKeepsTheOldTape)
{
    VELMORAN_REQUIRE_UNPRIVILEGED_RUN();
    TempDir dir;
    writeFile(dir / "game.sna", fullSnapshot());
    const ByteVector oldTape(3000, 0x42);
    writeFile(dir / "game.tap", oldTape);
    // The old tape is writable by everyone, so only the directory's missing write permission
    // stands in the way.
    openToEveryone(dir / "game.tap");
    // Group and others may list and enter the directory but may not create, rename or remove
    // entries in it.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                    | fs::perms::others_read | fs::perms::others_exec);

    const ProcessResult run = runVelmoranAsNobody({"game"}, dir.path());
    expectFault(run, "cannot write tape file \"game.tap\": Permission denied", banner + lineEnd());
    // Compared byte for byte: the refused write must neither truncate nor replace the old tape.
    EXPECT_EQ(readFile(dir / "game.tap"), oldTape);
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"game.sna", "game.tap"}));
}

TEST(Faults, DirectoryInThePlaceOfTheTape)
{
    // Runs as the current user on any build, since no permission change is needed; a directory
    // cannot be written as a file.
    TempDir dir;
    writeFile(dir / "game.sna", fullSnapshot());
    fs::create_directory(dir / "game.tap");

    const ProcessResult run = runVelmoran({"game"}, dir.path());
    EXPECT_EQ(run.exitStatus, 1);
    // Only the prefix is checked; this test does not fix the reason that follows it.
    EXPECT_EQ(run.err.rfind("velmoran: cannot write tape file \"game.tap\": ", 0), 0u) << run.err;
    EXPECT_TRUE(fs::is_directory(dir / "game.tap"));
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"game.sna", "game.tap"}));
}

TEST(Faults, BlocksTooLargeForTheirLengthWord)
{
    TempDir dir;
    writeFile(dir / "game.sna", fullSnapshot());
    // 65534 bytes is one more than maxBlockData (0xFFFF - 2 = 65533), so the screen block is
    // refused.
    writeFile(dir / "game.scr", ByteVector(65534, 7));
    expectFault(runVelmoran({"game"}, dir.path()),
                "screen file \"game.scr\" is too large for a tape block: 65534 bytes, at most 65533 fit",
                banner + lineEnd());

    ByteVector longSnapshot = fullSnapshot();
    longSnapshot.insert(longSnapshot.end() - 512, 30000, 0x11);  // main memory grows
    writeFile(dir / "long.sna", longSnapshot);
    // The message gives the size the main-memory block would have, 71611 bytes, against the same
    // 65533 limit.
    expectFault(runVelmoran({"long"}, dir.path()),
                "snapshot \"long.sna\" is too long: its main-memory block would carry 71611 bytes,"
                " at most 65533 fit a tape block",
                banner + lineEnd());

    // A warning is still printed before the refusal.
    longSnapshot[offsetOf(23300)] = 1;
    // The byte set at 23300 brings the printer-buffer warning, yet the status stays 1 and no tape
    // is written.
    writeFile(dir / "long.sna", longSnapshot);
    const ProcessResult warned = runVelmoran({"long"}, dir.path());
    EXPECT_EQ(warned.exitStatus, 1);
    EXPECT_EQ(warned.out, banner + lineEnd() + lineEnd() + "WARNING: Printer buffer is not empty!" + lineEnd());
    // Neither refused run left a tape, and the earlier files remain.
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"game.scr", "game.sna", "long.sna"}));
}

}  // namespace
}  // namespace velmoran::test
