#pragma once

#include <string_view>

namespace velmoran {

// The BASIC program "Loader" (header and program block, 48 bytes): line 10
// LOAD "" CODE, line 20 RANDOMIZE USR with the loader address hidden in the
// number's five-byte form.
std::string_view basicTemplate(bool stackTop);

}  // namespace velmoran
