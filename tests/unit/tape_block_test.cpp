/*
 * Checks appendDataBlock, which appends a framed tape block to an existing byte vector, and
 * tapeChecksum, which XORs a flag byte with each data byte.
 */
#include "tape_block.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmoran {
namespace {

TEST(DataBlock, FramesTheDataWithLengthFlagAndChecksum)
{
    struct Case {
        Bytes data;
        Bytes expected;
    };
    // The frame is a two-byte little-endian length (data size plus 2), the flag 0xFF, the data,
    // then the checksum. For "abc", the length is 5 and the checksum is 0xFF ^ 0x61 ^ 0x62 ^ 0x63
    // = 0x9F.
    const Case cases[] = {
        {{}, {0x02, 0x00, 0xFF, 0xFF}},
        {{0x61, 0x62, 0x63}, {0x05, 0x00, 0xFF, 0x61, 0x62, 0x63, 0x9F}},
        {{0xFF}, {0x03, 0x00, 0xFF, 0xFF, 0x00}},
        {{0x00, 0x00}, {0x04, 0x00, 0xFF, 0x00, 0x00, 0xFF}},
    };
    for (const Case& c : cases) {
        Bytes tape = {0x42};  // blocks are appended to what is there
        appendDataBlock(tape, c.data);
        Bytes expected = {0x42};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(tape, expected);
    }
}

TEST(DataBlock, TakesUpTo65533DataBytes)
{
    // 65533 data bytes plus the flag and checksum make 65535, the largest length two bytes hold.
    // The single 0x5A byte makes the checksum 0xFF ^ 0x5A.
    Bytes data(65533, 0x00);
    data[100] = 0x5A;
    Bytes tape;
    appendDataBlock(tape, data);
    ASSERT_EQ(tape.size(), 65533u + 4);
    EXPECT_EQ(tape[0], 0xFF);
    EXPECT_EQ(tape[1], 0xFF);
    EXPECT_EQ(tape[2], 0xFF);
    EXPECT_EQ(tape.back(), 0xFF ^ 0x5A);

    Bytes untouched;
    // One byte more throws length_error and leaves the vector unchanged.
    EXPECT_THROW(appendDataBlock(untouched, Bytes(65534, 0)), std::length_error);
    EXPECT_TRUE(untouched.empty());
}

TEST(TapeChecksum, IsTheExclusiveOrOfFlagAndData)
{
    const std::uint8_t data[] = {0x01, 0x02, 0x04, 0x80};
    // 0x01 ^ 0x02 ^ 0x04 ^ 0x80 = 0x87, and starting from 0xFF flips every bit to give 0x78. With
    // no data, the checksum is the flag itself.
    EXPECT_EQ(tapeChecksum(0x00, data, 4), 0x87);
    EXPECT_EQ(tapeChecksum(0xFF, data, 4), 0x78);
    EXPECT_EQ(tapeChecksum(0x00, data, 0), 0x00);
}

}  // namespace
}  // namespace velmoran
