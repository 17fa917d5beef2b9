#!/usr/bin/env bash
# Server files as they are in the wild, imported by Wine in a Chinese locale (code page 936) and
# read by us: .reg files through `wine regedit /S`, `reg add` batch files run by `wine cmd /c`.
# For each game we take a list exactly where Wine sets one, and the same gateways (a junk line
# elsewhere, foreign keys, regedit's own spellings of keys and types, a lone GBK lead byte; cmd's
# quoting, escapes and redirections, reg's separators).
# Usage: server_files_interop.sh <regfile_interop_tool> <wine prefixes folder> <work dir> <files...>
set -euo pipefail

source "$(dirname "$0")/wine_check.sh"
tool=$1
prefixes=$2
work=$3
shift 3
unset LC_ALL

rm -rf "$work"
mkdir -p "$work/locale"
localedef -i zh_CN -f GBK "$work/locale/zh_CN.GBK" || fail "localedef could not make zh_CN.GBK"
export LOCPATH=$work/locale LANG=zh_CN.GBK

# Imports the file into a fresh copy of the booted prefix, which holds no list of any game, and
# compares.
check_file() { # <copy number> <file>
    local file=$2
    take_prefix_copy "$prefixes" "$(basename "$work")-$1"
    start_wine_server
    case "$file" in
    *.bat|*.cmd) # run where it lies, as a user double-clicks it; it waits for no key
        (cd "$(dirname "$file")" && wine cmd /c "$(basename "$file")" </dev/null >/dev/null 2>&1) ||
            true ;;
    *) wine regedit /S "$file" 2>/dev/null || fail "regedit rejected $file" ;;
    esac
    end_wine_server # we read the files only once the server has saved them
    "$tool" compare "$WINEPREFIX" "$file" || fail "$(basename "$file"): we and Wine differ"
}

# All at once, each in its own prefix with its own server: most of each file's time is Wine
# starting and ending its programs.
files=("$@")
checks=()
for i in "${!files[@]}"; do
    check_file "$i" "${files[$i]}" &
    checks+=($!)
done
failed=0
for check in "${checks[@]}"; do
    wait "$check" || failed=$((failed + 1))
done
[ "$failed" = 0 ] || fail "$failed of $# files"
echo "server files interop: $# files read as Wine imports them"
