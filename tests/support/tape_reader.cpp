/*
 * Splits a tape image into blocks, each a little-endian length word followed by that many bytes: a
 * flag, the data and a checksum byte. The checksum is compared with the XOR of flag and data, and
 * the outcome is stored in checksumOk. Only framing errors throw, so a test can read a tape with
 * bad checksums and still check each block.
 */
#include "tape_reader.h"

#include <stdexcept>

namespace velmoran::test {

std::vector<TapeBlock> readTape(const std::vector<std::uint8_t>& image)
{
    std::vector<TapeBlock> blocks;
    std::size_t at = 0;
    while (at < image.size()) {
        if (image.size() - at < 2)
            throw std::runtime_error("stray byte after the last block at " + std::to_string(at));
        const std::size_t length = image[at] | (image[at + 1] << 8);
        // The length counts flag and checksum, so it is at least 2. E.g. length 19 gives a flag,
        // 17 data bytes and a checksum, and the next block starts 21 bytes on.
        if (length < 2 || image.size() - at - 2 < length)
            throw std::runtime_error("block at " + std::to_string(at) + " overruns the image");
        TapeBlock block;
        block.offset = at;
        block.flag = image[at + 2];
        block.data.assign(image.begin() + static_cast<std::ptrdiff_t>(at + 3),
                          image.begin() + static_cast<std::ptrdiff_t>(at + 2 + length - 1));
        std::uint8_t checksum = block.flag;
        for (std::uint8_t b : block.data)
            checksum ^= b;
        block.checksumOk = checksum == image[at + 2 + length - 1];
        blocks.push_back(std::move(block));
        at += 2 + length;
    }
    return blocks;
}

}  // namespace velmoran::test
