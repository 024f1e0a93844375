/*
 * Builds the machine-code loader's tape block. convert turns the text from codeTemplate, patched
 * with applyNoScreenPatch for "/ns", into bytes with startLoaderBlock. It then appends the restore
 * code and writes the main-memory count with setMainMemoryCount. Last, closeLoaderBlock pads,
 * checksums and appends the block. Positions such as loaderBytePosition count from the block's
 * start, so the template text must keep its length.
 */
#include "code_loader.h"

#include "hex_template.h"
#include "memory_map.h"
#include "tape_block.h"

#include <stdexcept>

namespace velmoran {

namespace {

// Loader at 23296 (0x5B00): LD SP,23413; screen to 16384, main memory to 23413,
// top memory to 65024.
constexpr const char* printerBufferVariant =
    "130000034c6f61646572202020207500005b00809c7700ff31755bdd21004011001b3eff37cd5605"
    "dd21755b118ba23eff37cd5605dd2100fe1100023eff37cd5605";

// Loader at 64907 (0xFD8B): LD SP,65024; main memory to 23296.
constexpr const char* stackTopVariant =
    "130000034c6f616465722020202075008bfd0080b17700ff3100fedd21004011001b3eff37cd5605"
    "dd21005b118ba23eff37cd5605dd2100fe1100023eff37cd5605";

// Operand of the main-memory load's LD DE,nn.
constexpr std::size_t mainMemoryCountByte = 21;

}  // namespace

std::string codeTemplate(bool stackTop)
{
    return stackTop ? stackTopVariant : printerBufferVariant;
}

void applyNoScreenPatch(std::string& codeTemplateText)
{
    // The search is over the hex text. When there is no match the template stays as it was.
    const std::size_t call = codeTemplateText.find("cd5605");
    if (call != std::string::npos)
        codeTemplateText.replace(call, 6, "000000");
}

Bytes startLoaderBlock(const std::string& codeTemplateText)
{
    Bytes loaderBlock;
    appendHexTemplate(codeTemplateText, loaderBlock);
    return loaderBlock;
}

void setMainMemoryCount(Bytes& loaderBlock, std::size_t count)
{
    // The count is stored low byte first. For example, 40000 (0x9C40) gives 0x40 at loader byte 21
    // and 0x9C at byte 22. at() throws if the block does not yet reach these positions.
    loaderBlock.at(loaderBytePosition(mainMemoryCountByte)) = static_cast<std::uint8_t>(count & 0xFF);
    loaderBlock.at(loaderBytePosition(mainMemoryCountByte + 1)) = static_cast<std::uint8_t>(count >> 8);
}

void closeLoaderBlock(Bytes loaderBlock, Bytes& tape)
{
    // 24 framing bytes plus 117 loader bytes make 141.
    const std::size_t fullSize = loaderBytePosition(loaderSize);
    if (loaderBlock.size() > fullSize)
        throw std::logic_error("machine-code loader longer than its 117 bytes");
    // The padding zeros are the loader's stack area. They must be in place before the checksum,
    // which covers all 117 loader bytes after the framing.
    loaderBlock.resize(fullSize, 0x00);
    const std::uint8_t checksum = tapeChecksum(dataFlag, loaderBlock.data() + loaderBlockFraming, loaderSize);
    tape.insert(tape.end(), loaderBlock.begin(), loaderBlock.end());
    tape.push_back(checksum);
}

}  // namespace velmoran
