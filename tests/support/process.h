#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmoran::test {

struct ProcessResult {
    std::string out;   // everything written to standard output, byte for byte
    std::string err;   // everything written to standard error
    int exitStatus = -1;  // -1 when the process did not exit normally
};

// Runs a program (found on PATH unless the name holds a slash) in the given
// directory and waits for it; the arguments are passed as they are.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& directory = ".");

// The program's own path from PATH, if it is installed.
std::optional<std::string> findProgram(const std::string& name);

}  // namespace velmoran::test
