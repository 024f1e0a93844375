#pragma once

// How a fuzz input becomes a conversion's arguments, shared by the fuzz target
// and the seed maker. A few control bytes pick the switches, the screen file
// and the lengths, so that inputs of a few bytes reach snapshots and screen
// files far longer than the fuzzer's input length limit.
//
// Layout (control bytes past the input's end read as 0):
//   0      flags: bit 0 "/ns", bit 1 "/st", bit 2 screen file present,
//          bits 3-4 snapshot mode, bit 5 screen mode
//   1-3    snapshot length L (little endian, 17 bits used)
//   4-6    payload offset (little endian, 17 bits used)
//   7-9    screen file length (little endian, 17 bits used)
//   10-11  how many payload bytes go to the screen file (little endian)
//   12-    payload: first the screen file's part, then the snapshot's
// Snapshot modes: 0 the payload as it is; 1 L zero bytes with the payload
// written from the offset on; 2 L zero bytes with the payload ending the offset
// before the end; 3 L bytes repeating the payload (zeros when it is empty).
// Screen modes: 0 the payload as it is; 1 the screen length, repeating it.

#include "bytes.h"
#include "switches.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace velmoran::fuzz {

constexpr std::size_t controlSize = 12;
constexpr std::size_t lengthMask = 0x1FFFF;

enum SnapshotMode : std::uint8_t { raw = 0, fromStart = 1, fromEnd = 2, repeated = 3 };

struct FuzzCase {
    Bytes snapshot;
    std::optional<Bytes> screenFile;
    Switches switches;
};

// The inputs to make a fuzz case from: the inverse of decode.
struct CaseSpec {
    Switches switches;
    SnapshotMode snapshotMode = raw;
    std::size_t snapshotLength = 0;
    std::size_t offset = 0;
    Bytes snapshotPayload;
    bool screenPresent = false;
    bool screenRepeated = false;
    std::size_t screenLength = 0;
    Bytes screenPayload;
};

inline std::size_t readLength(const std::uint8_t* control, std::size_t at, std::size_t bytes)
{
    std::size_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        value |= static_cast<std::size_t>(control[at + i]) << (8 * i);
    return value;
}

inline Bytes repeatedTo(const Bytes& pattern, std::size_t length)
{
    Bytes out(length, 0);
    if (!pattern.empty())
        for (std::size_t i = 0; i < length; ++i)
            out[i] = pattern[i % pattern.size()];
    return out;
}

inline FuzzCase decode(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t control[controlSize] = {};
    std::copy(data, data + std::min(size, controlSize), control);
    const Bytes payload(data + std::min(size, controlSize), data + size);

    const std::uint8_t flags = control[0];
    const auto mode = static_cast<SnapshotMode>((flags >> 3) & 3);
    const std::size_t length = readLength(control, 1, 3) & lengthMask;
    const std::size_t offset = readLength(control, 4, 3) & lengthMask;
    const std::size_t screenLength = readLength(control, 7, 3) & lengthMask;
    const std::size_t screenPart = std::min(readLength(control, 10, 2), payload.size());
    const Bytes screenPayload(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(screenPart));
    const Bytes snapshotPayload(payload.begin() + static_cast<std::ptrdiff_t>(screenPart), payload.end());

    FuzzCase result;
    result.switches.noScreen = (flags & 1) != 0;
    result.switches.stackTop = (flags & 2) != 0;
    if (flags & 4)
        result.screenFile = (flags & 32) ? repeatedTo(screenPayload, screenLength) : screenPayload;

    switch (mode) {
    case raw:
        result.snapshot = snapshotPayload;
        break;
    case fromStart: {
        result.snapshot.assign(length, 0);
        const std::size_t start = std::min(offset, length);
        const std::size_t count = std::min(snapshotPayload.size(), length - start);
        std::copy_n(snapshotPayload.begin(), count, result.snapshot.begin() + static_cast<std::ptrdiff_t>(start));
        break;
    }
    case fromEnd: {
        result.snapshot.assign(length, 0);
        const std::size_t end = length - std::min(offset, length);
        const std::size_t count = std::min(snapshotPayload.size(), end);
        std::copy_n(snapshotPayload.begin(), count, result.snapshot.begin() + static_cast<std::ptrdiff_t>(end - count));
        break;
    }
    case repeated:
        result.snapshot = repeatedTo(snapshotPayload, length);
        break;
    }
    return result;
}

inline void putLength(Bytes& out, std::size_t value, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline Bytes encode(const CaseSpec& spec)
{
    Bytes out;
    out.push_back(static_cast<std::uint8_t>((spec.switches.noScreen ? 1 : 0) | (spec.switches.stackTop ? 2 : 0)
                                            | (spec.screenPresent ? 4 : 0) | (spec.snapshotMode << 3)
                                            | (spec.screenRepeated ? 32 : 0)));
    putLength(out, spec.snapshotLength, 3);
    putLength(out, spec.offset, 3);
    putLength(out, spec.screenLength, 3);
    putLength(out, spec.screenPayload.size(), 2);
    out.insert(out.end(), spec.screenPayload.begin(), spec.screenPayload.end());
    out.insert(out.end(), spec.snapshotPayload.begin(), spec.snapshotPayload.end());
    return out;
}

}  // namespace velmoran::fuzz
