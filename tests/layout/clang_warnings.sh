#!/usr/bin/env bash
# The command line and the tester compile without warnings under clang too, with the project's
# flags; clang warns where GCC is silent (deleting a class with virtual functions through a
# non-virtual destructor). Usage: clang_warnings.sh <clang++> <src>
set -euo pipefail
clang=$1
src=$2
status=0
for file in "$src"/cli/*.cpp "$src"/tester/*.cpp; do
    case "$file" in *Win32.cpp) continue ;; esac
    "$clang" -fsyntax-only -std=c++20 -Wall -Wextra -Werror -I"$src" "$file" || status=1
done
exit $status
