/*
 * Checks how a command-line argument becomes a snapshot name, and how the tape and screen names
 * are then formed from that snapshot name, one table row per case.
 */
#include "names.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

struct NameCase {
    std::string argument;
    std::string snapshot;
    std::string tape;
    std::string screen;
};

// Test names show the case, not its bytes.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << "\"" << c.argument << "\"";
}

class Names : public testing::TestWithParam<NameCase> {};

TEST_P(Names, FormsSnapshotTapeAndScreenNames)
{
    const NameCase& c = GetParam();
    const std::string snapshot = snapshotName(c.argument);
    EXPECT_EQ(snapshot, c.snapshot);
    // The tape and screen names come from the snapshot name, not the argument, so a suffix matched
    // in any case, as in GAME.SNA, is replaced by lower-case .tap and .scr.
    EXPECT_EQ(tapeName(snapshot), c.tape);
    EXPECT_EQ(screenName(snapshot), c.screen);
}

// A ".sna" suffix is added unless the argument already ends in it, compared without regard to
// ASCII case. A trailing space, ".snap", or "sna" without the dot all get the suffix added. A dot
// in a directory part counts for nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Names,
    testing::Values(NameCase{"game", "game.sna", "game.tap", "game.scr"},
                    NameCase{"game.sna", "game.sna", "game.tap", "game.scr"},
                    NameCase{"GAME.SNA", "GAME.SNA", "GAME.tap", "GAME.scr"},
                    NameCase{"Game.SnA", "Game.SnA", "Game.tap", "Game.scr"},
                    NameCase{"", ".sna", ".tap", ".scr"},
                    NameCase{"sna", "sna.sna", "sna.tap", "sna.scr"},
                    NameCase{".sn", ".sn.sna", ".sn.tap", ".sn.scr"},
                    NameCase{".sna", ".sna", ".tap", ".scr"},
                    NameCase{"x.snap", "x.snap.sna", "x.snap.tap", "x.snap.scr"},
                    NameCase{"game.sna ", "game.sna .sna", "game.sna .tap", "game.sna .scr"},
                    NameCase{"xsnax", "xsnax.sna", "xsnax.tap", "xsnax.scr"},
                    NameCase{"old.games/game", "old.games/game.sna", "old.games/game.tap", "old.games/game.scr"},
                    NameCase{"a*b?", "a*b?.sna", "a*b?.tap", "a*b?.scr"},
                    // Bytes above 0x7F are not letters: "\xD3" is no "S".
                    NameCase{"g.\xD3NA", "g.\xD3NA.sna", "g.\xD3NA.tap", "g.\xD3NA.scr"}));

}  // namespace
}  // namespace velmoran
