#!/usr/bin/env bash
# Builds the converter and the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs it. Any report ends the reporting
# process with status 86, which fails its test, also when the report comes
# from the executable that an end-to-end test runs as a child process.
set -euo pipefail
cd "$(dirname "$0")/../.."

# The same options as the asan test preset; exported so that the test
# programs run at build time (test discovery) use them too.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:exitcode=86:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=86"

# Tests in parallel: each works in its own temporary directory.
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

cmake --workflow --preset asan
