#!/usr/bin/env bash
# Builds the Windows console program with MinGW-w64 for 32-bit (i686) and
# 64-bit (x86_64) Windows, checks that each is a console program that needs no
# DLL beside it, and runs the end-to-end tests against the 64-bit build under
# 64-bit Wine: the same fixtures, the same console bytes with CR LF line ends,
# the same tapes.
#
# The 32-bit build is built and inspected but not run: this machine's kernel
# cannot execute 32-bit programs (32-bit Wine fails with "Exec format error").
#
# Needs build/ci/tests/e2e_tests, which the ci workflow builds before this.
set -euo pipefail
cd "$(dirname "$0")/../.."

e2e=build/ci/tests/e2e_tests
if [ ! -x "$e2e" ]; then
    echo "$e2e is missing: run 'cmake --workflow --preset ci' first" >&2
    exit 1
fi

# The file format, the console subsystem and imports of system DLLs only: a
# runtime DLL (libstdc++, libgcc, libwinpthread) would have to ship beside it.
inspect() {
    local exe=$1 magic=$2 headers dll fault=0
    headers=$(x86_64-w64-mingw32-objdump -p "$exe")
    grep -Eq "^Magic[[:space:]]+$magic" <<<"$headers" || { echo "$exe: not $magic" >&2; fault=1; }
    grep -Eq '^Subsystem[[:space:]]+00000003' <<<"$headers" || { echo "$exe: not a console program" >&2; fault=1; }
    while read -r dll; do
        case "${dll,,}" in
            kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*.dll) ;;
            *) echo "$exe: imports $dll" >&2; fault=1 ;;
        esac
    done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
    [ "$fault" = 0 ] || return 1
    echo "$exe: $magic console program, imports $(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '\n' ' ')"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/velmoran-windows.XXXXXX")
cleanup() {
    [ ! -d "$work/wine" ] || WINEPREFIX="$work/wine" /usr/lib/wine/wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A private Wine prefix, made once for this run. Its first start takes a few
# seconds, mostly waiting, so it runs while the programs are built. Its server
# and services are started before the tests, with no pipe of a test's run as
# their output, and kept running so that each run of the program starts
# quickly and no service holds a test's pipe open.
export WINEPREFIX="$work/wine" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"  # no Mono, Gecko or menus
export LC_ALL=C.UTF-8  # Wine maps names between UTF-8 and the Windows code page
unset DISPLAY WAYLAND_DISPLAY
wine=/usr/lib/wine/wine64
mkdir "$WINEPREFIX"
/usr/lib/wine/wineserver -p
"$wine" wineboot -i >/dev/null 2>"$work/boot.log" </dev/null &
boot=$!

# Both programs at once, each build's output kept apart and shown in order.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
builds=()
for arch in i686 x86_64; do
    cmake --workflow --preset "windows-$arch" >"$work/$arch.log" 2>&1 &
    builds+=($!)
done
failed=0
for i in 0 1; do
    wait "${builds[$i]}" || failed=1
done
cat "$work/i686.log" "$work/x86_64.log"
[ "$failed" = 0 ] || exit 1

inspect build/windows-i686/velmoran.exe 010b    # PE32: 32-bit
inspect build/windows-x86_64/velmoran.exe 020b  # PE32+: 64-bit

if ! wait "$boot"; then
    cat "$work/boot.log" >&2
    exit 1
fi

# The whole suite takes seconds; the limit only stops a hung run from holding CI.
VELMORAN_RUNNER="$wine" \
VELMORAN_EXE="$PWD/build/windows-x86_64/velmoran.exe" \
VELMORAN_LINE_END=crlf \
    timeout --kill-after=10 600 "$e2e" --gtest_brief=1 </dev/null
