#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file follows .clang-format, builds everything
# with AddressSanitizer and UndefinedBehaviorSanitizer (the benchmarks too), failing on any
# compiler warning, and runs every test through ctest, each benchmark once at its smallest size
# among them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QEL_BUILD_DIR:-$here/build-sanitize}

"$here/scripts/install-deps.sh"
"$here/scripts/check-format.sh"
# Line tables only (-g1): the sanitizers' reports name each frame's file and line all the same,
# and the build takes a quarter less time than with full debugging information.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
    -DQEL_SANITIZE=ON -DQEL_BUILD_BENCH=ON -DQEL_WERROR=ON
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/scripts/lsan.supp}
export QT_QPA_PLATFORM=offscreen
# One test more than there are cores: a test waiting on its disk's flush, or on a file that stops
# answering, leaves its core to the one beside it (on 2 cores a quarter of the time otherwise).
ctest --test-dir "$build" --output-on-failure -j "$(($(nproc) + 1))"
