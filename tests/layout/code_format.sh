#!/usr/bin/env bash
# The code is formatted by the project's .clang-format: names each file that clang-format would
# change. Usage: code_format.sh <clang-format> <source root>
set -euo pipefail
clangFormat="$1"
root="$2"
cd "$root"
status=0
while IFS= read -r -d '' file; do
  if ! "$clangFormat" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "$file is not formatted: $clangFormat -i $file"
    status=1
  fi
done < <(find src tests bench fuzz assets -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
exit $status
