#pragma once

#include <cstddef>

namespace velmoran {

// Where things go in the 48K machine's memory.
constexpr unsigned screenAddress = 16384;    // 0x4000
constexpr std::size_t screenSize = 6912;     // bitmap and attributes
constexpr unsigned printerBufferAddress = 23296;  // 0x5B00
constexpr std::size_t printerBufferSize = 256;
constexpr std::size_t loaderSize = 117;      // the machine-code loader
constexpr unsigned stackTopLoaderAddress = 64907;  // 0xFD8B, with "/st"
constexpr unsigned topMemoryAddress = 65024;  // 0xFE00
constexpr std::size_t topMemorySize = 512;

constexpr unsigned loaderAddress(bool stackTop)
{
    return stackTop ? stackTopLoaderAddress : printerBufferAddress;
}

}  // namespace velmoran
