#!/usr/bin/env bash
# Builds the libFuzzer target over the conversion core, makes its seed corpus
# and fuzzes for about a minute; any crash, sanitizer report or failed check
# fails the step and leaves the input under build/fuzz/run/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${VELMORAN_FUZZ_SECONDS:-60}"

cmake --workflow --preset fuzz

fuzzer=build/fuzz/tests/fuzz/velmoran_fuzz
run=build/fuzz/run
rm -rf "$run"
mkdir -p "$run/corpus" "$run/artifacts"
build/fuzz/tests/fuzz/velmoran_fuzz_seeds "$run/seeds"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# New inputs go to corpus/; seeds/ is read only. Inputs up to 8 KiB, which the
# control bytes stretch to snapshots and screen files of up to 128 KiB.
"$fuzzer" -max_len=8192 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$run/artifacts/" \
    "$run/corpus" "$run/seeds" 2>"$run/fuzz.log" || {
    status=$?
    tail -n 60 "$run/fuzz.log"
    echo "fuzz: failed (status $status); the failing inputs, base64 (reproduce: base64 -d > input; $fuzzer input):" >&2
    for input in "$run"/artifacts/*; do
        [ -f "$input" ] && { echo "$input:"; base64 -w 0 "$input"; echo; } >&2
    done
    exit 1
}
grep -E "^#[0-9]+[[:space:]]+DONE|^stat::" "$run/fuzz.log"
echo "fuzz: no fault found in $(grep -oP 'Done \K[0-9]+' "$run/fuzz.log") runs; corpus $(ls "$run/corpus" | wc -l) new inputs"
