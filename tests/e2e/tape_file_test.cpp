// The tape file the executable writes: where, what, and over what.

#include "e2e_support.h"

#include "convert.h"
#include "tape_reader.h"

namespace velmoran::test {
namespace {

namespace fs = std::filesystem;

// Builds the reference tape by running the conversion in-process on the same snapshot, optional
// screen file and switches, so each end-to-end result can be compared byte for byte with the
// library's own. An empty optional stands for no screen file.
ByteVector expectedTape(const ByteVector& snapshot, Switches switches, const std::optional<ByteVector>& screen = {})
{
    return convert(snapshot, screen, switches).tape;
}

// Returns the snapshot bytes for an inclusive address range: offsetOf maps an address to its file
// offset, and the +1 makes `to` part of the slice. For example, 16384..23295 yields the 6912
// screen bytes.
ByteVector snapshotSlice(const ByteVector& snapshot, unsigned from, unsigned to)
{
    return ByteVector(snapshot.begin() + static_cast<std::ptrdiff_t>(offsetOf(from)),
                      snapshot.begin() + static_cast<std::ptrdiff_t>(offsetOf(to) + 1));
}

// One command-line variant: the extra arguments passed after the name, and the switches they must
// produce.
struct SwitchCase {
    const char* name;
    std::vector<std::string> args;
    Switches switches;
};

// Test names show the case, not its bytes.
void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << c.name;
}

class TapeFile : public testing::TestWithParam<SwitchCase> {};

TEST_P(TapeFile, HoldsTheLoaderAndTheSnapshotsMemoryBlockByBlock)
{
    const SwitchCase& c = GetParam();
    TempDir dir;
    // The snapshot sits in a subdirectory so the test shows that the tape is written beside it and
    // not in the working directory.
    fs::create_directory(dir / "old.games");
    const ByteVector snapshot = fullSnapshot(c.switches.stackTop);
    writeFile(dir / "old.games" / "game.sna", snapshot);

    // The snapshot is named by a relative path without its ".sna" extension.
    std::vector<std::string> args = {"old.games/game"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult run = runVelmoran(args, dir.path());
    // Stdout holds only the banner and a line end, so no warning was printed.
    EXPECT_EQ(run.out, banner + lineEnd());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Only these two files may exist: no extra or temporary file is left behind.
    EXPECT_EQ(entries(dir / "old.games"), (std::vector<std::string>{"game.sna", "game.tap"}));

    const ByteVector tape = readFile(dir / "old.games" / "game.tap");
    const std::vector<TapeBlock> blocks = readTape(tape);
    // There are four loader blocks, then the screen block unless "/ns" is given, then the
    // main-memory block and the top-memory block.
    ASSERT_EQ(blocks.size(), c.switches.noScreen ? 6u : 7u);
    // These are the data sizes of the BASIC header, the BASIC program, the code header and the
    // machine-code loader.
    const std::vector<std::size_t> loaderSizes = {17, 23, 17, 117};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(blocks[i].data.size(), loaderSizes[i]);
    // Bytes 13 and 14 of the code header hold the load address, low byte first: 0xFD8B is 64907
    // and 0x5B00 is 23296.
    EXPECT_EQ(blocks[2].data[13], c.switches.stackTop ? 0x8B : 0x00);  // loads to 64907 or 23296
    EXPECT_EQ(blocks[2].data[14], c.switches.stackTop ? 0xFD : 0x5B);
    if (!c.switches.noScreen) {
        EXPECT_EQ(blocks[4].data, snapshotSlice(snapshot, 16384, 23295));
    }
    // The main-memory and top-memory blocks are always the last two, with or without a screen
    // block.
    const std::size_t main = blocks.size() - 2;
    // With "/st" the 117-byte loader occupies 64907..65023, so main memory stops at 64906. Without
    // it the loader fills 23296..23412, so main memory starts at 23413 (23296 + 117).
    EXPECT_EQ(blocks[main].data, c.switches.stackTop ? snapshotSlice(snapshot, 23296, 64906)
                                                     : snapshotSlice(snapshot, 23413, 65023));
    EXPECT_EQ(blocks[main + 1].data, snapshotSlice(snapshot, 65024, 65535));
    EXPECT_EQ(tape, expectedTape(snapshot, c.switches));
    expectTzxlistClean(dir / "old.games" / "game.tap", blocks.size());
}

// "Both" shows that switches are found inside a longer argument. "UpperCaseIgnored" shows that
// "/NS/ST" in capitals changes nothing.
INSTANTIATE_TEST_SUITE_P(Switches, TapeFile,
                         testing::Values(SwitchCase{"None", {}, {false, false}},
                                         SwitchCase{"NoScreen", {"/ns"}, {true, false}},
                                         SwitchCase{"StackTop", {"/st"}, {false, true}},
                                         SwitchCase{"Both", {"x/st/nsx"}, {true, true}},
                                         SwitchCase{"UpperCaseIgnored", {"/NS/ST"}, {false, false}}),
                         [](const testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

// The old file of 100000 bytes is longer than the new tape, so any leftover 0xEE bytes would show
// up if the file were overwritten without being truncated.
TEST(TapeFileReplacement, AnOlderLongerTapeIsReplacedWhole)
{
    TempDir dir;
    const ByteVector snapshot = fullSnapshot();
    writeFile(dir / "game.sna", snapshot);
    writeFile(dir / "game.tap", ByteVector(100000, 0xEE));
    const ProcessResult run = runVelmoran({"game", "/ns"}, dir.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(readFile(dir / "game.tap"), expectedTape(snapshot, {true, false}));
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"game.sna", "game.tap"}));
}

TEST(TapeFileNames, BytesBeyondAsciiPassUnchanged)
{
    TempDir dir;
    const ByteVector snapshot = fullSnapshot();
    // The tape's name is the snapshot's name with only the extension swapped, so the non-ASCII
    // bytes before it must come through as they are.
    writeFile(dir / "caf\xC3\xA9\xE2\x82\xAC.sna", snapshot);  // "café€" in UTF-8
    const ProcessResult run = runVelmoran({"caf\xC3\xA9\xE2\x82\xAC"}, dir.path());
    EXPECT_EQ(run.out, banner + lineEnd());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(readFile(dir / "caf\xC3\xA9\xE2\x82\xAC.tap"), expectedTape(snapshot, {}));
}

enum class ScreenSetup { File, NoScreenSwitch, Directory, OtherCase };

struct ScreenCase {
    const char* name;
    ScreenSetup setup;
    std::size_t screenSize;  // of the screen file, when there is one
    bool fromFile;           // the screen block holds the file
};

// Test names show the case, not its bytes.
void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScreenFile : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenFile, IsUsedWhenAFileOfThatExactNameExists)
{
    const ScreenCase& c = GetParam();
    if (c.setup == ScreenSetup::OtherCase && !runsNatively())
        GTEST_SKIP() << "whether case tells names apart is the file system's matter";
    TempDir dir;
    const ByteVector snapshot = fullSnapshot();
    writeFile(dir / "game.sna", snapshot);
    // Since 3 and 256 share no factor, each run of 256 positions takes every byte value once, so a
    // shifted or partial copy would not compare equal.
    ByteVector screen(c.screenSize);
    for (std::size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<std::uint8_t>(i * 3 + 1);
    std::vector<std::string> args = {"game"};
    switch (c.setup) {
    case ScreenSetup::File: writeFile(dir / "game.scr", screen); break;
    case ScreenSetup::NoScreenSwitch:
        writeFile(dir / "game.scr", screen);
        args.push_back("/ns");
        break;
    // A directory named game.scr must not be taken as a screen file.
    case ScreenSetup::Directory: fs::create_directory(dir / "game.scr"); break;
    // This name differs only in case, so on a case-sensitive file system it must not be found.
    case ScreenSetup::OtherCase: writeFile(dir / "game.SCR", screen); break;
    }

    const ProcessResult run = runVelmoran(args, dir.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, banner + lineEnd());
    const ByteVector tape = readFile(dir / "game.tap");
    const std::vector<TapeBlock> blocks = readTape(tape);
    if (c.setup == ScreenSetup::NoScreenSwitch) {
        EXPECT_EQ(blocks.size(), 6u);
        EXPECT_EQ(tape, expectedTape(snapshot, {true, false}));
    } else {
        ASSERT_EQ(blocks.size(), 7u);
        // A screen file is used verbatim whatever its size (6912, 6144 or 0 bytes). Otherwise the
        // block is the snapshot's screen memory.
        EXPECT_EQ(blocks[4].data, c.fromFile ? screen : snapshotSlice(snapshot, 16384, 23295));
        EXPECT_EQ(tape, expectedTape(snapshot, {}, c.fromFile ? std::optional(screen) : std::nullopt));
    }
    expectTzxlistClean(dir / "game.tap", blocks.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenFile,
    testing::Values(ScreenCase{"FullScreen", ScreenSetup::File, 6912, true},
                    ScreenCase{"BitmapOnly", ScreenSetup::File, 6144, true},
                    ScreenCase{"Empty", ScreenSetup::File, 0, true},
                    // With "/ns" the file is not even read: its size does not matter.
                    ScreenCase{"NotReadWithNoScreen", ScreenSetup::NoScreenSwitch, 70000, false},
                    ScreenCase{"DirectoryIsNoFile", ScreenSetup::Directory, 0, false},
                    ScreenCase{"CaseMatters", ScreenSetup::OtherCase, 6912, false}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velmoran::test
