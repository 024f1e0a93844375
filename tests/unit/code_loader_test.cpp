/*
 * Tests the loader templates by turning their text into bytes with appendHexTemplate and comparing
 * them byte for byte with expected tape blocks, for both placements chosen by the boolean
 * argument. The other tests edit the machine-code loader: they blank the screen load's call and
 * write the main-memory count into its load. They also close the block, which pads the loader to
 * 117 bytes and appends a checksum over the flag and loader bytes only.
 */
#include "code_loader.h"

#include "basic_loader.h"
#include "hex_template.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmoran {
namespace {

// Starts from an empty buffer, so the result holds only the bytes of this one template.
Bytes converted(std::string_view text)
{
    Bytes bytes;
    appendHexTemplate(text, bytes);
    return bytes;
}

TEST(BasicTemplate, IsTheLoaderProgramWithTheLoaderAddressHidden)
{
    const Bytes header = {0x13, 0x00, 0x00, 0x00, 0x4C, 0x6F, 0x61, 0x64, 0x65, 0x72, 0x20,
                          0x20, 0x20, 0x20, 0x17, 0x00, 0x0A, 0x00, 0x17, 0x00, 0x3B};
    const Bytes program = {0x19, 0x00, 0xFF, 0x00, 0x0A, 0x05, 0x00, 0xEF, 0x22, 0x22, 0xAF, 0x0D, 0x00, 0x14,
                           0x0A, 0x00, 0xF9, 0xC0, 0x30, 0x0E, 0x00, 0x00, 0x00, 0x5B, 0x00, 0x0D, 0xF2};
    Bytes expected = header;
    expected.insert(expected.end(), program.begin(), program.end());
    EXPECT_EQ(converted(basicTemplate(false)), expected);

    // With "/st" only the address (64907) and the program block's checksum differ.
    expected[43] = 0x8B;
    expected[44] = 0xFD;
    expected[47] = 0xDF;
    EXPECT_EQ(converted(basicTemplate(true)), expected);
}

TEST(CodeTemplate, HoldsTheHeaderAndTheThreeLoads)
{
    const Bytes expected = {
        // header block: bytes "Loader", 117 bytes to 23296, checksum 9C
        0x13, 0x00, 0x00, 0x03, 0x4C, 0x6F, 0x61, 0x64, 0x65, 0x72, 0x20, 0x20, 0x20, 0x20, 0x75, 0x00,
        0x00, 0x5B, 0x00, 0x80, 0x9C,
        0x77, 0x00, 0xFF,                    // data block: length word 119, flag
        0x31, 0x75, 0x5B,                    // LD SP,23413
        0xDD, 0x21, 0x00, 0x40, 0x11, 0x00, 0x1B, 0x3E, 0xFF, 0x37, 0xCD, 0x56, 0x05,  // screen
        0xDD, 0x21, 0x75, 0x5B, 0x11, 0x8B, 0xA2, 0x3E, 0xFF, 0x37, 0xCD, 0x56, 0x05,  // main memory
        0xDD, 0x21, 0x00, 0xFE, 0x11, 0x00, 0x02, 0x3E, 0xFF, 0x37, 0xCD, 0x56, 0x05}; // top memory
    // 132 characters against 66 expected bytes gives two characters per byte.
    ASSERT_EQ(codeTemplate(false).size(), 132u);
    EXPECT_EQ(converted(codeTemplate(false)), expected);

    // "/st": loader at 64907, LD SP,65024, main memory to 23296.
    Bytes stackTop = expected;
    // Bytes 16 and 17 are the header's start address and byte 20 its checksum. Bytes 25 and 26 are
    // the LD SP operand, and byte 42 is the low byte of the main-memory start, so 0x5B75 (23413)
    // becomes 0x5B00 (23296).
    stackTop[16] = 0x8B;
    stackTop[17] = 0xFD;
    stackTop[20] = 0xB1;
    stackTop[25] = 0x00;
    stackTop[26] = 0xFE;
    stackTop[42] = 0x00;
    ASSERT_EQ(codeTemplate(true).size(), 132u);
    EXPECT_EQ(converted(codeTemplate(true)), stackTop);
}

TEST(NoScreenPatch, TurnsOnlyTheScreenLoadsCallIntoNops)
{
    for (bool stackTop : {false, true}) {
        std::string text = codeTemplate(stackTop);
        const Bytes before = converted(text);
        applyNoScreenPatch(text);
        ASSERT_EQ(text.size(), 132u);
        Bytes expected = before;
        // Loader bytes 13 to 15 are the call and its address in the screen load. The text keeps
        // its 132 characters, so the patch rewrites in place.
        expected[loaderBytePosition(13)] = 0x00;
        expected[loaderBytePosition(14)] = 0x00;
        expected[loaderBytePosition(15)] = 0x00;
        EXPECT_EQ(converted(text), expected);
    }
}

TEST(LoaderBlock, MainMemoryCountGoesIntoTheLoadsLdDe)
{
    Bytes block = startLoaderBlock(codeTemplate(false));
    setMainMemoryCount(block, 0x1234);
    // Loader byte 20 is the LD DE opcode of the main-memory load; the count follows in
    // little-endian order in bytes 21 and 22.
    EXPECT_EQ(block[loaderBytePosition(20)], 0x11);
    EXPECT_EQ(block[loaderBytePosition(21)], 0x34);
    EXPECT_EQ(block[loaderBytePosition(22)], 0x12);
}

TEST(LoaderBlock, ClosingFillsTheLoaderTo117BytesAndAppendsItsChecksum)
{
    Bytes block = startLoaderBlock(codeTemplate(false));
    block.insert(block.end(), {0x01, 0x02, 0x80});
    Bytes tape = {0xAA};
    closeLoaderBlock(block, tape);
    // The tape holds the one byte already there, then 24 bytes before loader byte 0 (the 21-byte
    // header block, the length word and the flag), then the 117 loader bytes and the checksum.
    ASSERT_EQ(tape.size(), 1u + 24 + 117 + 1);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), tape.begin() + 1));
    // Everything between the block's own bytes and the checksum must be zero filler.
    for (std::size_t i = 1 + block.size(); i < tape.size() - 1; ++i)
        EXPECT_EQ(tape[i], 0x00) << "stack area byte at " << i;

    std::uint8_t checksum = 0xFF;  // flag byte, then the 117 loader bytes only
    for (std::size_t k = 0; k < 117; ++k)
        checksum ^= tape[1 + loaderBytePosition(k)];
    EXPECT_EQ(tape.back(), checksum);
}

TEST(LoaderBlock, RefusesALoaderLongerThan117Bytes)
{
    Bytes block = startLoaderBlock(codeTemplate(false));
    // Sizing to the position of loader byte 118 leaves 118 loader bytes, one over the limit.
    block.resize(loaderBytePosition(118));
    Bytes tape;
    EXPECT_THROW(closeLoaderBlock(block, tape), std::logic_error);
}

}  // namespace
}  // namespace velmoran
