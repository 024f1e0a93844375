/*
 * Helpers shared by the end-to-end tests: finding optional external tools, checking a tape with
 * tzxlist, and listing a directory. expectTzxlistClean returns without checking anything when
 * tzxlist is absent, so its checks run only where the tool is installed.
 */
#include "e2e_support.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

namespace velmoran::test {

namespace fs = std::filesystem;

std::optional<std::string> testTool(const std::string& name)
{
    std::optional<std::string> path = findProgram(name);
    if (!path && std::getenv("VELMORAN_REQUIRE_TOOLS"))
        ADD_FAILURE() << name << " is required but not installed";
    return path;
}

void expectTzxlistClean(const fs::path& tape, std::size_t blocks)
{
    const std::optional<std::string> tzxlist = testTool("tzxlist");
    if (!tzxlist)
        return;
    const ProcessResult listing = runProcess({*tzxlist, tape.string()});
    ASSERT_EQ(listing.exitStatus, 0) << listing.err;
    // Captures the word tzxlist prints after each block's checksum. Every block must produce one
    // such line.
    const std::regex checksumLine(R"(Checksum: 0x[0-9a-f]{2} \((\w+)\))");
    std::size_t passed = 0;
    std::size_t seen = 0;
    for (auto it = std::sregex_iterator(listing.out.begin(), listing.out.end(), checksumLine);
         it != std::sregex_iterator(); ++it) {
        ++seen;
        // The comparison adds 1 for each block whose word is PASS, so passed equals seen only when
        // every block passed.
        passed += (*it)[1] == "PASS";
    }
    EXPECT_EQ(seen, blocks) << listing.out;
    EXPECT_EQ(passed, seen) << listing.out;
}

std::vector<std::string> entries(const fs::path& directory)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace velmoran::test
