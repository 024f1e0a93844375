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

// Loading the tape leaves the BASIC system's data (system variables, the BASIC
// loader, the workspace with the loader's tape header) in RAM up to about
// 0x5D0A, so main memory is never trimmed below this address.
constexpr unsigned trimFloorAddress = 24064;  // 0x5E00

constexpr unsigned loaderAddress(bool stackTop)
{
    return stackTop ? stackTopLoaderAddress : printerBufferAddress;
}

// Where the main-memory block is loaded: right after the loader in the
// printer buffer, or with "/st" at the printer buffer itself.
constexpr unsigned mainMemoryAddress(bool stackTop)
{
    return stackTop ? printerBufferAddress : printerBufferAddress + loaderSize;
}

}  // namespace velmoran
