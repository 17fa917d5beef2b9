#!/usr/bin/env bash
# The command line against real Wine: a list made with `vellicor add`, exported by Wine's regedit
# (version 5, UTF-16LE), imported with `vellicor import` into an empty list elsewhere, gives the
# same list, Chinese names and the default included. A server file that also sets other keys and
# values: `wine reg query` finds only the three gateway values written, and nothing at all after
# --dry-run.
# Usage: cli_interop.sh <vellicor> <wine prefixes folder> <work dir> <server files dir>
set -euo pipefail

source "$(dirname "$0")/wine_check.sh"
vellicor=$1
prefixes=$2
work=$3
server_files=$4
export LC_ALL=C.UTF-8

keys=('HKEY_CURRENT_USER\Software\Blizzard Entertainment\Warcraft III'
      'HKEY_CURRENT_USER\Software\Battle.net\Configuration'
      'HKEY_CURRENT_USER\Software\Battle.net\Configuration')
games=(war3 d2 sc)

# Leaves the game's list in the prefix empty: the built-ins it starts with are removed.
empty_list() { # <prefix> <game>
    "$vellicor" list --prefix "$1" --game "$2" | grep -v '^#' | cut -f3 | while read -r address; do
        "$vellicor" remove "$address" --prefix "$1" --game "$2" >/dev/null
    done
}

rm -rf "$work"
mkdir -p "$work/fresh/drive_c" # a prefix as wineboot starts it
take_prefix_copy "$prefixes" "$(basename "$work")"
cd "$work"

# We write the files only while no server runs: the copy has none yet.
for i in 0 1 2; do
    game=${games[$i]}
    empty_list "$WINEPREFIX" "$game"
    "$vellicor" add 北京电信 8 bj.example.cn --prefix "$WINEPREFIX" --game "$game" >/dev/null
    "$vellicor" add "Second One" -9 10.0.0.2 --prefix "$WINEPREFIX" --game "$game" --default >/dev/null
    "$vellicor" add 上海 12 sh.example --prefix "$WINEPREFIX" --game "$game" >/dev/null
done
start_wine_server
for i in 0 1 2; do
    wine regedit /E "${games[$i]}.reg" "${keys[$i]}" || fail "regedit could not export ${keys[$i]}"
done
end_wine_server
for i in 0 1 2; do
    game=${games[$i]}
    [ "$(head -c 2 "$game.reg" | od -An -tx1 | tr -d ' ')" = fffe ] || fail "$game.reg is not UTF-16LE"
    empty_list "$work/fresh" "$game"
    "$vellicor" import "$game.reg" --prefix "$work/fresh" --game "$game" >/dev/null ||
        fail "$game: import refused"
    "$vellicor" list --json --prefix "$WINEPREFIX" --game "$game" >"$game.original.json"
    "$vellicor" list --json --prefix "$work/fresh" --game "$game" >"$game.imported.json"
    cmp -s "$game.original.json" "$game.imported.json" ||
        fail "$game: the imported list differs: $(diff "$game.original.json" "$game.imported.json")"
    grep -q '"name": "北京电信"' "$game.imported.json" || fail "$game: Chinese name lost"
done

foreign=('HKCU\Software\Battle.net\Configuration:Server List'
         'HKCU\Software\Microsoft\Windows\CurrentVersion\Run:ExampleUpdater'
         'HKLM\SOFTWARE\Battle.net:InstallPath')
lists=("${keys[0]}:Battle.net Gateways" "${keys[1]}:Diablo II Battle.net Gateways")
# A fresh copy of the booted prefix again: it holds neither the lists nor the foreign values.
take_prefix_copy "$prefixes" "$(basename "$work")-import"
cp "$WINEPREFIX/user.reg" user.before && cp "$WINEPREFIX/system.reg" system.before
"$vellicor" import "$server_files/five-foreign-lines.reg" --prefix "$WINEPREFIX" --game all --dry-run \
    >dry-run.out || fail "the dry run was refused"
cmp -s user.before "$WINEPREFIX/user.reg" && cmp -s system.before "$WINEPREFIX/system.reg" ||
    fail "--dry-run changed the registry files"
start_wine_server
for entry in "${lists[@]}" "${foreign[@]}"; do
    ! reg_has_value "${entry%%:*}" "${entry#*:}" || fail "--dry-run wrote ${entry}"
done
end_wine_server
"$vellicor" import "$server_files/five-foreign-lines.reg" --prefix "$WINEPREFIX" --game all \
    >import.out || fail "the import was refused"
start_wine_server
for entry in "${lists[@]}"; do
    reg_has_value "${entry%%:*}" "${entry#*:}" || fail "the import did not write ${entry}"
done
for entry in "${foreign[@]}"; do
    ! reg_has_value "${entry%%:*}" "${entry#*:}" || fail "the import wrote ${entry}"
done
echo "cli interop: regedit's exports imported by the command line give the same lists;"
echo "  a server file's other keys and values are never written, nothing at all on --dry-run"
