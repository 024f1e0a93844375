/*
 * Tests convert end to end on synthetic snapshots, reading each tape back with readTape and
 * checking block offsets, flags, sizes, checksums and contents against the snapshot's memory. In
 * Switches the first value is noScreen and the second is stackTop, as the tables use them.
 * Table-driven cases cover tape layout and exact loader bytes for all four switch combinations,
 * and the trimming of trailing zero main memory down to a floor. Single tests cover screen files,
 * short and empty snapshots, refusals when a block outgrows its 16-bit length word, and the
 * printer-buffer warning.
 */
#include "convert.h"

#include "fixtures.h"
#include "tape_reader.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

using test::fullSnapshot;
using test::offsetOf;
using test::readTape;
using test::TapeBlock;

Bytes tapeOf(const Bytes& snapshot, Switches switches = {}, const std::optional<Bytes>& screen = std::nullopt)
{
    const Conversion conversion = convert(snapshot, screen, switches);
    // Fails the calling test on a refusal, so callers may use the tape directly.
    EXPECT_FALSE(conversion.refusal);
    return conversion.tape;
}

Bytes slice(const Bytes& bytes, std::size_t from, std::size_t to)
{
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

Bytes snapshotSlice(const Bytes& snapshot, unsigned fromAddress, unsigned toAddress)
{
    // toAddress is inclusive, hence the + 1.
    return slice(snapshot, offsetOf(fromAddress), offsetOf(toAddress) + 1);
}

// Loader byte k of the machine-code loader stands at tape offset 72 + k.
std::uint8_t loaderByte(const Bytes& tape, std::size_t k)
{
    // 72 is the two BASIC blocks (48 bytes) plus the 21-byte loader header block, the length word
    // and the flag. at() throws if the tape is shorter.
    return tape.at(72 + k);
}

std::size_t mainMemoryCount(const Bytes& tape)
{
    // Loader bytes 21 and 22 are the little-endian operand of the main-memory load's LD DE.
    return loaderByte(tape, 21) | (loaderByte(tape, 22) << 8);
}

struct LayoutCase {
    const char* name;
    Switches switches;
    std::size_t total;
    std::vector<std::size_t> blockOffsets;
};

// Test names show the case, not its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class WholeTape : public testing::TestWithParam<LayoutCase> {};

TEST_P(WholeTape, BlocksLieWhereTheLoaderReadsThem)
{
    const LayoutCase& c = GetParam();
    const Bytes snapshot = fullSnapshot(c.switches.stackTop);
    const Bytes tape = tapeOf(snapshot, c.switches);
    // Each block takes its data plus 4 bytes (length word, flag, checksum). E.g. the last block of
    // 512 bytes at 48721 ends the tape at 49237.
    ASSERT_EQ(tape.size(), c.total);

    const std::vector<TapeBlock> blocks = readTape(tape);
    std::vector<std::size_t> offsets;
    for (const TapeBlock& block : blocks) {
        offsets.push_back(block.offset);
        EXPECT_TRUE(block.checksumOk) << "block at " << block.offset;
    }
    EXPECT_EQ(offsets, c.blockOffsets);

    const std::vector<std::uint8_t> flags = {0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    // The count of 41611 main-memory bytes fits both placements, since 23413 to 65023 and 23296 to
    // 64906 are equally long. The 512 top-memory bytes are 65024 to 65535.
    const std::vector<std::size_t> sizes = {17, 23, 17, 117, 6912, 41611, 512};
    std::size_t expectedBlock = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i, ++expectedBlock) {
        // Skipping index 4 keeps the flag and size tables aligned when the screen block is absent.
        if (c.switches.noScreen && expectedBlock == 4)
            ++expectedBlock;  // no screen block
        EXPECT_EQ(blocks[i].flag, flags[expectedBlock]) << "block " << i;
        EXPECT_EQ(blocks[i].data.size(), sizes[expectedBlock]) << "block " << i;
    }

    const unsigned mainStart = c.switches.stackTop ? 23296 : 23413;
    const unsigned mainEnd = c.switches.stackTop ? 64906 : 65023;
    // Main memory is always the second-to-last block, whether or not the screen block exists.
    const std::size_t main = blocks.size() - 2;
    if (!c.switches.noScreen) {
        EXPECT_EQ(blocks[4].data, snapshotSlice(snapshot, 16384, 23295));
    }
    EXPECT_EQ(blocks[main].data, snapshotSlice(snapshot, mainStart, mainEnd));
    EXPECT_EQ(blocks[main + 1].data, snapshotSlice(snapshot, 65024, 65535));
    EXPECT_EQ(mainMemoryCount(tape), 41611u);
}

// Without the screen the tape loses 6916 bytes (6912 data plus 4). So 49237 becomes 42321, and the
// last offset 48721 becomes 41805.
INSTANTIATE_TEST_SUITE_P(
    Table, WholeTape,
    testing::Values(LayoutCase{"Default", {false, false}, 49237, {0, 21, 48, 69, 190, 7106, 48721}},
                    LayoutCase{"NoScreen", {true, false}, 42321, {0, 21, 48, 69, 190, 41805}},
                    LayoutCase{"StackTop", {false, true}, 49237, {0, 21, 48, 69, 190, 7106, 48721}},
                    LayoutCase{"Both", {true, true}, 42321, {0, 21, 48, 69, 190, 41805}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(WholeTape, BlockFramesAsStored)
{
    const Bytes tape = tapeOf(fullSnapshot());
    // Length words count flag and checksum: 0x1B02 is 6914 = 6912 + 2, 0xA28D is 41613 = 41611 +
    // 2, and 0x0202 is 514.
    EXPECT_EQ(slice(tape, 190, 193), (Bytes{0x02, 0x1B, 0xFF}));
    EXPECT_EQ(slice(tape, 7106, 7109), (Bytes{0x8D, 0xA2, 0xFF}));
    EXPECT_EQ(slice(tape, 48721, 48724), (Bytes{0x02, 0x02, 0xFF}));
}

struct LoaderCase {
    const char* name;
    Switches switches;
    std::uint8_t checksum;
};

// Test names show the case, not its bytes.
void PrintTo(const LoaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class MachineCodeLoader : public testing::TestWithParam<LoaderCase> {};

// The zero header with interrupts on and mode 1, in a snapshot that trims nothing.
TEST_P(MachineCodeLoader, BytesAndChecksumOnTape)
{
    const LoaderCase& c = GetParam();
    Bytes header(27, 0x00);
    header[19] = 0x04;
    header[25] = 0x01;
    const Bytes tape = tapeOf(fullSnapshot(c.switches.stackTop, header), c.switches);

    const bool st = c.switches.stackTop;
    const std::uint8_t screenCall = c.switches.noScreen ? 0x00 : 0xCD;
    const std::uint8_t screenCallLow = c.switches.noScreen ? 0x00 : 0x56;
    const std::uint8_t screenCallHigh = c.switches.noScreen ? 0x00 : 0x05;
    const Bytes expected = {
        0x13, 0x00, 0x00, 0x03, 0x4C, 0x6F, 0x61, 0x64, 0x65, 0x72, 0x20, 0x20, 0x20, 0x20,
        0x75, 0x00, std::uint8_t(st ? 0x8B : 0x00), std::uint8_t(st ? 0xFD : 0x5B), 0x00, 0x80,
        std::uint8_t(st ? 0xB1 : 0x9C), 0x77, 0x00, 0xFF,
        0x31, std::uint8_t(st ? 0x00 : 0x75), std::uint8_t(st ? 0xFE : 0x5B),
        0xDD, 0x21, 0x00, 0x40, 0x11, 0x00, 0x1B, 0x3E, 0xFF, 0x37, screenCall, screenCallLow, screenCallHigh,
        0xDD, 0x21, std::uint8_t(st ? 0x00 : 0x75), 0x5B, 0x11, 0x8B, 0xA2, 0x3E, 0xFF, 0x37, 0xCD, 0x56, 0x05,
        0xDD, 0x21, 0x00, 0xFE, 0x11, 0x00, 0x02, 0x3E, 0xFF, 0x37, 0xCD, 0x56, 0x05,
        // register-restoring code, tape offsets 114 to 173
        0xF3, 0x3E, 0x00, 0xED, 0x47, 0xD9, 0x21, 0x00, 0x00, 0xE5, 0xF1, 0x08, 0x21, 0x00, 0x00,
        0x11, 0x00, 0x00, 0x01, 0x00, 0x00, 0xD9, 0x11, 0x00, 0x00, 0x01, 0x00, 0x00, 0xFD, 0x21,
        0x00, 0x00, 0xDD, 0x21, 0x00, 0x00, 0x3E, 0x00, 0xED, 0x4F, 0x3E, 0x00, 0xD3, 0xFE, 0x21,
        0x00, 0x00, 0xE5, 0xF1, 0x31, 0x00, 0x00, 0xED, 0x56, 0x21, 0x00, 0x00, 0xFB, 0xED, 0x45,
        // loader stack area, tape offsets 174 to 188
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Offsets 48 to 188 are the 21-byte header block, the data block's length word and flag, and
    // the 117 loader bytes; offset 189 holds the checksum.
    EXPECT_EQ(slice(tape, 48, 189), expected);
    // The checksum differs by case because the addresses and the screen call change.
    EXPECT_EQ(tape[189], c.checksum);
}

INSTANTIATE_TEST_SUITE_P(Table, MachineCodeLoader,
                         testing::Values(LoaderCase{"Default", {false, false}, 0xDC},
                                         LoaderCase{"StackTop", {false, true}, 0x79},
                                         LoaderCase{"NoScreen", {true, false}, 0x42},
                                         LoaderCase{"Both", {true, true}, 0xE7}),
                         [](const testing::TestParamInfo<LoaderCase>& info) { return info.param.name; });

TEST(MachineCodeLoader, SwitchesDoNotChangeTheRestoreCode)
{
    const Bytes snapshot = fullSnapshot();
    // Offsets 114 to 173 are loader bytes 42 to 101, the register-restoring code.
    const Bytes reference = slice(tapeOf(snapshot), 114, 174);
    for (Switches switches : {Switches{true, false}, Switches{false, true}, Switches{true, true}})
        EXPECT_EQ(slice(tapeOf(snapshot, switches), 114, 174), reference);
}

TEST(MachineCodeLoader, AlwaysCarries117Bytes)
{
    Bytes badMode = fullSnapshot();
    badMode[25] = 0x03;
    // Interrupt mode 3, and snapshots shorter than a header, still give a full 117-byte loader
    // with a valid checksum.
    for (const Bytes& snapshot : {badMode, Bytes(26, 0x11), Bytes(8, 0x22), Bytes{}}) {
        const std::vector<TapeBlock> blocks = readTape(tapeOf(snapshot));
        ASSERT_GE(blocks.size(), 4u);
        EXPECT_EQ(blocks[3].data.size(), 117u);
        EXPECT_TRUE(blocks[3].checksumOk);
    }
    // Without an interrupt-mode instruction the stack area is two bytes longer.
    const Bytes tape = tapeOf(badMode);
    // With the two-byte instruction gone, the 0x21 that follows it at loader byte 96 in the normal
    // layout moves to 94. The zero area then starts at 100 instead of 102.
    EXPECT_EQ(loaderByte(tape, 94), 0x21);
    EXPECT_EQ(slice(tape, 72 + 100, 72 + 117), Bytes(17, 0x00));
}

struct TrimCase {
    const char* name;
    bool stackTop;
    std::optional<unsigned> lastNonZero;  // the last non-zero main-memory address, if any
    std::size_t blockData;
};

// Test names show the case, not its bytes.
void PrintTo(const TrimCase& c, std::ostream* os)
{
    *os << c.name;
}

class Trimming : public testing::TestWithParam<TrimCase> {};

TEST_P(Trimming, DropsTrailingZerosDownToTheFloorAndAsksForWhatIsLeft)
{
    const TrimCase& c = GetParam();
    const unsigned mainStart = c.stackTop ? 23296 : 23413;
    const unsigned mainEnd = c.stackTop ? 64906 : 65023;
    Bytes snapshot = fullSnapshot(c.stackTop);
    // The whole main-memory range is cleared, so only the bytes placed below decide where trimming
    // stops.
    for (unsigned a = mainStart; a <= mainEnd; ++a)
        snapshot[offsetOf(a)] = 0;
    snapshot[offsetOf(mainStart + 10)] = 0x00;  // a zero inside the block stays
    if (c.lastNonZero) {
        // A non-zero byte near the start gives the kept block content before its last byte.
        snapshot[offsetOf(mainStart + 11)] = 0x77;
        snapshot[offsetOf(*c.lastNonZero)] = 0x66;
    }
    // Top memory and screen keep their trailing zeros.
    for (unsigned a = 65500; a <= 65535; ++a)
        snapshot[offsetOf(a)] = 0;

    const Bytes tape = tapeOf(snapshot, {false, c.stackTop});
    const std::vector<TapeBlock> blocks = readTape(tape);
    ASSERT_EQ(blocks.size(), 7u);
    EXPECT_EQ(blocks[5].data.size(), c.blockData);
    // The loader must ask for exactly as many bytes as the trimmed block holds.
    EXPECT_EQ(mainMemoryCount(tape), c.blockData);
    EXPECT_TRUE(blocks[3].checksumOk);
    EXPECT_EQ(blocks[5].data, snapshotSlice(snapshot, mainStart, mainStart + static_cast<unsigned>(c.blockData) - 1));
    EXPECT_EQ(blocks[6].data.size(), 512u);
    // The top-memory block follows directly, 4 framing bytes after the trimmed block's data.
    EXPECT_EQ(blocks[5].offset + blocks[5].data.size() + 4, blocks[6].offset);
}

// Main memory always keeps its bytes below 0x5E00 (24064): 651 bytes from
// 23413, or 768 from 23296 with "/st".
INSTANTIATE_TEST_SUITE_P(
    Table, Trimming,
    testing::Values(TrimCase{"AllZero", false, std::nullopt, 651}, TrimCase{"AllZeroSt", true, std::nullopt, 768},
                    TrimCase{"EndsAtSecondByte", false, 23424, 651},
                    TrimCase{"EndsBelowTheFloorSt", true, 23552, 768},
                    TrimCase{"EndsJustBelowTheFloor", false, 24063, 651},
                    TrimCase{"EndsJustBelowTheFloorSt", true, 24063, 768},
                    TrimCase{"EndsAtTheFloor", false, 24064, 24064 - 23412},
                    TrimCase{"EndsAtTheFloorSt", true, 24064, 24064 - 23295},
                    TrimCase{"EndsAt40000", false, 40000, 40000 - 23412},
                    TrimCase{"EndsAt40000St", true, 40000, 40000 - 23295},
                    TrimCase{"EndsAtLastByte", false, 65023, 41611},
                    TrimCase{"EndsAtLastByteSt", true, 64906, 41611}),
    [](const testing::TestParamInfo<TrimCase>& info) { return info.param.name; });

TEST(Trimming, AllZeroMainMemoryKeepsTheBytesBelowTheFloor)
{
    Bytes snapshot = fullSnapshot();
    for (unsigned a = 23413; a <= 65023; ++a)
        snapshot[offsetOf(a)] = 0;
    const Bytes tape = tapeOf(snapshot);
    // 651 zero bytes: length word 653, flag, data, checksum 255.
    EXPECT_EQ(slice(tape, 7106, 7109), (Bytes{0x8D, 0x02, 0xFF}));
    EXPECT_EQ(slice(tape, 7109, 7760), Bytes(651, 0x00));
    EXPECT_EQ(tape[7760], 0xFF);
    // The top-memory block follows at 7106 + 651 + 4 = 7761.
    EXPECT_EQ(slice(tape, 7761, 7764), (Bytes{0x02, 0x02, 0xFF}));
    // With "/ns" the same trimmed block moves up to 190, where the screen block would be.
    EXPECT_EQ(slice(tapeOf(snapshot, {true, false}), 190, 193), (Bytes{0x8D, 0x02, 0xFF}));
}

// A snapshot too short to reach 0x5E00 is never padded: its main memory
// keeps what it has, zeros included.
TEST(Trimming, ShortSnapshotKeepsWhatItHasBelowTheFloor)
{
    const struct {
        std::size_t length;
        bool stackTop;
        std::size_t blockData;
    } cases[] = {
        {7568 + 300, false, 300}, {7568 + 300, true, 300},  // ends below the floor
        {7568 + 1000, false, 651}, {7568 + 1000, true, 768},  // reaches past it
        {7568, false, 0},          {6939, true, 0},             // no main memory at all
    };
    // In the default placement 7568 is offsetOf(23413) + 512. The test expects L - 7568 bytes of
    // main memory, with the file's last 512 bytes going to top memory. The all-zero data is then
    // trimmed, but never below 651 (768 with "/st") or below what exists.
    for (const auto& c : cases) {
        const std::vector<TapeBlock> blocks = readTape(tapeOf(Bytes(c.length, 0x00), {false, c.stackTop}));
        ASSERT_EQ(blocks.size(), 7u);
        EXPECT_EQ(blocks[5].data, Bytes(c.blockData, 0x00)) << c.length << (c.stackTop ? " /st" : "");
    }
}

TEST(ScreenFile, TakesThePlaceOfTheSnapshotsScreen)
{
    const Bytes snapshot = fullSnapshot();
    const Bytes fromSnapshot = tapeOf(snapshot);

    Bytes sameSize(6912, 0x3C);
    const std::vector<TapeBlock> same = readTape(tapeOf(snapshot, {}, sameSize));
    EXPECT_EQ(same[4].data, sameSize);
    EXPECT_EQ(same[5].offset, 7106u);

    const Bytes bitmapOnly(6144, 0x81);
    const Bytes shorter = tapeOf(snapshot, {}, bitmapOnly);
    // The bitmap-only file gives a length word of 0x1802, which is 6146 = 6144 + 2. It also moves
    // every later block 768 bytes earlier: 7106 - 768 = 6338.
    EXPECT_EQ(slice(shorter, 190, 193), (Bytes{0x02, 0x18, 0xFF}));
    EXPECT_EQ(shorter.size(), fromSnapshot.size() - 768);
    EXPECT_EQ(slice(shorter, 6338, shorter.size()), slice(fromSnapshot, 7106, fromSnapshot.size()));

    const Bytes empty = tapeOf(snapshot, {}, Bytes{});
    // An empty screen file still makes a block: length 2, flag 0xFF and checksum 0xFF.
    EXPECT_EQ(slice(empty, 190, 194), (Bytes{0x02, 0x00, 0xFF, 0xFF}));

    // Loading it still asks for 6912 bytes: the loader does not change.
    EXPECT_EQ(slice(shorter, 0, 190), slice(fromSnapshot, 0, 190));
}

TEST(ShortSnapshots, AreCutAndConvertedAllTheSame)
{
    // 6939 is the 27-byte header plus 6912 screen bytes, which leaves no main memory. Top memory
    // is still the file's last 512 bytes, and these overlap the screen.
    const Bytes headerAndScreen = Bytes(6939, 0x07);
    std::vector<TapeBlock> blocks = readTape(tapeOf(headerAndScreen));
    ASSERT_EQ(blocks.size(), 7u);
    EXPECT_EQ(blocks[4].data.size(), 6912u);
    EXPECT_TRUE(blocks[5].data.empty());
    EXPECT_EQ(blocks[6].data, slice(headerAndScreen, 6939 - 512, 6939));

    Bytes tiny(300);
    for (std::size_t i = 0; i < tiny.size(); ++i)
        tiny[i] = static_cast<std::uint8_t>(i + 1);
    blocks = readTape(tapeOf(tiny));
    ASSERT_EQ(blocks.size(), 7u);
    // The screen block takes the 273 bytes after the header, fewer than 6912.
    EXPECT_EQ(blocks[4].data, slice(tiny, 27, 300));
    EXPECT_EQ(blocks[6].data, tiny);  // the whole file, header included

    const Bytes empty = tapeOf({});
    // The tape holds 190 bytes of loaders, then three empty blocks of 4 bytes each, each with a
    // checksum equal to its flag.
    EXPECT_EQ(empty.size(), 190u + 12);
    EXPECT_EQ(slice(empty, 190, 202), (Bytes{2, 0, 0xFF, 0xFF, 2, 0, 0xFF, 0xFF, 2, 0, 0xFF, 0xFF}));
}

TEST(Refusal, BlockTooLargeForItsLengthWord)
{
    const Bytes snapshot = fullSnapshot();
    // 65533 data bytes plus 2 fill the 16-bit length word at 65535; one byte more is refused.
    EXPECT_FALSE(convert(snapshot, Bytes(65533, 1), {}).refusal);

    Conversion big = convert(snapshot, Bytes(65534, 1), {});
    ASSERT_TRUE(big.refusal);
    EXPECT_EQ(big.refusal->source, OversizedBlock::Source::ScreenFile);
    EXPECT_EQ(big.refusal->dataSize, 65534u);
    EXPECT_TRUE(big.tape.empty());
    EXPECT_FALSE(convert(snapshot, Bytes(65534, 1), {true, false}).refusal);  // "/ns" reads no screen

    // Main memory keeps L - 7568 bytes: over the limit from L = 73102 on, unless trimmed.
    for (const auto& [length, refused] : {std::pair{73101u, false}, std::pair{73102u, true}}) {
        Bytes longSnapshot(length, 0x00);
        // With all zeros the block is trimmed to the floor and fits.
        EXPECT_FALSE(convert(longSnapshot, std::nullopt, {}).refusal);  // trimmed to the floor
        // length - 513 is the byte just before the final 512, which are read as top memory.
        longSnapshot[length - 513] = 0x01;  // the last main-memory byte
        const Conversion conversion = convert(longSnapshot, std::nullopt, {});
        ASSERT_EQ(conversion.refusal.has_value(), refused) << length;
        if (refused) {
            EXPECT_EQ(conversion.refusal->source, OversizedBlock::Source::Snapshot);
            EXPECT_EQ(conversion.refusal->dataSize, 65534u);
            EXPECT_TRUE(conversion.tape.empty());
        } else {
            // 73101 - 7568 = 65533 bytes, the largest block that fits.
            EXPECT_EQ(readTape(conversion.tape)[5].data.size(), 65533u);
        }
    }
}

TEST(Conversion, ReportsTheMemoryWarningAndStillMakesTheTape)
{
    Bytes snapshot = fullSnapshot();
    // 23500 lies in the range fullSnapshot clears (23296 to 23551). One non-zero byte there raises
    // the warning, while the tape keeps its full 49237 bytes.
    snapshot[offsetOf(23500)] = 1;
    const Conversion conversion = convert(snapshot, std::nullopt, {});
    EXPECT_EQ(conversion.warning, std::optional<std::string>("WARNING: Printer buffer is not empty!"));
    EXPECT_EQ(conversion.tape.size(), 49237u);
    EXPECT_FALSE(convert(fullSnapshot(), std::nullopt, {}).warning);
}

}  // namespace
}  // namespace velmoran
