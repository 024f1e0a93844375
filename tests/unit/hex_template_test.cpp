/*
 * Checks appendHexTemplate, which reads text two characters at a time into bytes and appends them
 * after whatever the vector already holds.
 */
#include "hex_template.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

struct HexCase {
    std::string text;
    Bytes bytes;
};

// Test names show the case, not its bytes.
void PrintTo(const HexCase& c, std::ostream* os)
{
    *os << "\"" << c.text << "\"";
}

class HexTemplate : public testing::TestWithParam<HexCase> {};

TEST_P(HexTemplate, ReadsEachPieceOfTwoCharacters)
{
    Bytes bytes = {0x99};  // the conversion appends to what is there
    appendHexTemplate(GetParam().text, bytes);
    Bytes expected = {0x99};
    expected.insert(expected.end(), GetParam().bytes.begin(), GetParam().bytes.end());
    EXPECT_EQ(bytes, expected);
}

// Case does not matter. A piece with a non-hex character gives 0, except that a leading space is
// allowed, so " 7" gives 7 while "7 " gives 0. A trailing odd character is read alone, so "0102a"
// gives 1, 2, 10.
INSTANTIATE_TEST_SUITE_P(
    Table, HexTemplate,
    testing::Values(HexCase{"", {}}, HexCase{"0d", {13}}, HexCase{"ff", {255}}, HexCase{"FF", {255}},
                    HexCase{"aB", {0xAB}}, HexCase{" 7", {7}}, HexCase{"7 ", {0}}, HexCase{"  ", {0}},
                    HexCase{"g1", {0}}, HexCase{"1g", {0}}, HexCase{"a", {10}}, HexCase{"0102a", {1, 2, 10}},
                    HexCase{"z", {0}}, HexCase{"cd5605", {0xCD, 0x56, 0x05}}, HexCase{"00ff10", {0, 255, 16}}));

}  // namespace
}  // namespace velmoran
