/*
 * Checks how a snapshot byte vector is cut into pieces, and when memoryWarning reports that an
 * area the loader needs is not all zero. memoryWarning checks the printer-buffer area, or with
 * stackTop the area just below the stack, and returns a warning string or nothing. Header, screen
 * and printer buffer sit at fixed offsets from the start. The below-stack area and top memory are
 * counted from the end, so a longer or shorter file moves only those.
 */
#include "snapshot.h"

#include "fixtures.h"

#include <gtest/gtest.h>

#include <numeric>

namespace velmoran {
namespace {

using test::offsetOf;

constexpr const char* printerWarning = "WARNING: Printer buffer is not empty!";
constexpr const char* stackWarning = "WARNING: Memory just below stack is not empty!";

struct CheckCase {
    const char* name;
    // 49179 is the full snapshot length used in most rows.
    std::size_t length;
    std::optional<unsigned> nonZeroAddress;  // one non-zero byte there
    // false checks the printer buffer; true checks the area below the stack instead.
    bool stackTop;
    const char* warning;                     // nullptr: no warning
};

// Test names show the case, not its bytes.
void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class MemoryCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(MemoryCheck, WarnsWhenTheLoadersAreaIsNotAllZero)
{
    const CheckCase& c = GetParam();
    Bytes snapshot(c.length, 0x00);
    // offsetOf maps the address to its byte in the file; at() throws if the file is too short to
    // hold it.
    if (c.nonZeroAddress)
        snapshot.at(offsetOf(*c.nonZeroAddress)) = 0x01;
    const std::optional<std::string> warning = memoryWarning(snapshot, c.stackTop);
    if (c.warning)
        EXPECT_EQ(warning, std::optional<std::string>(c.warning));
    else
        EXPECT_EQ(warning, std::nullopt);
}

// Printer-buffer warnings fire for addresses 23296 through 23551, and not one past either end;
// below-stack warnings fire for 64907 through 65023. With stackTop set, the printer buffer is not
// checked at all. A file too short to hold the whole checked area warns even when all zero: 7194
// bytes warns but 7195 does not, and with stackTop 116 bytes warns.
INSTANTIATE_TEST_SUITE_P(
    Table, MemoryCheck,
    testing::Values(CheckCase{"AllZero", 49179, std::nullopt, false, nullptr},
                    CheckCase{"BufferStart", 49179, 23296, false, printerWarning},
                    CheckCase{"BufferBeyondLoader", 49179, 23413, false, printerWarning},
                    CheckCase{"BufferEnd", 49179, 23551, false, printerWarning},
                    CheckCase{"BelowBuffer", 49179, 23295, false, nullptr},
                    CheckCase{"AboveBuffer", 49179, 23552, false, nullptr},
                    CheckCase{"BelowStackBelowStack", 49179, std::nullopt, true, nullptr},
                    CheckCase{"BelowStackStart", 49179, 64907, true, stackWarning},
                    CheckCase{"BelowStackEnd", 49179, 65023, true, stackWarning},
                    CheckCase{"JustBelowArea", 49179, 64906, true, nullptr},
                    CheckCase{"TopMemory", 49179, 65024, true, nullptr},
                    CheckCase{"PrinterBufferWithSt", 49179, 23296, true, nullptr},
                    CheckCase{"ShortBuffer", 7194, std::nullopt, false, printerWarning},
                    CheckCase{"JustWholeBuffer", 7195, std::nullopt, false, nullptr},
                    CheckCase{"HeaderOnly", 26, std::nullopt, false, printerWarning},
                    CheckCase{"HeaderOnlySt", 26, std::nullopt, true, stackWarning},
                    CheckCase{"Empty", 0, std::nullopt, false, printerWarning},
                    CheckCase{"EmptySt", 0, std::nullopt, true, stackWarning},
                    // Under 629 bytes the area is the first 117 bytes of the file.
                    CheckCase{"ShortFileSt", 200, std::nullopt, true, nullptr},
                    CheckCase{"TooShortForAreaSt", 116, std::nullopt, true, stackWarning}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// Bytes numbered by their offset (mod 256), to see where a piece was cut.
Bytes numbered(std::size_t length)
{
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

Bytes slice(const Bytes& bytes, std::size_t from, std::size_t to)
{
    // Takes bytes [from, to); callers keep both within the vector's size.
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

TEST(SnapshotPieces, FullSnapshotFollowsTheMemoryMap)
{
    // Without stackTop, main memory starts 117 bytes into the printer buffer (7056 = 6939 + 117)
    // and runs up to top memory. With stackTop, it starts at the buffer and stops at the
    // below-stack area, so both cases are 41611 bytes long.
    const Bytes s = numbered(49179);
    EXPECT_EQ(headerPiece(s), slice(s, 0, 27));
    EXPECT_EQ(screenPiece(s), slice(s, 27, 6939));
    EXPECT_EQ(printerBufferArea(s), slice(s, 6939, 7195));
    EXPECT_EQ(belowStackArea(s), slice(s, 48550, 48667));
    EXPECT_EQ(mainMemoryPiece(s, false), slice(s, 7056, 48667));
    EXPECT_EQ(mainMemoryPiece(s, true), slice(s, 6939, 48550));
    EXPECT_EQ(topMemoryPiece(s), slice(s, 48667, 49179));
}

// Pieces counted from the end move with it; the others stay.
TEST(SnapshotPieces, OtherLengthsMoveThePiecesCountedFromTheEnd)
{
    // Example for 49079 bytes: top memory is the last 512 bytes, the 117-byte below-stack area
    // ends 512 bytes before the end, and main memory is 49079 - 7568 = 41511 bytes.
    for (std::size_t length : {49179u + 100u, 49179u - 100u}) {
        const Bytes s = numbered(length);
        const std::size_t end = length;
        EXPECT_EQ(screenPiece(s), slice(s, 27, 6939));
        EXPECT_EQ(printerBufferArea(s), slice(s, 6939, 7195));
        EXPECT_EQ(belowStackArea(s), slice(s, end - 629, end - 512));
        EXPECT_EQ(mainMemoryPiece(s, false), slice(s, 7056, end - 512));
        EXPECT_EQ(mainMemoryPiece(s, true), slice(s, 6939, end - 629));
        EXPECT_EQ(mainMemoryPiece(s, false).size(), length - 7568);
        EXPECT_EQ(mainMemoryPiece(s, true).size(), length - 7568);
        EXPECT_EQ(topMemoryPiece(s), slice(s, end - 512, end));
    }
}

TEST(SnapshotPieces, ShortSnapshotsAreCutNotPadded)
{
    struct Case {
        std::size_t length;
        std::size_t header, screen, mainMemory, topMemory;
    };
    // Each piece is clipped to the bytes that exist. The screen ends at 6939 or at the file's end,
    // and main memory needs more than 7568 bytes. Top memory is the last 512 bytes, or the whole
    // file when it is shorter, so pieces may overlap.
    const Case cases[] = {
        {7569, 27, 6912, 1, 512},
        {7568, 27, 6912, 0, 512},
        {6939, 27, 6912, 0, 512},
        {1000, 27, 973, 0, 512},
        {300, 27, 273, 0, 300},
        {27, 27, 0, 0, 27},
        {10, 10, 0, 0, 10},
        {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Bytes s = numbered(c.length);
        EXPECT_EQ(headerPiece(s).size(), c.header) << c.length;
        EXPECT_EQ(screenPiece(s).size(), c.screen) << c.length;
        EXPECT_EQ(mainMemoryPiece(s, false).size(), c.mainMemory) << c.length;
        EXPECT_EQ(mainMemoryPiece(s, true).size(), c.mainMemory) << c.length;
        EXPECT_EQ(topMemoryPiece(s), slice(s, c.length - c.topMemory, c.length)) << c.length;
    }
    const Bytes s = numbered(300);
    EXPECT_EQ(belowStackArea(s), slice(s, 0, 117));
}

}  // namespace
}  // namespace velmoran
