#pragma once

#include "process.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmoran::test {

// Runs the built converter the way a user does, in the given directory.
// VELMORAN_EXE names another executable to test (default: this build's);
// VELMORAN_RUNNER, when set, is a command put before it (words split at
// blanks, e.g. "/usr/lib/wine/wine64" for a Windows build).
ProcessResult runVelmoran(const std::vector<std::string>& args, const std::filesystem::path& directory);

// The same run as another, unprivileged user (uid and gid 65534).
ProcessResult runVelmoranAsNobody(const std::vector<std::string>& args, const std::filesystem::path& directory);

// True when the tests run the executable natively (no VELMORAN_RUNNER).
bool runsNatively();

// The console's line end of the executable under test: CR LF when
// VELMORAN_LINE_END is "crlf", LF otherwise.
std::string lineEnd();

}  // namespace velmoran::test
