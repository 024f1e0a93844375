/*
 * Checks appendRestoreCode, which turns a TReg into a fixed sequence of code bytes that carry the
 * header's register values as operands. The helpers build a header of zero bytes with chosen IF2
 * (offset 19) and IM (offset 25) bytes, and map a loader byte number to an index into the code.
 * The code is 60 bytes long, or 58 when the interrupt-mode instruction is left out.
 */
#include "restore_code.h"

#include "fixtures.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

// Appends into a fresh vector, so each result holds the generated code alone.
Bytes restoreCode(const Bytes& header)
{
    Bytes code;
    appendRestoreCode(TReg::New(header), code);
    return code;
}

// All other operand bytes stay zero, so only the two chosen bytes can change the output.
Bytes zeroHeader(std::uint8_t if2, std::uint8_t im)
{
    Bytes header(27, 0x00);
    header[19] = if2;
    header[25] = im;
    return header;
}

// Indexes into the code: loader byte k is code byte k - 42.
constexpr std::size_t at(std::size_t loaderByte)
{
    // For example, loader byte 94 is code index 52; callers pass at least 42, since a smaller
    // value wraps around as unsigned.
    return loaderByte - 42;
}

TEST(RestoreCode, WorkedExample)
{
    const Bytes expected = {
        0xF3, 0x3E, 0x3F, 0xED, 0x47, 0xD9, 0x21, 0x44, 0x00, 0xE5, 0xF1, 0x08, 0x21, 0x34, 0x12,
        0x11, 0x78, 0x56, 0x01, 0xBC, 0x9A, 0xD9, 0x11, 0x03, 0x04, 0x01, 0x05, 0x06, 0xFD, 0x21,
        0x3A, 0x5C, 0xDD, 0x21, 0x00, 0x80, 0x3E, 0x2B, 0xED, 0x4F, 0x3E, 0x07, 0xD3, 0xFE, 0x21,
        0x85, 0x10, 0xE5, 0xF1, 0x31, 0xF0, 0xFF, 0xED, 0x56, 0x21, 0x01, 0x02, 0xFB, 0xED, 0x45};
    EXPECT_EQ(restoreCode(test::exampleHeader()), expected);
}

TEST(RestoreCode, ZeroHeaderWithInterruptsOnInModeOne)
{
    const Bytes expected = {
        0xF3, 0x3E, 0x00, 0xED, 0x47, 0xD9, 0x21, 0x00, 0x00, 0xE5, 0xF1, 0x08, 0x21, 0x00, 0x00,
        0x11, 0x00, 0x00, 0x01, 0x00, 0x00, 0xD9, 0x11, 0x00, 0x00, 0x01, 0x00, 0x00, 0xFD, 0x21,
        0x00, 0x00, 0xDD, 0x21, 0x00, 0x00, 0x3E, 0x00, 0xED, 0x4F, 0x3E, 0x00, 0xD3, 0xFE, 0x21,
        0x00, 0x00, 0xE5, 0xF1, 0x31, 0x00, 0x00, 0xED, 0x56, 0x21, 0x00, 0x00, 0xFB, 0xED, 0x45};
    EXPECT_EQ(restoreCode(zeroHeader(0x04, 0x01)), expected);
}

TEST(RestoreCode, InterruptModeInstruction)
{
    // IM 0, 1 and 2 each give a different second byte after 0xED at loader byte 95. The two bytes
    // at 100 and 101 stay the same in every case.
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {{0, 0x46}, {1, 0x56}, {2, 0x5E}};
    for (const auto& [mode, opcode] : cases) {
        const Bytes code = restoreCode(zeroHeader(0x00, mode));
        ASSERT_EQ(code.size(), 60u);
        EXPECT_EQ(code[at(94)], 0xED);
        EXPECT_EQ(code[at(95)], opcode);
        EXPECT_EQ(code[at(100)], 0xED);
        EXPECT_EQ(code[at(101)], 0x45);
    }
}

TEST(RestoreCode, UnknownInterruptModeLeavesTheInstructionOut)
{
    // An IM byte other than 0, 1 or 2 drops those two bytes, so everything after them moves back
    // by two.
    for (std::uint8_t mode : {std::uint8_t{3}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
        const Bytes code = restoreCode(zeroHeader(0x04, mode));
        ASSERT_EQ(code.size(), 58u);
        EXPECT_EQ(code[at(94)], 0x21);  // LD HL,nn follows LD SP,nn at once
        EXPECT_EQ(code[at(97)], 0xFB);
        EXPECT_EQ(code[at(98)], 0xED);
        EXPECT_EQ(code[at(99)], 0x45);
    }
}

TEST(RestoreCode, BitTwoOfTheInterruptByteChoosesEiOrDi)
{
    // Only bit 2 (value 4) matters: 0x04, 0x07 and 0xFF have it set and give 0xFB, while 0x00,
    // 0x03 and 0xFB have it clear and give 0xF3.
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {0x04, 0xFB}, {0x07, 0xFB}, {0xFF, 0xFB}, {0x00, 0xF3}, {0x03, 0xF3}, {0xFB, 0xF3}};
    for (const auto& [if2, opcode] : cases)
        EXPECT_EQ(restoreCode(zeroHeader(if2, 1))[at(99)], opcode) << "IF2 " << int(if2);
}

TEST(RestoreCode, OperandBytesGoInUnchanged)
{
    // IM 1 keeps the full 60-byte layout, so the fixed indexes below apply.
    Bytes header = zeroHeader(0, 1);
    header[20] = 0xFF;  // R, top bit included
    header[26] = 0xFF;  // border, upper bits included
    header[23] = 0xF0;  // SP = FFF0, low byte first
    header[24] = 0xFF;
    const Bytes code = restoreCode(header);
    EXPECT_EQ(code[at(79)], 0xFF);
    EXPECT_EQ(code[at(83)], 0xFF);
    EXPECT_EQ(code[at(91)], 0x31);
    EXPECT_EQ(code[at(92)], 0xF0);
    EXPECT_EQ(code[at(93)], 0xFF);
}

// A short header keeps every instruction's length: missing operand bytes are 0.
TEST(RestoreCode, ShortHeaderFillsMissingOperandsWithZero)
{
    const Bytes full = test::exampleHeader();
    // Each cut header must give the same code as that header padded with zeros to 27 bytes, so the
    // code length never depends on the header length.
    for (std::size_t length : {26u, 24u, 20u, 8u, 1u, 0u}) {
        const Bytes header(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        Bytes padded = header;
        padded.resize(27, 0x00);
        EXPECT_EQ(restoreCode(header), restoreCode(padded)) << length << "-byte header";
    }
    // An empty header: IM reads 0, IF2 reads 0.
    const Bytes code = restoreCode({});
    ASSERT_EQ(code.size(), 60u);
    EXPECT_EQ(code[at(95)], 0x46);
    EXPECT_EQ(code[at(99)], 0xF3);
}

}  // namespace
}  // namespace velmoran
