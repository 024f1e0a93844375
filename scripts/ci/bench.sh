#!/usr/bin/env bash
# Builds the release executable and the benchmarks and prints the speed and
# memory figures. Only a build or run error fails this step, never a figure.
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake --workflow --preset release
cmake --workflow --preset bench

# Debian's libbenchmark warns that it was built as DEBUG: that is the
# library's own build, not the measured code's.
echo "== in-process conversion of a 49179-byte snapshot (target under 20 us)"
build/bench/velmoran_bench --benchmark_min_time=0.2
echo "== whole process (release build, statically linked)"
bash bench/process_timing.sh build/release/velmoran 300
