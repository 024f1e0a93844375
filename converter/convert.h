#pragma once

#include "bytes.h"
#include "switches.h"

#include <cstddef>
#include <optional>
#include <string>

namespace velmoran {

// A block whose data its 16-bit length word cannot describe.
struct OversizedBlock {
    enum class Source { ScreenFile, Snapshot } source;
    std::size_t dataSize;
};

struct Conversion {
    std::optional<std::string> warning;  // the memory check's warning, if any
    std::optional<OversizedBlock> refusal;  // set when no tape can be made
    Bytes tape;                          // the complete tape image, unless refused
};

// The whole conversion, bytes in and bytes out: the snapshot's bytes, the
// screen file's bytes when one is used (never with "/ns") and the switches
// give the tape image and the warning.
Conversion convert(const Bytes& snapshot, const std::optional<Bytes>& screenFile, Switches switches);

}  // namespace velmoran
