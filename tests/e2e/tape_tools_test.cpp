// The tape as other programs read it: Fuse's BASIC lister and a Z80
// disassembler, so that a wrong token or opcode cannot hide behind an
// expectation written by the same hand as the code.

#include "e2e_support.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace velmoran::test {
namespace {

namespace fs = std::filesystem;

// Writes the snapshot as game.sna, converts it with the given switches and returns the tape. It
// uses EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
// returns a value.
ByteVector convertedTape(const TempDir& dir, const ByteVector& snapshot, const std::vector<std::string>& switches)
{
    writeFile(dir / "game.sna", snapshot);
    std::vector<std::string> args = {"game"};
    args.insert(args.end(), switches.begin(), switches.end());
    const ProcessResult run = runVelmoran(args, dir.path());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return readFile(dir / "game.tap");
}

TEST(BasicLoader, ListsAsLoadCodeAndRandomizeUsr)
{
    // Supplies the lister's path as listbasic.
    VELMORAN_REQUIRE_TOOL(listbasic, "listbasic");
    // The BASIC listing must be the same with and without "/st". With "" an empty argument is
    // passed.
    for (const std::string switches : {"", "/st"}) {
        TempDir dir;
        convertedTape(dir, fullSnapshot(!switches.empty()), {switches});
        const ProcessResult listing = runProcess({*listbasic, (dir / "game.tap").string()});
        EXPECT_EQ(listing.exitStatus, 0) << listing.err;
        EXPECT_EQ(listing.out, "   10 LOAD \"\"CODE \n   20 RANDOMIZE USR 0\n") << switches;
    }
}

// The loader's instructions as the disassembler reads them, up to its RETN.
std::vector<std::string> disassembledLoader(const std::string& objdump, const TempDir& dir, const ByteVector& tape)
{
    // The loader's data starts at tape offset 72. The first three blocks take 21, 27 and 21 bytes
    // (data plus length word and flag), which makes 69, and the fourth block's length word and
    // flag add 3 more.
    const ByteVector loader(tape.begin() + 72, tape.begin() + 72 + 117);
    writeFile(dir / "loader.bin", loader);
    const ProcessResult listing = runProcess({objdump, "-D", "-b", "binary", "-m", "z80", (dir / "loader.bin").string()});
    EXPECT_EQ(listing.exitStatus, 0) << listing.err;
    // Captures the mnemonic column after the address and the hex bytes, and drops trailing blanks.
    const std::regex instruction(R"(^\s+[0-9a-f]+:\t[0-9a-f ]+\t(.*?)\s*$)");
    std::vector<std::string> instructions;
    std::istringstream lines(listing.out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, instruction)) {
            instructions.push_back(match[1]);
            // Stopping at RETN keeps the zero bytes after it, which disassemble as nops, out of
            // the list.
            if (match[1] == "retn")
                break;
        }
    }
    return instructions;
}

struct DisassemblyCase {
    const char* name;
    std::vector<std::string> switches;
    bool trimmed;  // main memory ends at 40000
};

// Test names show the case, not its bytes.
void PrintTo(const DisassemblyCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoaderDisassembly : public testing::TestWithParam<DisassemblyCase> {};

TEST_P(LoaderDisassembly, IsTheExpectedInstructionSequence)
{
    VELMORAN_REQUIRE_TOOL(objdump, "z80-unknown-coff-objdump");
    const DisassemblyCase& c = GetParam();
    const bool st = !c.switches.empty() && c.switches[0].find("/st") != std::string::npos;
    const bool ns = !c.switches.empty() && c.switches[0].find("/ns") != std::string::npos;
    ByteVector snapshot = fullSnapshot(st);
    // Zeroing 40001..65023 and setting a nonzero byte at 40000 makes the trimmed main-memory block
    // end exactly at address 40000.
    if (c.trimmed)
        for (unsigned a = 40001; a <= 65023; ++a)
            snapshot[offsetOf(a)] = 0;
    snapshot[offsetOf(40000)] = 0x99;
    TempDir dir;
    const ByteVector tape = convertedTape(dir, snapshot, c.switches);

    // Without trimming, the count is 65023 - 23413 + 1 = 41611, and with "/st" it is 64906 - 23296
    // + 1, which is the same. Trimmed, it is 40000 - 23296 + 1 = 16705 with "/st" and 40000 -
    // 23413 + 1 = 16588 without.
    const std::string mainCount = !c.trimmed ? "0xa28b" : st ? "0x4141" : "0x40cc";  // 41611, 40000-23295, 40000-23412
    std::vector<std::string> expected = {
        st ? "ld sp,0xfe00" : "ld sp,0x5b75",
        "ld ix,0x4000", "ld de,0x1b00", "ld a,0xff", "scf"};
    // Three one-byte nops take the place of the three-byte CALL, so every later instruction and
    // operand keeps its offset in the loader.
    if (ns)
        expected.insert(expected.end(), {"nop", "nop", "nop"});
    else
        expected.push_back("call 0x0556");
    const std::vector<std::string> rest = {
        st ? "ld ix,0x5b00" : "ld ix,0x5b75", "ld de," + mainCount, "ld a,0xff", "scf", "call 0x0556",
        "ld ix,0xfe00", "ld de,0x0200", "ld a,0xff", "scf", "call 0x0556",
        "di", "ld a,0x3f", "ld i,a", "exx", "ld hl,0x0044", "push hl", "pop af", "ex af,af'",
        "ld hl,0x1234", "ld de,0x5678", "ld bc,0x9abc", "exx", "ld de,0x0403", "ld bc,0x0605",
        "ld iy,0x5c3a", "ld ix,0x8000", "ld a,0x2b", "ld r,a", "ld a,0x07", "out (0xfe),a",
        "ld hl,0x1085", "push hl", "pop af", "ld sp,0xfff0", "im 1", "ld hl,0x0201", "ei", "retn"};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(disassembledLoader(*objdump, dir, tape), expected);

    // After RETN only the zero bytes of the loader's stack area.
    EXPECT_EQ(ByteVector(tape.begin() + 72 + 102, tape.begin() + 72 + 117), ByteVector(15, 0));
}

INSTANTIATE_TEST_SUITE_P(Table, LoaderDisassembly,
                         testing::Values(DisassemblyCase{"Default", {}, false},
                                         DisassemblyCase{"NoScreen", {"/ns"}, false},
                                         DisassemblyCase{"StackTop", {"/st"}, false},
                                         DisassemblyCase{"Both", {"/st/ns"}, false},
                                         DisassemblyCase{"Trimmed", {}, true},
                                         DisassemblyCase{"TrimmedStackTop", {"/st"}, true}),
                         [](const testing::TestParamInfo<DisassemblyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velmoran::test
