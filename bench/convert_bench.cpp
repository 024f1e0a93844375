// In-process conversion of a full 49179-byte snapshot, for each switch
// combination, with the screen from the snapshot or from a screen file, and
// with main memory full or zero from 0x5B00 to 0xFDFF (trimmed to its floor).

#include "convert.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

using velmoran::Bytes;

// Memory from a fixed seed with the printer buffer clear (no warning without
// "/st") and the last main-memory byte non-zero (nothing trimmed).
Bytes fullSnapshot()
{
    std::mt19937 generator(1);
    Bytes snapshot(49179);
    for (auto& b : snapshot)
        b = static_cast<std::uint8_t>(generator());
    snapshot[25] = 1;  // IM 1
    for (std::size_t i = 6939; i < 6939 + 256; ++i)
        snapshot[i] = 0;
    snapshot[48549] = 0xAA;  // address 64906, the last with "/st"
    snapshot[48666] = 0xAA;  // address 65023, the last without
    return snapshot;
}

// Main memory zero from 0x5B00 to 0xFDFF: the trimming runs its whole length.
Bytes nearEmptySnapshot()
{
    Bytes snapshot = fullSnapshot();
    std::fill(snapshot.begin() + 6939, snapshot.begin() + 48667, 0);
    return snapshot;
}

void convertSnapshot(benchmark::State& state)
{
    const Bytes snapshot = state.range(3) != 0 ? nearEmptySnapshot() : fullSnapshot();
    const velmoran::Switches switches{state.range(0) != 0, state.range(1) != 0};
    std::optional<Bytes> screenFile;
    if (state.range(2) != 0)
        screenFile = Bytes(snapshot.begin() + 27, snapshot.begin() + 27 + 6912);
    std::size_t tapeBytes = 0;
    for (auto _ : state) {
        velmoran::Conversion result = velmoran::convert(snapshot, screenFile, switches);
        tapeBytes = result.tape.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["tape_bytes"] = static_cast<double>(tapeBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * snapshot.size()));
}

BENCHMARK(convertSnapshot)
    ->ArgNames({"ns", "st", "scr", "zero"})
    ->Args({0, 0, 0, 0})
    ->Args({1, 0, 0, 0})
    ->Args({0, 1, 0, 0})
    ->Args({1, 1, 0, 0})
    ->Args({0, 0, 1, 0})
    ->Args({0, 0, 0, 1})
    ->Args({0, 1, 0, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
