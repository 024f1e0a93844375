/*
 * Cuts a 48K snapshot's bytes into the pieces the tape carries, and checks the area the loader
 * will overwrite. Pieces are clipped, not padded, when the file is short. The top and below-stack
 * pieces are counted from the file's end, so a short or long file moves them.
 */
#include "snapshot.h"

#include "memory_map.h"

#include <algorithm>

namespace velmoran {

namespace {

Bytes lastBytes(const Bytes& bytes, std::size_t count)
{
    // A piece shorter than count is returned whole.
    const std::size_t start = bytes.size() > count ? bytes.size() - count : 0;
    return bytesFrom(bytes, start, count);
}

Bytes withoutLast(Bytes bytes, std::size_t count)
{
    // Dropping more bytes than there are leaves an empty piece.
    bytes.resize(bytes.size() > count ? bytes.size() - count : 0);
    return bytes;
}

bool isAllZero(const Bytes& piece, std::size_t expectedSize)
{
    // A short piece fails the exact-size test, so a short file always triggers the warning.
    return piece.size() == expectedSize
           && std::all_of(piece.begin(), piece.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace

Bytes headerPiece(const Bytes& snapshot)
{
    return bytesFrom(snapshot, 0, snapshotHeaderSize);
}

Bytes screenPiece(const Bytes& snapshot)
{
    return bytesFrom(snapshot, snapshotOffset(screenAddress), screenSize);
}

Bytes printerBufferArea(const Bytes& snapshot)
{
    return bytesFrom(snapshot, snapshotOffset(printerBufferAddress), printerBufferSize);
}

Bytes belowStackArea(const Bytes& snapshot)
{
    // The last 629 bytes are taken first, then their first 117. In a full snapshot these are
    // addresses 64907..65023, where "/st" places the loader.
    return bytesFrom(lastBytes(snapshot, topMemorySize + loaderSize), 0, loaderSize);
}

Bytes mainMemoryPiece(const Bytes& snapshot, bool stackTop)
{
    // By default the loader sits at 23296..23412 and main memory follows it;
    // with "/st" main memory starts at 23296 and ends below the loader at 64907.
    const std::size_t droppedAtEnd = stackTop ? topMemorySize + loaderSize : topMemorySize;
    // Worked number for a full 49179-byte file. By default the piece starts at offset 7056
    // (address 23413), and 42123 bytes less 512 leaves 41611. With "/st" it starts at offset 6939
    // (address 23296), and 42240 less 629 also leaves 41611. Both end at address 65023, just below
    // top memory.
    return withoutLast(bytesFrom(snapshot, snapshotOffset(mainMemoryAddress(stackTop)), snapshot.size()), droppedAtEnd);
}

Bytes topMemoryPiece(const Bytes& snapshot)
{
    return lastBytes(snapshot, topMemorySize);
}

std::optional<std::string> memoryWarning(const Bytes& snapshot, bool stackTop)
{
    if (stackTop) {
        // Only the area the chosen variant's loader occupies is checked: below the stack with
        // "/st", the printer buffer otherwise.
        if (!isAllZero(belowStackArea(snapshot), loaderSize))
            return "WARNING: Memory just below stack is not empty!";
    } else if (!isAllZero(printerBufferArea(snapshot), printerBufferSize)) {
        return "WARNING: Printer buffer is not empty!";
    }
    return std::nullopt;
}

}  // namespace velmoran
