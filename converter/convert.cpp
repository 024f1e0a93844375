#include "convert.h"

#include "basic_loader.h"
#include "code_loader.h"
#include "hex_template.h"
#include "registers.h"
#include "restore_code.h"
#include "snapshot.h"
#include "tape_block.h"

namespace velmoran {

namespace {

// Main memory without its trailing zero bytes, which a freshly started machine
// already holds there; the tape gets shorter by as much.
Bytes trimmedMainMemory(const Bytes& snapshot, bool stackTop)
{
    Bytes data = mainMemoryPiece(snapshot, stackTop);
    while (!data.empty() && data.back() == 0)
        data.pop_back();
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

    Bytes& tape = result.tape;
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
    appendDataBlock(tape, topMemoryPiece(snapshot));
    return result;
}

}  // namespace velmoran
