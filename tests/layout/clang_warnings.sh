#!/usr/bin/env bash
# The command line and the tester compile without warnings under clang too, with the project's
# flags; clang warns where GCC is silent (deleting a class with virtual functions through a
# non-virtual destructor). Usage: clang_warnings.sh <clang++> <src>
set -euo pipefail
clang=$1
src=$2
files=()
for file in "$src"/cli/*.cpp "$src"/tester/*.cpp; do
    case "$file" in *Win32.cpp) continue ;; esac
    files+=("$file")
done
flags=(-std=c++20 -Wall -Wextra -Werror)
# The standard headers the sources use, parsed once for all files: most of each file's time.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -rhE --include='*.h' --include='*.cpp' '^#include <[a-z_]+>$' "$src" | sort -u >"$work/std.h"
"$clang" -x c++-header "${flags[@]}" "$work/std.h" -o "$work/std.pch"
# One clang per core: each file is a compiler run of its own.
printf '%s\0' "${files[@]}" |
    xargs -0 -n 1 -P "$(nproc)" "$clang" -fsyntax-only "${flags[@]}" -include-pch "$work/std.pch" -I"$src"
