#pragma once

#include "bytes.h"
#include "registers.h"

namespace velmoran {

// Appends the Z80 code that sets every register, the interrupt mode and the
// border from the record and resumes the snapshot with RETN through the
// program counter on its stack. Operand bytes a short header lacks are 0, so
// every instruction keeps its length.
void appendRestoreCode(const TReg& reg, Bytes& code);

}  // namespace velmoran
