#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmoran {

// A string of 8-bit bytes: file contents, tape blocks, generated code.
using Bytes = std::vector<std::uint8_t>;

// At most count bytes from offset on: fewer when the bytes end sooner, none
// when they end before offset.
Bytes bytesFrom(const Bytes& bytes, std::size_t offset, std::size_t count);

}  // namespace velmoran
