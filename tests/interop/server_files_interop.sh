#!/usr/bin/env bash
# Server files as they are in the wild, imported by Wine in a Chinese locale (code page 936) and
# read by us: .reg files through `wine regedit /S`, `reg add` batch files run by `wine cmd /c`.
# For each game we take a list exactly where Wine sets one, and the same gateways (a junk line
# elsewhere, foreign keys, regedit's own spellings of keys and types, a lone GBK lead byte; cmd's
# quoting, escapes and redirections, reg's separators).
# Usage: server_files_interop.sh <regfile_interop_tool> <wine prefixes folder> <work dir> <files...>
set -euo pipefail

command -v wine >/dev/null || { echo "wine is not installed: skipped"; exit 77; }
tool=$1
prefixes=$2
work=$3
shift 3
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY LC_ALL

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/locale"
# Each file goes into a fresh copy of the booted prefix, which holds no list of any game.
export WINEPREFIX=$prefixes/$(basename "$work")
localedef -i zh_CN -f GBK "$work/locale/zh_CN.GBK" || fail "localedef could not make zh_CN.GBK"
export LOCPATH=$work/locale LANG=zh_CN.GBK

for file in "$@"; do
    "$(dirname "$0")/wine_prefix.sh" copy "$prefixes" "$WINEPREFIX"
    case "$file" in
    *.bat|*.cmd) # run where it lies, as a user double-clicks it; it waits for no key
        (cd "$(dirname "$file")" && wine cmd /c "$(basename "$file")" </dev/null >/dev/null 2>&1) ||
            true ;;
    *) wine regedit /S "$file" 2>/dev/null || fail "regedit rejected $file" ;;
    esac
    wineserver -w # we read the files only once the server has saved them
    "$tool" compare "$WINEPREFIX" "$file" || fail "$(basename "$file"): we and Wine differ"
done
echo "server files interop: $# files read as Wine imports them"
