#pragma once

#include "bytes.h"

namespace velmoran {

// The processor state saved in the snapshot header, one member per field in
// header order. Each member holds the field's raw bytes (two-byte fields low
// byte first); a header shorter than 27 bytes leaves members short or empty.
class TReg {
public:
    Bytes I, HL1, DE1, BC1, AF1, HL, DE, BC, IY, IX, IF2, R, AF, SP, IM, BRD;

    static TReg New(const Bytes& header);
};

// A one-byte member read as a number: its first byte unsigned, 0 when empty.
unsigned memberValue(const Bytes& member);

}  // namespace velmoran
