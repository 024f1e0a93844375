// libFuzzer target over the conversion core: for every snapshot, screen file
// and switch combination, the result is either the refusal of a block too
// large or a well-formed tape carrying exactly the expected pieces. The
// expectations are worked out here from the snapshot's bytes on their own,
// not with the converter's helpers. Any violation aborts.

#include "convert.h"
#include "fuzz_input.h"
#include "tape_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using velmoran::Bytes;

constexpr std::size_t maxData = 65533;
constexpr std::size_t loaderLength = 117;

[[noreturn]] void fail(const char* what, int line)
{
    std::fprintf(stderr, "fuzz check failed (line %d): %s\n", line, what);
    std::abort();
}

#define CHECK(condition) \
    do { \
        if (!(condition)) \
            fail(#condition, __LINE__); \
    } while (false)

// Bytes [from, to) of the string, clamped to its length.
Bytes slice(const Bytes& bytes, std::size_t from, std::size_t to)
{
    to = std::min(to, bytes.size());
    if (from >= to)
        return {};
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

bool allZero(const Bytes& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

unsigned word(const Bytes& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8);
}

// What the snapshot gives, by the file layout: a 27-byte header, then memory
// from address 16384; pieces at the end move with the file's end.
struct Expected {
    bool warning;
    std::optional<Bytes> screen;  // none with "/ns"
    Bytes mainMemory;             // trimmed
    Bytes topMemory;
};

Expected expect(const velmoran::fuzz::FuzzCase& input)
{
    const Bytes& s = input.snapshot;
    const std::size_t L = s.size();
    const bool st = input.switches.stackTop;
    Expected e;

    // The loader's area: the 256-byte printer buffer at offset 6939, or with
    // "/st" the 117 bytes ending 512 before the end (the first 117 bytes of a
    // file shorter than 629); a short area counts as not empty.
    const Bytes area = st ? (L >= 629 ? slice(s, L - 629, L - 512) : slice(s, 0, loaderLength)) : slice(s, 6939, 7195);
    e.warning = area.size() != (st ? loaderLength : 256) || !allZero(area);

    if (!input.switches.noScreen)
        e.screen = input.screenFile ? *input.screenFile : slice(s, 27, 27 + 6912);

    if (L > 7568)
        e.mainMemory = st ? slice(s, 6939, L - 629) : slice(s, 7056, L - 512);
    // Trailing zeros go, but never the bytes below 0x5E00 (24064), which
    // loading the tape writes: 768 from 23296 with "/st", 651 from 23413.
    const std::size_t floor = st ? 24064 - 23296 : 24064 - 23413;
    while (e.mainMemory.size() > floor && e.mainMemory.back() == 0)
        e.mainMemory.pop_back();

    e.topMemory = slice(s, L > 512 ? L - 512 : 0, L);
    return e;
}

// Splits the tape into blocks, checking that they chain exactly to its end
// and that every checksum is true.
std::vector<velmoran::test::TapeBlock> readBlocks(const Bytes& tape)
{
    std::vector<velmoran::test::TapeBlock> blocks;
    try {
        blocks = velmoran::test::readTape(tape);
    } catch (const std::runtime_error& broken) {
        fail(broken.what(), __LINE__);
    }
    for (const velmoran::test::TapeBlock& block : blocks)
        CHECK(block.checksumOk);
    return blocks;
}

// The first three blocks depend on "/st" alone: take them from the tape of
// an empty snapshot.
const Bytes& fixedBlocks(bool stackTop)
{
    static const Bytes fixed[2] = {
        slice(velmoran::convert({}, std::nullopt, {false, false}).tape, 0, 69),
        slice(velmoran::convert({}, std::nullopt, {false, true}).tape, 0, 69),
    };
    return fixed[stackTop ? 1 : 0];
}

std::size_t countScreenLoadCalls(const Bytes& loader)
{
    // CALL 1366 (the ROM's tape routine) in the fixed part of the loader.
    std::size_t calls = 0;
    for (std::size_t i = 0; i + 3 <= 42; ++i)
        if (loader[i] == 0xCD && loader[i + 1] == 0x56 && loader[i + 2] == 0x05)
            ++calls;
    return calls;
}

void checkConversion(const velmoran::fuzz::FuzzCase& input)
{
    const Expected e = expect(input);
    const velmoran::Conversion result = velmoran::convert(input.snapshot, input.screenFile, input.switches);
    const bool st = input.switches.stackTop;
    const bool ns = input.switches.noScreen;

    CHECK(result.warning.has_value() == e.warning);
    if (result.warning)
        CHECK(*result.warning
              == std::string(st ? "WARNING: Memory just below stack is not empty!" : "WARNING: Printer buffer is not empty!"));

    const bool screenTooLarge = e.screen && e.screen->size() > maxData;
    const bool mainTooLarge = e.mainMemory.size() > maxData;
    if (screenTooLarge || mainTooLarge) {
        CHECK(result.refusal.has_value());
        CHECK(result.tape.empty());
        using Source = velmoran::OversizedBlock::Source;
        CHECK(result.refusal->source == (screenTooLarge ? Source::ScreenFile : Source::Snapshot));
        CHECK(result.refusal->dataSize == (screenTooLarge ? e.screen->size() : e.mainMemory.size()));
        return;
    }
    CHECK(!result.refusal.has_value());

    const auto blocks = readBlocks(result.tape);
    CHECK(blocks.size() == (ns ? 6u : 7u));

    // BASIC loader header and program, machine-code loader header and data.
    const unsigned lengths[4] = {19, 25, 19, 119};
    const unsigned flags[4] = {0x00, 0xFF, 0x00, 0xFF};
    for (std::size_t i = 0; i < 4; ++i) {
        CHECK(blocks[i].data.size() + 2 == lengths[i]);
        CHECK(blocks[i].flag == flags[i]);
    }
    CHECK(std::equal(fixedBlocks(st).begin(), fixedBlocks(st).end(), result.tape.begin()));

    const Bytes& header = blocks[2].data;
    CHECK(header[0] == 3);                                  // CODE
    CHECK(word(header, 11) == loaderLength);                // announced length
    CHECK(word(header, 13) == (st ? 64907u : 23296u));      // load address
    const Bytes& loader = blocks[3].data;
    CHECK(loader.size() == loaderLength);
    CHECK(word(loader, 21) == e.mainMemory.size());         // main-memory load count
    CHECK(countScreenLoadCalls(loader) == (ns ? 2u : 3u));

    std::size_t next = 4;
    if (!ns)
        CHECK(blocks[next++].data == *e.screen);
    CHECK(blocks[next++].data == e.mainMemory);
    CHECK(blocks[next++].data == e.topMemory);
    for (std::size_t i = 4; i < blocks.size(); ++i)
        CHECK(blocks[i].flag == 0xFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkConversion(velmoran::fuzz::decode(data, size));
    return 0;
}
