#pragma once

#include "bytes.h"

#include <cstddef>
#include <cstdint>

namespace velmoran {

constexpr std::uint8_t headerFlag = 0x00;
constexpr std::uint8_t dataFlag = 0xFF;

// The length word counts flag, data and checksum in 16 bits.
constexpr std::size_t maxBlockData = 0xFFFF - 2;

// Exclusive-or of the flag byte and every data byte.
std::uint8_t tapeChecksum(std::uint8_t flag, const std::uint8_t* data, std::size_t size);

// Appends length word, flag 0xFF, the data and the checksum. Data longer than
// maxBlockData cannot be described and is rejected with std::length_error.
void appendDataBlock(Bytes& tape, const Bytes& data);

}  // namespace velmoran
