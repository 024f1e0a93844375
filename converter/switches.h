#pragma once

#include <optional>
#include <string>

namespace velmoran {

struct Switches {
    bool noScreen = false;  // "/ns": no screen block, the loader skips the screen load
    bool stackTop = false;  // "/st": loader just below the top 512 bytes instead of the printer buffer
};

// Reads "/ns" and "/st" from the second command-line argument: case-sensitive,
// anywhere in it; an absent or blank-only argument sets nothing.
Switches readSwitches(const std::optional<std::string>& switchArgument);

}  // namespace velmoran
