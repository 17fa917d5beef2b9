#!/usr/bin/env bash
# The Wine prefixes of the tests that run Wine: one booted once per run (wineboot takes seconds),
# of which each test takes a copy of its own (a fraction of a second).
#   wine_prefix.sh setup <folder>        boots <folder>/booted; without Wine, makes nothing
#   wine_prefix.sh copy <folder> <dest>  makes <dest> a fresh copy of <folder>/booted
#   wine_prefix.sh cleanup <folder>      ends the servers of every prefix in <folder>, removes it
set -euo pipefail

mode=$1
folder=$2
booted=$folder/booted
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# Ends the server of a prefix, which saves its registry first. A server left running by an earlier,
# interrupted run would keep writing into the prefix.
end_server() { # <prefix>
    [ -d "$1" ] || return 0
    WINEPREFIX=$1 wineserver -k 2>/dev/null || true
    # Debian's Wine keeps the server's folder in /tmp under the name the prefix records.
    local server_dir
    server_dir=$(cat "$1/wineserver" 2>/dev/null || true)
    case "$server_dir" in wine-?*) rm -rf "${TMPDIR:-/tmp}/${server_dir:?}" "/tmp/${server_dir:?}" ;; esac
}

# Wine's own programs and libraries (nearly all of the prefix's 700 MB) are the same in every copy
# and no test writes them: the copy links them. Everything else, the registry files first, is
# copied, so a test's changes stay in its copy. Across file systems, links give way to copies.
copy_prefix() { # <from> <to>
    local linked=(drive_c/windows/system32 drive_c/windows/syswow64 drive_c/windows/winsxs)
    rm -rf "$2"
    mkdir -p "$2"
    tar -C "$1" "${linked[@]/#/--exclude=./}" -cf - . | tar -C "$2" -xf -
    for dir in "${linked[@]}"; do
        [ -d "$1/$dir" ] || continue
        cp -al "$1/$dir" "$2/$dir" 2>/dev/null || { rm -rf "${2:?}/$dir" && cp -a "$1/$dir" "$2/$dir"; }
    done
}

case "$mode" in
setup | cleanup)
    if [ -d "$folder" ]; then
        for prefix in "$folder"/*/; do end_server "${prefix%/}"; done
    fi
    rm -rf "$folder"
    [ "$mode" = cleanup ] && exit 0
    if ! command -v wineboot >/dev/null 2>&1; then
        echo "wine is not installed: the tests that run it will skip"
        exit 0
    fi
    mkdir -p "$folder"
    WINEPREFIX=$booted wineboot -i >/dev/null 2>&1 || { echo "wineboot -i failed" >&2; exit 1; }
    # Wait until the server has saved the registry and ended: the copies are taken without one.
    WINEPREFIX=$booted wineserver -w
    for f in user.reg system.reg; do
        [ -f "$booted/$f" ] || { echo "wineboot made no $f" >&2; exit 1; }
    done
    echo "wine prefix ready: $booted ($(sed -n 's/^#arch=//p' "$booted/system.reg"))"
    ;;
copy)
    [ -f "$booted/system.reg" ] || { echo "the shared Wine prefix was not made: $booted" >&2; exit 1; }
    # No test runs Wine in the booted prefix itself; should one, its files are whole only once
    # its server has ended.
    WINEPREFIX=$booted wineserver -w
    copy_prefix "$booted" "$3"
    ;;
*)
    echo "usage: $0 setup|cleanup <folder> | copy <folder> <dest>" >&2
    exit 2
    ;;
esac
