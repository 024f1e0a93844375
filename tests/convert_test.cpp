/*
 * An all-zero snapshot with no switches must give a 7626-byte tape.
 */
#include "convert.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { velmoran::Bytes s(49179, 0); auto c = velmoran::convert(s, std::nullopt, {}); EXPECT_EQ(c.tape.size(), 7626u + 0); }
