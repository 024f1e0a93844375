#pragma once

#include "fixtures.h"
#include "velmoran_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace velmoran::test {

inline const std::string banner = "VELMORAN 1.04 (c) 2026 the VELMORAN developers";

// The path of an installed test tool. When it is missing the test is skipped,
// or fails when VELMORAN_REQUIRE_TOOLS is set (as in CI).
std::optional<std::string> testTool(const std::string& name);

#define VELMORAN_REQUIRE_TOOL(var, name)                                  \
    const std::optional<std::string> var = ::velmoran::test::testTool(name); \
    if (!var)                                                              \
    GTEST_SKIP() << (name) << " is not installed"

// Lists the tape with tzxlist, an independent reader of the format, and
// checks that it sees the given number of blocks, each with a good checksum.
void expectTzxlistClean(const std::filesystem::path& tape, std::size_t blocks);

// Names of every entry in a directory, sorted.
std::vector<std::string> entries(const std::filesystem::path& directory);

}  // namespace velmoran::test
