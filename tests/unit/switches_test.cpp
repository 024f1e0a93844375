/*
 * Checks readSwitches, which takes an optional argument string and sets the noScreen and stackTop
 * flags from it.
 */
#include "switches.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

struct SwitchCase {
    std::optional<std::string> argument;
    bool noScreen;
    bool stackTop;
};

// Test names show the case, not its bytes.
void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << (c.argument ? "\"" + *c.argument + "\"" : std::string("absent"));
}

class ReadSwitches : public testing::TestWithParam<SwitchCase> {};

TEST_P(ReadSwitches, SetsTheFlagsItsArgumentHolds)
{
    const SwitchCase& c = GetParam();
    const Switches switches = readSwitches(c.argument);
    EXPECT_EQ(switches.noScreen, c.noScreen);
    EXPECT_EQ(switches.stackTop, c.stackTop);
}

// A flag is set when its exact lower-case text "/ns" or "/st" appears anywhere in the argument, in
// either order and among other characters. Upper case, a dash or a space inside the switch does
// not count, and an absent argument sets neither flag.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadSwitches,
    testing::Values(SwitchCase{std::nullopt, false, false}, SwitchCase{"", false, false},
                    SwitchCase{" \t\r\n ", false, false}, SwitchCase{"/ns", true, false},
                    SwitchCase{"/st", false, true}, SwitchCase{"/ns/st", true, true},
                    SwitchCase{"/st/ns", true, true}, SwitchCase{"a/nsb/stc", true, true},
                    SwitchCase{" /ns ", true, false}, SwitchCase{"/NS", false, false},
                    SwitchCase{"/Ns", false, false}, SwitchCase{"-ns", false, false},
                    SwitchCase{"/n s", false, false}, SwitchCase{"game", false, false}));

}  // namespace
}  // namespace velmoran
