// Writes the fuzz target's seed corpus into the directory given: snapshots
// empty, short, screen-only, full (zero, random, random at the end only, data
// only just below 0x5E00) and longer than full (up to a main-memory block too
// large), with and without a screen file (also empty, short and too large),
// each with every switch combination.

#include "fuzz_input.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using velmoran::Bytes;
using velmoran::fuzz::CaseSpec;

// A fixed seed per call makes the corpus the same on every run.
Bytes randomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    Bytes bytes(count);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(generator() & 0xFF);
    return bytes;
}

// In raw mode the payload itself is the snapshot, and the length and offset fields are not used.
CaseSpec raw(Bytes snapshot)
{
    CaseSpec spec;
    spec.snapshotPayload = std::move(snapshot);
    return spec;
}

CaseSpec filled(velmoran::fuzz::SnapshotMode mode, std::size_t length, Bytes payload, std::size_t offset = 0)
{
    CaseSpec spec;
    spec.snapshotMode = mode;
    spec.snapshotLength = length;
    spec.offset = offset;
    spec.snapshotPayload = std::move(payload);
    return spec;
}

// Repeat mode lets a short pattern fill a screen file of any 17-bit length, up to the 70000 bytes
// used below.
CaseSpec withScreen(CaseSpec spec, std::size_t length, Bytes pattern)
{
    spec.screenPresent = true;
    spec.screenRepeated = true;
    spec.screenLength = length;
    spec.screenPayload = std::move(pattern);
    return spec;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);

    using velmoran::fuzz::fromEnd;
    using velmoran::fuzz::fromStart;
    using velmoran::fuzz::repeated;
    // 49179 is the 27-byte header plus 49152 bytes of memory, and 6939 ends at the screen's last
    // byte. Offset 7691 is 27 + (0x5DF0 - 16384). With 80000 bytes, main memory would be 80000 -
    // 7056 - 512 = 72432 bytes, which is over the 65533 limit.
    const std::vector<std::pair<std::string, CaseSpec>> cases = {
        {"empty", raw({})},
        {"short26", raw(randomBytes(26, 1))},
        {"screen_only6939", raw(randomBytes(6939, 2))},
        {"full_zero", filled(fromStart, 49179, {})},
        {"full_random", filled(repeated, 49179, randomBytes(4093, 3))},
        {"full_header_only", filled(fromStart, 49179, randomBytes(27, 4))},
        {"full_random_end", filled(fromEnd, 49179, randomBytes(2048, 5))},
        {"full_below_floor", filled(fromStart, 49179, randomBytes(16, 13), 7691)},  // 0x5DF0-0x5DFF
        {"long70000", filled(repeated, 70000, randomBytes(3001, 6))},
        {"main_too_large", filled(repeated, 80000, randomBytes(1999, 7))},
        {"screen6912", withScreen(filled(repeated, 49179, randomBytes(4093, 8)), 6912, randomBytes(1024, 9))},
        {"screen6144", withScreen(filled(fromStart, 49179, randomBytes(27, 10)), 6144, randomBytes(512, 11))},
        {"screen_empty", withScreen(filled(fromStart, 49179, {}), 0, {})},
        {"screen_too_large", withScreen(filled(fromStart, 49179, {}), 70000, randomBytes(777, 12))},
    };

    int written = 0;
    for (const auto& [name, base] : cases) {
        // Bit 0 gives "/ns" and bit 1 gives "/st", so the four values cover every combination.
        for (int switches = 0; switches < 4; ++switches) {
            CaseSpec spec = base;
            spec.switches.noScreen = (switches & 1) != 0;
            spec.switches.stackTop = (switches & 2) != 0;
            const Bytes input = velmoran::fuzz::encode(spec);
            // Decoding each seed again catches a length that does not fit its 17-bit field or a
            // screen payload too long for its 2-byte count.
            const velmoran::fuzz::FuzzCase decoded = velmoran::fuzz::decode(input.data(), input.size());
            const std::size_t snapshotSize = spec.snapshotMode == velmoran::fuzz::raw ? spec.snapshotPayload.size()
                                                                                        : spec.snapshotLength;
            if (decoded.snapshot.size() != snapshotSize || decoded.screenFile.has_value() != spec.screenPresent
                || (decoded.screenFile && decoded.screenFile->size() != spec.screenLength)) {
                std::fprintf(stderr, "seed %s does not decode as meant\n", name.c_str());
                return 1;
            }
            // For example, full_zero with both switches is written as full_zero_ns_st.
            const std::string suffix = std::string(spec.switches.noScreen ? "_ns" : "") + (spec.switches.stackTop ? "_st" : "");
            std::ofstream out(directory / (name + suffix), std::ios::binary);
            out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
            // Flushing reports a failed write here, before the file is closed.
            if (!out.flush()) {
                std::fprintf(stderr, "cannot write seed %s\n", name.c_str());
                return 1;
            }
            ++written;
        }
    }
    std::printf("%d seeds written to %s\n", written, directory.string().c_str());
    return 0;
}
