#include "convert.h"

#include "basic_loader.h"
#include "code_loader.h"
#include "hex_template.h"
#include "registers.h"
#include "restore_code.h"
#include "snapshot.h"
#include "memory_map.h"
#include "tape_block.h"

#include <algorithm>

namespace velmoran {

namespace {

// The BASIC loader's two blocks and the machine-code loader's two blocks.
constexpr std::size_t loaderBlocksSize = 48 + loaderBytePosition(loaderSize) + 1;

// A data block's size on tape: length word, flag, data, checksum.
constexpr std::size_t blockSize(std::size_t data)
{
    return data + 4;
}

// Main memory without its trailing zero bytes, which the loading machine
// already holds there; the tape gets shorter by as much. The bytes below
// 0x5E00 always stay, as far as the snapshot has them: loading has written
// that area, so it is not zero on the machine.
Bytes trimmedMainMemory(const Bytes& snapshot, bool stackTop)
{
    Bytes data = mainMemoryPiece(snapshot, stackTop);
    const std::size_t floor = std::min(data.size(), std::size_t{trimFloorAddress - mainMemoryAddress(stackTop)});
    const auto lastNonZero = std::find_if(data.rbegin(), data.rend() - static_cast<std::ptrdiff_t>(floor),
                                          [](std::uint8_t b) { return b != 0; });
    data.erase(lastNonZero.base(), data.end());
    return data;
}

}  // namespace

Conversion convert(const Bytes& snapshot, const std::optional<Bytes>& screenFile, Switches switches)
{
    Conversion result;
    result.warning = memoryWarning(snapshot, switches.stackTop);

    const Bytes screen = switches.noScreen ? Bytes{} : screenFile.value_or(screenPiece(snapshot));
    const Bytes mainMemory = trimmedMainMemory(snapshot, switches.stackTop);
    if (screen.size() > maxBlockData) {
        result.refusal = OversizedBlock{OversizedBlock::Source::ScreenFile, screen.size()};
        return result;
    }
    if (mainMemory.size() > maxBlockData) {
        result.refusal = OversizedBlock{OversizedBlock::Source::Snapshot, mainMemory.size()};
        return result;
    }

    // Sized once: growing the tape while the pieces are held would make the
    // allocator hand memory back to the system and fault it in again each run.
    const Bytes topMemory = topMemoryPiece(snapshot);
    Bytes& tape = result.tape;
    tape.reserve(loaderBlocksSize + (switches.noScreen ? 0 : blockSize(screen.size()))
                 + blockSize(mainMemory.size()) + blockSize(topMemory.size()));
    appendHexTemplate(basicTemplate(switches.stackTop), tape);

    std::string loaderTemplate = codeTemplate(switches.stackTop);
    if (switches.noScreen)
        applyNoScreenPatch(loaderTemplate);
    Bytes loaderBlock = startLoaderBlock(loaderTemplate);
    const TReg reg = TReg::New(headerPiece(snapshot));
    appendRestoreCode(reg, loaderBlock);
    setMainMemoryCount(loaderBlock, mainMemory.size());
    closeLoaderBlock(std::move(loaderBlock), tape);

    if (!switches.noScreen)
        appendDataBlock(tape, screen);
    appendDataBlock(tape, mainMemory);
    appendDataBlock(tape, topMemory);
    return result;
}

}  // namespace velmoran
