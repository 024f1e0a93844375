#pragma once

#include "bytes.h"

#include <optional>
#include <string>

namespace velmoran {

// Layout of a 48K ".sna" file: a 27-byte register header, then memory from 16384.
constexpr std::size_t snapshotHeaderSize = 27;
constexpr std::size_t fullSnapshotSize = snapshotHeaderSize + 49152;

// File offset of a Spectrum address in a full-length snapshot.
constexpr std::size_t snapshotOffset(unsigned address)
{
    return address - 16384 + snapshotHeaderSize;
}

// The pieces taken from the snapshot's bytes. A piece the bytes cannot fill is
// cut short, never padded; pieces located from the end move with the file's end.
Bytes headerPiece(const Bytes& snapshot);
Bytes screenPiece(const Bytes& snapshot);          // 6912 bytes from address 16384
Bytes printerBufferArea(const Bytes& snapshot);    // 256 bytes from address 23296
Bytes belowStackArea(const Bytes& snapshot);       // the 117 bytes ending 512 before the end
Bytes mainMemoryPiece(const Bytes& snapshot, bool stackTop);
Bytes topMemoryPiece(const Bytes& snapshot);       // the last 512 bytes

// The check of the memory the machine-code loader will occupy: the warning's
// text when that area is not exactly its full length of zero bytes.
std::optional<std::string> memoryWarning(const Bytes& snapshot, bool stackTop);

}  // namespace velmoran
