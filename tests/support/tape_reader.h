#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmoran::test {

// One block of a tape image as a reader of the format sees it.
struct TapeBlock {
    std::size_t offset = 0;  // of its length word in the image
    std::uint8_t flag = 0;
    std::vector<std::uint8_t> data;
    bool checksumOk = false;
};

// Splits a tape image into its blocks; throws std::runtime_error when the
// blocks do not chain exactly to its end.
std::vector<TapeBlock> readTape(const std::vector<std::uint8_t>& image);

}  // namespace velmoran::test
