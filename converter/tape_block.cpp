/*
 * Builds standard data blocks onto a tape byte buffer: a little-endian length word, the flag, the
 * data, then the XOR checksum of flag and data.
 */
#include "tape_block.h"

#include <stdexcept>

namespace velmoran {

std::uint8_t tapeChecksum(std::uint8_t flag, const std::uint8_t* data, std::size_t size)
{
    std::uint8_t checksum = flag;
    for (std::size_t i = 0; i < size; ++i)
        checksum ^= data[i];
    return checksum;
}

void appendDataBlock(Bytes& tape, const Bytes& data)
{
    if (data.size() > maxBlockData)
        throw std::length_error("tape block data longer than its length word can describe");
    // The length word also counts the flag and the checksum: 100 data bytes give 102, written as
    // 0x66 then 0x00.
    const std::size_t length = data.size() + 2;
    tape.push_back(static_cast<std::uint8_t>(length & 0xFF));
    tape.push_back(static_cast<std::uint8_t>(length >> 8));
    tape.push_back(dataFlag);
    tape.insert(tape.end(), data.begin(), data.end());
    tape.push_back(tapeChecksum(dataFlag, data.data(), data.size()));
}

}  // namespace velmoran
