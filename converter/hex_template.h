#pragma once

#include "bytes.h"

#include <string_view>

namespace velmoran {

// Appends the bytes a text of hexadecimal digit pairs stands for. Each piece of
// two characters (the last one alone in a text of odd length) is read as a hex
// number: A-F count as a-f, leading blanks are skipped, and a piece holding
// anything else yields 0.
void appendHexTemplate(std::string_view hexTemplate, Bytes& bytes);

}  // namespace velmoran
