#!/usr/bin/env bash
# Our .reg reader on files Wine's regedit exports (version 5, UTF-16LE): each game's list as
# our registry code stores it (REG_BINARY, Chinese names) and as `wine reg add` stores it
# (REG_MULTI_SZ).
# Usage: regfile_interop.sh <regfile_interop_tool> <wine prefixes folder> <work dir>
set -euo pipefail

source "$(dirname "$0")/wine_check.sh"
tool=$1
prefixes=$2
work=$3
export LC_ALL=C.UTF-8

keys=('HKEY_CURRENT_USER\Software\Blizzard Entertainment\Warcraft III'
      'HKEY_CURRENT_USER\Software\Battle.net\Configuration'
      'HKEY_CURRENT_USER\Software\Battle.net\Configuration')
names=('Battle.net Gateways' 'Diablo II Battle.net Gateways' 'Battle.net Gateways')
indexes=(01 02 02) # the default is row 1: zero-based for WarCraft III, one-based otherwise

# Exports the key with regedit and checks that the file is UTF-16LE with its mark.
export_key() { # <key> <file>
    wine regedit /E "$2" "$1" || fail "regedit could not export $1"
    [ "$(head -c 2 "$2" | od -An -tx1 | tr -d ' ')" = fffe ] || fail "$2 is not UTF-16LE"
}

rm -rf "$work"
mkdir -p "$work"
take_prefix_copy "$prefixes" "$(basename "$work")"
cd "$work"

# Our registry code writes the files only while no server runs: it has none yet.
for game in 0 1 2; do
    "$tool" write "$WINEPREFIX" "$game" || fail "game $game: could not store the list"
done
start_wine_server
for game in 0 1 2; do
    export_key "${keys[$game]}" "binary$game.reg"
    "$tool" read "binary$game.reg" "$game" binary || fail "game $game: binary list read back wrong"
done

for game in 0 1 2; do
    data="1001\\0${indexes[$game]}\\0uswest.example.net\\08\\0West\\0second.example\\0-9\\0Second"
    data+="\\010.0.0.3\\012\\0Third"
    wine_reg add "${keys[$game]}" /v "${names[$game]}" /t REG_MULTI_SZ /d "$data" /f >/dev/null
    export_key "${keys[$game]}" "multi$game.reg"
    "$tool" read "multi$game.reg" "$game" ascii || fail "game $game: multi-string read back wrong"
done
echo "regfile interop: regedit's exports of all three games read back"
