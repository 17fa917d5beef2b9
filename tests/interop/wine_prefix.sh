#!/usr/bin/env bash
# The Wine prefixes of the tests that run Wine: one booted once per run (wineboot takes seconds),
# of which each test takes a copy of its own (a fraction of a second).
#   wine_prefix.sh setup <folder>        boots <folder>/booted; without Wine, makes nothing
#   wine_prefix.sh copy <folder> <dest>  makes <dest> a fresh copy of <folder>/booted
#   wine_prefix.sh cleanup <folder>      ends the servers of every prefix in <folder>, removes it
#   wine_prefix.sh start <prefix>        starts the prefix's server, which stays up until `end`
#   wine_prefix.sh end <prefix>          ends the prefix's server once it has saved the registry
#
# Debian's wineserver runs with -p0: it shuts down a second or two after its last program ends,
# and a wine command started meanwhile waits for it or meets a server that is shutting down. A
# test that runs Wine keeps one server up while it runs wine commands: they start at once and
# all talk to the same server. It ends that server before it reads or writes the registry files
# itself: the server saves the registry as it ends.
set -euo pipefail

mode=$1
folder=$2 # or, to start and end a server, the prefix
booted=$folder/booted
# How long a started server stays up once its last program has ended: long enough for any pause
# between two wine commands, short enough that the server of a test killed midway ends by itself.
idle_seconds=60
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# Ends the server of each prefix, which saves its registry first, then removes the folders the
# servers kept in /tmp. A server left running by an earlier, interrupted run (or by a check that
# was killed) would keep writing into the prefix; -k kills one that does not end. Debian's Wine keeps a server's folder in /tmp
# under the name the prefix records, and the copies of a prefix record the same name: the folder
# goes only once every server in it has ended.
end_servers() { # <prefix>...
    local prefix server_dirs=()
    for prefix in "$@"; do
        [ -d "$prefix" ] || continue
        WINEPREFIX=$prefix wineserver -k 2>/dev/null &
        server_dirs+=("$(cat "$prefix/wineserver" 2>/dev/null || true)")
    done
    wait || true
    local dir
    for dir in "${server_dirs[@]}"; do
        case "$dir" in wine-?*) rm -rf "${TMPDIR:-/tmp}/${dir:?}" "/tmp/${dir:?}" ;; esac
    done
}

# Ends the prefix's server, if one runs, and returns once it has saved the registry. SIGINT ends
# the server's programs, then the server, which saves the registry first; -w returns the moment it
# is gone (plain -k polls at growing intervals).
end_server() { # <prefix>
    WINEPREFIX=$1 wineserver -k2 2>/dev/null || true # fails only when no server runs
    WINEPREFIX=$1 wineserver -w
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
        prefixes=("$folder"/*/)
        end_servers "${prefixes[@]%/}"
    fi
    rm -rf "$folder"
    [ "$mode" = cleanup ] && exit 0
    if ! command -v wineboot >/dev/null 2>&1; then
        echo "wine is not installed: the tests that run it will skip"
        exit 0
    fi
    mkdir -p "$folder"
    WINEPREFIX=$booted wineboot -i >/dev/null 2>&1 || { echo "wineboot -i failed" >&2; exit 1; }
    # The prefix is made once wineboot returns; its session's programs would take seconds more to
    # wind down. Ending the server saves the registry: the copies are taken without one.
    end_server "$booted"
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
start)
    WINEPREFIX=$folder wineserver -p"$idle_seconds"
    ;;
end)
    end_server "$folder"
    ;;
*)
    echo "usage: $0 setup|cleanup <folder> | copy <folder> <dest> | start|end <prefix>" >&2
    exit 2
    ;;
esac
