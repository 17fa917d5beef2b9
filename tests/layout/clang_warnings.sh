#!/usr/bin/env bash
# The whole project (programs, tests, benchmarks) builds without warnings under clang too; clang
# warns where GCC is silent (deleting a class with virtual functions through a non-virtual
# destructor). Its own build folder stays between runs, so a run compiles only what changed.
# Usage: clang_warnings.sh <clang++> <source root> <build folder> [compiler launcher]
set -euo pipefail
clang=$1
source=$2
build=$3
launcher=${4:-}
# No build type: clang warns from its front end, so the quickest compile finds every warning.
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE= \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DVELLICOR_WERROR=ON \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
cmake --build "$build" -- -k 0 -j "$(nproc)"
