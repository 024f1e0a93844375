// The tape on an emulated 48K Spectrum: Fuse powers on, LOAD "" is typed,
// the BASIC loader, the machine-code loader and the ROM's tape routine do
// their work, and at the first instruction of the resumed program every
// register and all memory must be the snapshot's.

#include "fixtures.h"
#include "fuse_machine.h"
#include "velmoran_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace velmoran::test {
namespace {

namespace fs = std::filesystem;

const fs::path romImage = "/usr/share/spectrum-roms/opense.rom";  // Debian's opense-basic

constexpr unsigned loaderSize = 117;
constexpr unsigned screenStart = 16384;
constexpr unsigned screenEnd = 23296;

struct ResumeCase {
    const char* name;
    const char* switches;  // the second argument; empty for none
    std::uint8_t im;
    bool interruptsEnabled;
    std::uint16_t pc;  // where the snapshot's program loops (JR $)
    std::uint16_t sp;  // the header's SP: the program counter is stacked there
    std::uint8_t border;
    unsigned zeroFrom;  // main memory is zero from here up to 0xFDFF; 0 for none
    unsigned seed;
};

// IM 2 only with interrupts disabled: the vector table would be random memory.
const ResumeCase cases[] = {
    {"Default", "", 1, true, 0x8000, 0xFFF0, 2, 0, 1},
    {"StackTop", "/st", 2, false, 0xC123, 0x9000, 5, 0, 2},
    {"NoScreen", "/ns", 0, true, 0x6000, 0xE000, 1, 0, 3},
    {"NoScreenStackTop", "/ns/st", 1, false, 0xFF00, 0x5C10, 6, 0, 4},
    {"TrimmedMainMemory", "", 0, false, 0x7000, 0x7800, 3, 0xE000, 5},
    // Nothing but the top 512 bytes: the system variables and the BASIC area,
    // which loading the tape has written, must come back as zeros.
    {"NearEmpty", "", 1, false, 0xFF00, 0xFFF0, 4, 0x5B00, 6},
    {"NearEmptyStackTop", "/st", 2, false, 0xFE80, 0xFF80, 0, 0x5B00, 7},
};

void PrintTo(const ResumeCase& c, std::ostream* os)
{
    *os << c.name;
}

bool stackTop(const ResumeCase& c)
{
    return std::string(c.switches).find("/st") != std::string::npos;
}

bool noScreen(const ResumeCase& c)
{
    return std::string(c.switches).find("/ns") != std::string::npos;
}

// Every register pair with a value of its own.
ByteVector header(const ResumeCase& c)
{
    return {0x3F,                                             // I
            0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0xF1, 0xDE,  // HL', DE', BC', AF'
            0x43, 0x21, 0x87, 0x65, 0xCB, 0xA9,              // HL, DE, BC
            0xED, 0x0F, 0x5A, 0x3C,                          // IY, IX
            static_cast<std::uint8_t>(c.interruptsEnabled ? 0x04 : 0x00),
            0x2B,                                            // R
            0x96, 0x7E,                                      // AF
            static_cast<std::uint8_t>(c.sp & 0xFF), static_cast<std::uint8_t>(c.sp >> 8),
            c.im, c.border};
}

ByteVector snapshot(const ResumeCase& c)
{
    ByteVector s = fullSnapshot(stackTop(c), header(c), c.seed);
    if (c.zeroFrom)
        for (unsigned a = c.zeroFrom; a < 65024; ++a)
            s[offsetOf(a)] = 0;
    s[offsetOf(c.pc)] = 0x18;  // JR $
    s[offsetOf(c.pc + 1)] = 0xFE;
    s[offsetOf(c.sp)] = c.pc & 0xFF;
    s[offsetOf(c.sp + 1)] = c.pc >> 8;
    return s;
}

unsigned word(const ByteVector& h, std::size_t offset)
{
    return h[offset] | h[offset + 1] << 8;
}

std::string hex(unsigned value, int digits)
{
    std::ostringstream out;
    out << std::hex << std::uppercase << std::setfill('0') << std::setw(digits) << value;
    return out.str();
}

// The machine against the snapshot: registers as the header gives them,
// memory byte for byte except where the loader itself lies (and the screen
// with "/ns", which then keeps what the ROM left there).
void expectResumed(const MachineState& m, const ResumeCase& c, const ByteVector& sna)
{
    const ByteVector h(sna.begin(), sna.begin() + 27);
    const struct {
        const char* name;
        unsigned got;
        unsigned want;
    } pairs[] = {
        {"AF", m.af, word(h, 21)},   {"BC", m.bc, word(h, 13)},   {"DE", m.de, word(h, 11)},
        {"HL", m.hl, word(h, 9)},    {"AF'", m.af2, word(h, 7)},  {"BC'", m.bc2, word(h, 5)},
        {"DE'", m.de2, word(h, 3)},  {"HL'", m.hl2, word(h, 1)},  {"IX", m.ix, word(h, 17)},
        {"IY", m.iy, word(h, 15)},   {"SP", m.sp, (word(h, 23) + 2) & 0xFFFF},
        {"PC", m.pc, c.pc},          {"I", m.i, h[0]},            {"IM", m.im, h[25]},
        {"IFF1", m.iff1, (h[19] & 4) != 0},                       {"IFF2", m.iff2, (h[19] & 4) != 0},
        {"border", m.border, h[26] & 7u},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(hex(p.got, 4), hex(p.want, 4)) << p.name;

    const unsigned loader = stackTop(c) ? 64907 : 23296;
    std::ostringstream wrong;
    std::size_t count = 0;
    for (unsigned a = 16384; a < 65536; ++a) {
        if ((a >= loader && a < loader + loaderSize) || (noScreen(c) && a >= screenStart && a < screenEnd))
            continue;
        const std::uint8_t want = sna[offsetOf(a)];
        const std::uint8_t got = m.memory[a - 16384];
        if (got != want && ++count <= 16)
            wrong << "\n  " << a << " (" << hex(a, 4) << "): " << hex(got, 2) << ", snapshot " << hex(want, 2);
    }
    EXPECT_EQ(count, 0u) << "bytes of memory differ from the snapshot, the first:" << wrong.str();
}

std::optional<std::string> fuseProgram()
{
    std::optional<std::string> fuse = findProgram("fuse-sdl");
    if (fuse && !fs::exists(romImage))
        fuse.reset();
    if (!fuse && std::getenv("VELMORAN_REQUIRE_TOOLS"))
        ADD_FAILURE() << "fuse-sdl and " << romImage << " are required (scripts/install-test-tools)";
    return fuse;
}

class TapeResumes : public testing::TestWithParam<std::tuple<ResumeCase, TapeLoading>> {};

TEST_P(TapeResumes, WithEveryRegisterAndMemoryByte)
{
    const auto& [c, loading] = GetParam();
    const std::optional<std::string> fuse = fuseProgram();
    if (!fuse)
        GTEST_SKIP() << "fuse-sdl or its ROM is not installed";

    TempDir dir;
    const ByteVector sna = snapshot(c);
    writeFile(dir / "game.sna", sna);
    std::vector<std::string> args = {"game.sna"};
    if (*c.switches)
        args.push_back(c.switches);
    const ProcessResult conversion = runVelmoran(args, dir.path());
    ASSERT_EQ(conversion.exitStatus, 0) << conversion.out << conversion.err;
    ASSERT_EQ(conversion.out.find("WARNING"), std::string::npos) << conversion.out;
    if (c.zeroFrom) {
        // The main-memory block's length word, right after the screen block.
        const ByteVector tape = readFile(dir / "game.tap");
        ASSERT_LT(word(tape, 7106), 41613u - 7000) << "the case's main memory was not trimmed";
    }

    const FuseRun run = runTapeUntil({*fuse, romImage, dir.path()}, dir / "game.tap", c.pc, loading);
    ASSERT_TRUE(run.state) << run.failure;
    expectResumed(*run.state, c, sna);
}

INSTANTIATE_TEST_SUITE_P(Cases, TapeResumes,
                         testing::Combine(testing::ValuesIn(cases),
                                          testing::Values(TapeLoading::Traps, TapeLoading::RomRoutine)),
                         [](const testing::TestParamInfo<TapeResumes::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == TapeLoading::Traps ? "_FastLoading"
                                                                                   : "_RomRoutine");
                         });

}  // namespace
}  // namespace velmoran::test
