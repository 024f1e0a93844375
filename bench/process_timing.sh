#!/usr/bin/env bash
# Whole-process figures of the converter: the time of RUNS runs converting a
# 49179-byte snapshot against RUNS runs of `cp` of the same snapshot, and the
# peak resident memory of one conversion. Prints figures; fails only when the
# converter itself fails.
# Usage: process_timing.sh EXECUTABLE [RUNS]
set -euo pipefail

exe="$(realpath "$1")"
runs="${2:-300}"
rounds=6   # runs alternate between the two commands in rounds, against drift

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# Random memory with the printer buffer clear (no warning) and the last
# main-memory byte non-zero (nothing trimmed).
head -c 49179 /dev/urandom > game.sna
dd if=/dev/zero of=game.sna bs=1 seek=6939 count=256 conv=notrunc status=none
printf '\252' | dd of=game.sna bs=1 seek=48666 conv=notrunc status=none

"$exe" game > /dev/null
[ "$(stat -c %s game.tap)" = 49237 ] || { echo "process_timing: unexpected tape size" >&2; exit 1; }

now() { date +%s%N; }
loop() {   # count command...
    local count="$1"
    shift
    for ((i = 0; i < count; i++)); do "$@" > /dev/null; done
}

per_round=$((runs / rounds))
total_runs=$((per_round * rounds))
loop 20 "$exe" game
loop 20 cp game.sna copy.sna
convert_ns=0
cp_ns=0
for ((round = 0; round < rounds; round++)); do
    start=$(now); loop "$per_round" "$exe" game; end=$(now)
    convert_ns=$((convert_ns + end - start))
    start=$(now); loop "$per_round" cp game.sna copy.sna; end=$(now)
    cp_ns=$((cp_ns + end - start))
done

awk -v c="$convert_ns" -v p="$cp_ns" -v n="$total_runs" 'BEGIN {
    printf "whole process, %d runs each: velmoran %.0f us a run, cp %.0f us a run, ratio %.2f (target at most 1.00)\n",
        n, c / n / 1000, p / n / 1000, c / p
}'

if [ -x /usr/bin/time ]; then
    rss_convert=$(/usr/bin/time -f %M "$exe" game 2>&1 > /dev/null | tail -n 1)
    rss_cp=$(/usr/bin/time -f %M cp game.sna copy.sna 2>&1 > /dev/null | tail -n 1)
    awk -v c="$rss_convert" -v p="$rss_cp" 'BEGIN {
        printf "peak resident memory of one conversion: %d KiB (%.2f MiB; target under 4 MiB); cp: %d KiB\n", c, c / 1024, p
    }'
else
    echo "peak resident memory: not measured (/usr/bin/time, Debian package time, is missing)"
fi
