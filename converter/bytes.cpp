/*
 * Slicing that clips to the bytes at hand, so callers can read a short file's fields without
 * checking its length first.
 */
#include "bytes.h"

#include <algorithm>

namespace velmoran {

Bytes bytesFrom(const Bytes& bytes, std::size_t offset, std::size_t count)
{
    // An offset at or past the end gives an empty result rather than an out-of-range iterator.
    if (bytes.size() <= offset)
        return {};
    const std::size_t available = std::min(count, bytes.size() - offset);
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(offset + available));
}

}  // namespace velmoran
