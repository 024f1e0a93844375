#include "basic_loader.h"

namespace velmoran {

namespace {

// Calls the loader at 23296 (0x5B00), in the printer buffer.
constexpr std::string_view printerBufferVariant =
    "130000004c6f616465722020202017000a0017003b1900ff000a0500ef2222af0d00140a00f9c0300e0000005b000df2";

// Calls the loader at 64907 (0xFD8B), below the top 512 bytes.
constexpr std::string_view stackTopVariant =
    "130000004c6f616465722020202017000a0017003b1900ff000a0500ef2222af0d00140a00f9c0300e00008bfd000ddf";

}  // namespace

std::string_view basicTemplate(bool stackTop)
{
    return stackTop ? stackTopVariant : printerBufferVariant;
}

}  // namespace velmoran
