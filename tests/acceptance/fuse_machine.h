#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velmoran::test {

// How Fuse hands the tape to the machine: its traps copy each block straight
// into memory when the ROM's loading routine is called; without them the
// routine itself reads the played signal (accelerated, not in real time).
enum class TapeLoading { Traps, RomRoutine };

inline void PrintTo(TapeLoading loading, std::ostream* os)
{
    *os << (loading == TapeLoading::Traps ? "fast loading" : "ROM routine");
}

// The machine as Fuse's debugger shows it when execution reaches an address.
struct MachineState {
    std::uint16_t af = 0, bc = 0, de = 0, hl = 0;
    std::uint16_t af2 = 0, bc2 = 0, de2 = 0, hl2 = 0;  // the alternate set
    std::uint16_t ix = 0, iy = 0, sp = 0, pc = 0;
    std::uint8_t i = 0, r = 0, im = 0;
    bool iff1 = false, iff2 = false;
    std::uint8_t border = 0;           // low three bits of the last byte sent to the ULA
    std::vector<std::uint8_t> memory;  // addresses 16384 to 65535
};

struct FuseRun {
    std::optional<MachineState> state;  // set when the stop address was reached
    std::string failure;                // otherwise what happened instead
};

struct FuseSetup {
    std::string program;              // the fuse-sdl executable
    std::filesystem::path rom;        // a 48K ROM image
    std::filesystem::path workDir;    // Fuse's private home and its output go here
};

// Powers on a 48K Spectrum in Fuse with the tape inserted, types LOAD "" and
// ENTER, and reads the machine's state at the first instruction fetched from
// stopAddress. The code there must be a loop that changes no memory (JR $):
// Fuse's debugger reads memory 32 bytes per pass through it, with
// interrupts switched off once the registers are taken.
FuseRun runTapeUntil(const FuseSetup& setup, const std::filesystem::path& tape, std::uint16_t stopAddress,
                     TapeLoading loading);

}  // namespace velmoran::test
