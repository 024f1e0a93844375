/*
 * Splits the snapshot header into per-register byte strings at fixed offsets. The restore code
 * reads them as operands, and memberValue reads the one-byte flags.
 */
#include "registers.h"

namespace velmoran {

TReg TReg::New(const Bytes& header)
{
    TReg reg;
    // Offsets follow the 27-byte header in order. bytesFrom clips each one, so a short header
    // leaves its last members short or empty.
    reg.I = bytesFrom(header, 0, 1);
    reg.HL1 = bytesFrom(header, 1, 2);
    reg.DE1 = bytesFrom(header, 3, 2);
    reg.BC1 = bytesFrom(header, 5, 2);
    reg.AF1 = bytesFrom(header, 7, 2);
    reg.HL = bytesFrom(header, 9, 2);
    reg.DE = bytesFrom(header, 11, 2);
    reg.BC = bytesFrom(header, 13, 2);
    reg.IY = bytesFrom(header, 15, 2);
    reg.IX = bytesFrom(header, 17, 2);
    reg.IF2 = bytesFrom(header, 19, 1);
    reg.R = bytesFrom(header, 20, 1);
    reg.AF = bytesFrom(header, 21, 2);
    reg.SP = bytesFrom(header, 23, 2);
    reg.IM = bytesFrom(header, 25, 1);
    reg.BRD = bytesFrom(header, 26, 1);
    return reg;
}

unsigned memberValue(const Bytes& member)
{
    // Only the first byte counts, which suits the one-byte fields such as IM and IF2.
    return member.empty() ? 0 : member.front();
}

}  // namespace velmoran
