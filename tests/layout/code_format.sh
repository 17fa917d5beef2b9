#!/usr/bin/env bash
# The code is formatted by the project's .clang-format: names each file that clang-format would
# change. Usage: code_format.sh <clang-format> <source root>
set -euo pipefail
clangFormat="$1"
root="$2"
cd "$root"
mapfile -d '' files < <(find src tests bench fuzz assets -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
# One clang-format for all the files (one each takes twenty times as long); it names each place
# it would change.
report=$("$clangFormat" --style=file --dry-run --Werror "${files[@]}" 2>&1) && exit 0
unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" |
  sort -u)
[ -n "$unformatted" ] || { echo "$report"; exit 1; }
while IFS= read -r file; do
  echo "$file is not formatted: $clangFormat -i $file"
done <<<"$unformatted"
exit 1
