#pragma once

#include <cstdint>
#include <vector>

namespace velmoran {

// A string of 8-bit bytes: file contents, tape blocks, generated code.
using Bytes = std::vector<std::uint8_t>;

}  // namespace velmoran
