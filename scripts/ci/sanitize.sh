#!/usr/bin/env bash
# Builds the converter and the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs it. Any report ends the reporting
# process with status 86, which fails its test, also when the report comes
# from the executable that an end-to-end test runs as a child process (the
# options are in the asan preset's environment, which its build and test
# steps inherit).
set -euo pipefail
cd "$(dirname "$0")/../.."

# Tests in parallel: each works in its own temporary directory.
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

cmake --workflow --preset asan
