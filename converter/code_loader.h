#pragma once

#include "bytes.h"

#include <cstddef>
#include <string>

namespace velmoran {

// The loader block: the machine-code loader's header block (21 bytes), its data
// block's length word and flag (3 bytes), then the 117 loader bytes.
constexpr std::size_t loaderBlockFraming = 24;

// Position in the loader block of loader byte k.
constexpr std::size_t loaderBytePosition(std::size_t k)
{
    return loaderBlockFraming + k;
}

// The header block and loader bytes 0..41, which load the screen, main-memory
// and top-memory blocks through the ROM's tape routine.
std::string codeTemplate(bool stackTop);

// "/ns": the screen load's CALL (the first "cd5605") becomes three NOPs.
void applyNoScreenPatch(std::string& codeTemplateText);

// A new loader block holding the converted template.
Bytes startLoaderBlock(const std::string& codeTemplateText);

// Asks the ROM routine for exactly the bytes the main-memory block carries.
void setMainMemoryCount(Bytes& loaderBlock, std::size_t count);

// Fills the loader with its zero stack area to 117 bytes, then appends the
// loader block and its data block's checksum to the tape.
void closeLoaderBlock(Bytes loaderBlock, Bytes& tape);

}  // namespace velmoran
