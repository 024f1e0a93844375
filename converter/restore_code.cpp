#include "restore_code.h"

#include <initializer_list>

namespace velmoran {

namespace {

void emit(Bytes& code, std::initializer_list<std::uint8_t> opcode)
{
    code.insert(code.end(), opcode);
}

// An opcode followed by a member's raw bytes as its operand, filled with zero
// bytes to the operand's width.
void emit(Bytes& code, std::initializer_list<std::uint8_t> opcode, const Bytes& member, std::size_t width)
{
    emit(code, opcode);
    for (std::size_t i = 0; i < width; ++i)
        code.push_back(i < member.size() ? member[i] : 0x00);
}

void emitInterruptMode(Bytes& code, unsigned mode)
{
    switch (mode) {
    case 0: emit(code, {0xED, 0x46}); break;  // IM 0
    case 1: emit(code, {0xED, 0x56}); break;  // IM 1
    case 2: emit(code, {0xED, 0x5E}); break;  // IM 2
    default: break;  // no such mode: leave the mode as the ROM set it
    }
}

}  // namespace

void appendRestoreCode(const TReg& reg, Bytes& code)
{
    emit(code, {0xF3});                 // DI: nothing may interrupt the restore
    emit(code, {0x3E}, reg.I, 1);       // LD A,n
    emit(code, {0xED, 0x47});           // LD I,A
    emit(code, {0xD9});                 // EXX: HL, DE, BC now name the alternates
    emit(code, {0x21}, reg.AF1, 2);     // LD HL,nn
    emit(code, {0xE5});                 // PUSH HL
    emit(code, {0xF1});                 // POP AF
    emit(code, {0x08});                 // EX AF,AF': the value goes to AF'
    emit(code, {0x21}, reg.HL1, 2);     // LD HL,nn
    emit(code, {0x11}, reg.DE1, 2);     // LD DE,nn
    emit(code, {0x01}, reg.BC1, 2);     // LD BC,nn
    emit(code, {0xD9});                 // EXX
    emit(code, {0x11}, reg.DE, 2);      // LD DE,nn
    emit(code, {0x01}, reg.BC, 2);      // LD BC,nn
    emit(code, {0xFD, 0x21}, reg.IY, 2);  // LD IY,nn
    emit(code, {0xDD, 0x21}, reg.IX, 2);  // LD IX,nn
    emit(code, {0x3E}, reg.R, 1);       // LD A,n
    emit(code, {0xED, 0x4F});           // LD R,A
    emit(code, {0x3E}, reg.BRD, 1);     // LD A,n
    emit(code, {0xD3, 0xFE});           // OUT (0xFE),A: border colour
    emit(code, {0x21}, reg.AF, 2);      // LD HL,nn
    emit(code, {0xE5});                 // PUSH HL
    emit(code, {0xF1});                 // POP AF
    emit(code, {0x31}, reg.SP, 2);      // LD SP,nn: the snapshot's own stack from here
    emitInterruptMode(code, memberValue(reg.IM));
    emit(code, {0x21}, reg.HL, 2);      // LD HL,nn
    const bool interruptsEnabled = (memberValue(reg.IF2) & 0x04) != 0;
    emit(code, {interruptsEnabled ? std::uint8_t{0xFB} : std::uint8_t{0xF3}});  // EI or DI
    emit(code, {0xED, 0x45});           // RETN: pop the snapshot's program counter
}

}  // namespace velmoran
