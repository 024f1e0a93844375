// The console output, exit status and files of each kind of run.

#include "e2e_support.h"

namespace velmoran::test {
namespace {

namespace fs = std::filesystem;

// What prepare() puts in the run directory before the program starts. PatternMatch writes the same
// game.sna as Snapshot, so a wildcard argument such as "g*" has a real file it could have matched.
enum class Setup { Nothing, Snapshot, DottedSnapshot, UpperCaseSnapshot, SnapshotDirectory, PatternMatch };

struct ConsoleCase {
    const char* name;
    Setup setup;
    std::vector<std::string> args;
    std::vector<std::string> lines;  // after the banner: "" stands for an empty line
    // Names the run must add to the directory. They are merged with the listing taken before the
    // run and then sorted, so their order here does not matter.
    std::vector<std::string> filesAfter;
};

// Test names show the case, not its bytes.
void PrintTo(const ConsoleCase& c, std::ostream* os)
{
    *os << c.name;
}

void prepare(Setup setup, const fs::path& dir)
{
    switch (setup) {
    case Setup::Nothing: break;
    case Setup::Snapshot: writeFile(dir / "game.sna", fullSnapshot()); break;
    // A snapshot named just ".sna": an empty first argument becomes ".sna" once the extension is
    // added, and its tape is ".tap".
    case Setup::DottedSnapshot: writeFile(dir / ".sna", fullSnapshot()); break;
    case Setup::UpperCaseSnapshot:
        writeFile(dir / "GAME.SNA", fullSnapshot());
        // A screen file beside the upper-case snapshot. The case expects only GAME.tap to be
        // added, which keeps the base name's case.
        writeFile(dir / "GAME.SCR", ByteVector(6912, 0x55));
        break;
    // A directory under the snapshot's name must still be reported as "File not found" rather than
    // opened.
    case Setup::SnapshotDirectory: fs::create_directory(dir / "game.sna"); break;
    case Setup::PatternMatch: writeFile(dir / "game.sna", fullSnapshot()); break;
    }
}

class Console : public testing::TestWithParam<ConsoleCase> {};

TEST_P(Console, PrintsExactlyItsLinesAndEndsWithStatusZero)
{
    const ConsoleCase& c = GetParam();
    TempDir dir;
    prepare(c.setup, dir.path());
    // Taken before the run, so the comparison below also catches entries that were removed or
    // renamed.
    const std::vector<std::string> before = entries(dir.path());

    const ProcessResult run = runVelmoran(c.args, dir.path());

    std::string expected = banner + lineEnd();
    for (const std::string& line : c.lines)
        expected += line + lineEnd();
    EXPECT_EQ(run.out, expected);
    // Every case here expects an empty standard error and status 0, including the "File not found"
    // and warning lines.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, 0);

    std::vector<std::string> after = before;
    after.insert(after.end(), c.filesAfter.begin(), c.filesAfter.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(entries(dir.path()), after);
}

const std::string syntax = "Syntax: VELMORAN.EXE file[.sna] [/ns] [/st]";

// Each case's name becomes its test name. The cases show that ".sna" is appended to whatever the
// first argument is, wildcards and a leading switch included, and that arguments after the second
// are ignored.
INSTANTIATE_TEST_SUITE_P(
    Runs, Console,
    testing::Values(
        ConsoleCase{"NoArguments", Setup::Snapshot, {}, {"", syntax}, {}},
        ConsoleCase{"MissingFile", Setup::Nothing, {"game"}, {"", "File not found: game.sna"}, {}},
        ConsoleCase{"MissingFileWithSwitches", Setup::Nothing, {"game", "/ns/st"}, {"", "File not found: game.sna"}, {}},
        ConsoleCase{"EmptyName", Setup::Nothing, {""}, {"", "File not found: .sna"}, {}},
        ConsoleCase{"EmptyNameConverts", Setup::DottedSnapshot, {""}, {}, {".tap"}},
        ConsoleCase{"DirectoryIsNoFile", Setup::SnapshotDirectory, {"game"}, {"", "File not found: game.sna"}, {}},
        ConsoleCase{"NoWildcards", Setup::PatternMatch, {"g*"}, {"", "File not found: g*.sna"}, {}},
        ConsoleCase{"NoWildcardsInExtension", Setup::PatternMatch, {"game.sn?"}, {"", "File not found: game.sn?.sna"}, {}},
        ConsoleCase{"SwitchIsNoFileName", Setup::Snapshot, {"/ns", "game"}, {"", "File not found: /ns.sna"}, {}},
        ConsoleCase{"Conversion", Setup::Snapshot, {"game"}, {}, {"game.tap"}},
        ConsoleCase{"ConversionWithExtension", Setup::Snapshot, {"game.sna", "/ns"}, {}, {"game.tap"}},
        ConsoleCase{"UpperCaseExtension", Setup::UpperCaseSnapshot, {"GAME.SNA"}, {}, {"GAME.tap"}},
        // The "/st" area of this snapshot is not clear.
        ConsoleCase{"BelowStackWarning", Setup::Snapshot, {"game", "/st"},
                    {"", "WARNING: Memory just below stack is not empty!"}, {"game.tap"}},
        ConsoleCase{"ThirdArgumentIgnored", Setup::Snapshot, {"game", "", "/st"}, {}, {"game.tap"}}),
    [](const testing::TestParamInfo<ConsoleCase>& info) { return info.param.name; });

TEST(ConsoleWarning, PrinterBufferWarningStandsOnTheThirdLine)
{
    TempDir dir;
    ByteVector snapshot = fullSnapshot();
    // One non-zero byte at address 23551 is enough to bring the printer-buffer warning, which is
    // printed after an empty line below the banner.
    snapshot[offsetOf(23551)] = 0xC9;
    writeFile(dir / "game.sna", snapshot);
    const ProcessResult run = runVelmoran({"game"}, dir.path());
    EXPECT_EQ(run.out, banner + lineEnd() + lineEnd() + "WARNING: Printer buffer is not empty!" + lineEnd());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(readFile(dir / "game.tap").size(), 49237u);  // the tape is written all the same
}

TEST(ConsoleWarning, EmptySnapshotWarnsAndConverts)
{
    TempDir dir;
    // A zero-byte snapshot is still converted, with the printer-buffer warning. The expected tape
    // is 202 bytes, and tzxlist must count 7 blocks with good checksums.
    writeFile(dir / "empty.sna", {});
    const ProcessResult run = runVelmoran({"empty.sna"}, dir.path());
    EXPECT_EQ(run.out, banner + lineEnd() + lineEnd() + "WARNING: Printer buffer is not empty!" + lineEnd());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(readFile(dir / "empty.tap").size(), 202u);
    expectTzxlistClean(dir / "empty.tap", 7);
}

}  // namespace
}  // namespace velmoran::test
