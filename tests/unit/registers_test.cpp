/*
 * Checks TReg::New, which splits a snapshot header into sixteen byte-vector members in header
 * order, and memberValue, which reads a member as an unsigned number. Members take the header's
 * bytes as they stand, and a header cut short leaves later members short or empty rather than
 * padded.
 */
#include "registers.h"

#include "fixtures.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

std::vector<Bytes> members(const TReg& r)
{
    return {r.I, r.HL1, r.DE1, r.BC1, r.AF1, r.HL, r.DE, r.BC, r.IY, r.IX, r.IF2, r.R, r.AF, r.SP, r.IM, r.BRD};
}

TEST(TReg, HoldsEachHeaderFieldsRawBytes)
{
    const TReg reg = TReg::New(test::exampleHeader());
    const std::vector<Bytes> expected = {
        {0x3F}, {0x34, 0x12}, {0x78, 0x56}, {0xBC, 0x9A}, {0x44, 0x00}, {0x01, 0x02},
        {0x03, 0x04}, {0x05, 0x06}, {0x3A, 0x5C}, {0x00, 0x80}, {0x04}, {0x2B},
        {0x85, 0x10}, {0xF0, 0xFF}, {0x01}, {0x07}};
    EXPECT_EQ(members(reg), expected);
}

TEST(TReg, IgnoresBytesBeyondTheHeader)
{
    Bytes longer = test::exampleHeader();
    longer.insert(longer.end(), {0x11, 0x22, 0x33});
    // Bytes after the 27th never go into any member.
    EXPECT_EQ(members(TReg::New(longer)), members(TReg::New(test::exampleHeader())));
}

// Lengths of the sixteen members, in header order, for a header of each length.
TEST(TReg, ShortHeaderLeavesMembersShortOrEmpty)
{
    struct Case {
        std::size_t headerLength;
        std::vector<std::size_t> lengths;
    };
    // A 26-byte header loses only BRD. A 24-byte header leaves SP one byte and IM and BRD empty.
    // An 8-byte header fills I, HL1, DE1 and BC1 with seven bytes and gives AF1 one.
    const Case cases[] = {
        {27, {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2, 1, 1}},
        {26, {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2, 1, 0}},
        {24, {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 1, 0, 0}},
        {8, {1, 2, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    const Bytes full = test::exampleHeader();
    for (const Case& c : cases) {
        const Bytes header(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.headerLength));
        const std::vector<Bytes> got = members(TReg::New(header));
        std::vector<std::size_t> lengths;
        std::size_t offset = 0;
        for (const Bytes& member : got) {
            lengths.push_back(member.size());
            // Whatever a member holds is the header's bytes at its place.
            EXPECT_TRUE(std::equal(member.begin(), member.end(), full.begin() + static_cast<std::ptrdiff_t>(offset)))
                << "header of " << c.headerLength << " bytes";
            // offset is where the next member starts: the sum of earlier lengths, since members
            // are contiguous.
            offset += member.size();
        }
        EXPECT_EQ(lengths, c.lengths) << "header of " << c.headerLength << " bytes";
    }
    // SP of a 24-byte header is the single byte at offset 23.
    const TReg reg = TReg::New(Bytes(full.begin(), full.begin() + 24));
    EXPECT_EQ(reg.SP, Bytes{0xF0});
}

TEST(TReg, ZeroHeaderGivesZeroBytesAtFullWidth)
{
    const TReg reg = TReg::New(Bytes(27, 0x00));
    EXPECT_EQ(reg.I, Bytes{0x00});
    EXPECT_EQ(reg.SP, (Bytes{0x00, 0x00}));
    EXPECT_EQ(reg.BRD, Bytes{0x00});
    EXPECT_EQ(memberValue(reg.IM), 0u);
    EXPECT_EQ(memberValue(reg.IF2), 0u);
}

TEST(TReg, MemberValueIsUnsignedAndZeroWhenEmpty)
{
    // 0xFF reads as 255 and 0x80 as 128, so the byte is not sign-extended. An empty member, as
    // from an empty header, reads 0.
    EXPECT_EQ(memberValue(Bytes{0xFF}), 255u);
    EXPECT_EQ(memberValue(Bytes{0x80}), 128u);
    EXPECT_EQ(memberValue(Bytes{}), 0u);
    EXPECT_EQ(memberValue(TReg::New({}).IM), 0u);
}

}  // namespace
}  // namespace velmoran
