#include "registers.h"

#include <algorithm>

namespace velmoran {

namespace {

// The bytes of a field of the given width at the given header offset, as many
// of them as the header holds.
Bytes field(const Bytes& header, std::size_t offset, std::size_t width)
{
    if (header.size() <= offset)
        return {};
    const std::size_t present = std::min(width, header.size() - offset);
    return Bytes(header.begin() + static_cast<std::ptrdiff_t>(offset),
                 header.begin() + static_cast<std::ptrdiff_t>(offset + present));
}

}  // namespace

TReg TReg::New(const Bytes& header)
{
    TReg reg;
    reg.I = field(header, 0, 1);
    reg.HL1 = field(header, 1, 2);
    reg.DE1 = field(header, 3, 2);
    reg.BC1 = field(header, 5, 2);
    reg.AF1 = field(header, 7, 2);
    reg.HL = field(header, 9, 2);
    reg.DE = field(header, 11, 2);
    reg.BC = field(header, 13, 2);
    reg.IY = field(header, 15, 2);
    reg.IX = field(header, 17, 2);
    reg.IF2 = field(header, 19, 1);
    reg.R = field(header, 20, 1);
    reg.AF = field(header, 21, 2);
    reg.SP = field(header, 23, 2);
    reg.IM = field(header, 25, 1);
    reg.BRD = field(header, 26, 1);
    return reg;
}

unsigned memberValue(const Bytes& member)
{
    return member.empty() ? 0 : member.front();
}

}  // namespace velmoran
