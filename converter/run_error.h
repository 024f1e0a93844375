#pragma once

#include <stdexcept>
#include <string>

namespace velmoran {

// A fault that ends the run with its message on the standard error stream
// and exit status 1: an unreadable input, a tape that cannot be written.
class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace velmoran
