#!/usr/bin/env bash
# Imports the all-scope registry export of each game with Wine's regedit and checks
# the result through `wine reg query` and through our own registry reader.
# Usage: export_interop.sh <gateway_export_tool> <wine prefixes folder> <work dir>
set -euo pipefail

tool=$1
prefixes=$2
work=$3
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

keys=('HKCU\Software\Blizzard Entertainment\Warcraft III'
      'HKCU\Software\Battle.net\Configuration'
      'HKCU\Software\Battle.net\Configuration')
names=('Battle.net Gateways' 'Diablo II Battle.net Gateways' 'Battle.net Gateways')

fail() { echo "FAIL: $*" >&2; exit 1; }

# The value of one `reg query` output line "    <name>    <type>    <data>", CR removed.
query_line() {
    wine reg query "$1" /v "$2" | tr -d '\r' | grep -F "    $2    " || true
}

rm -rf "$work"
mkdir -p "$work"
# A copy of the booted prefix of our own: what we change there, no other test sees.
export WINEPREFIX=$prefixes/$(basename "$work")
"$(dirname "$0")/wine_prefix.sh" copy "$prefixes" "$WINEPREFIX"
cd "$work"
for game in 0 1 2; do
    "$tool" export "$game" "game$game.reg"
    # regedit takes a Windows path; a bare name in the current folder is one.
    wine regedit /S "game$game.reg" || fail "regedit rejected game$game.reg"
done

for game in 0 1 2; do
    line=$(query_line "${keys[$game]}" "${names[$game]}")
    expected="    ${names[$game]}    REG_MULTI_SZ    $("$tool" query-text "$game")"
    [ "$line" = "$expected" ] || fail "game $game: reg query shows '$line', expected '$expected'"
done

line=$(query_line 'HKCU\Software\Blizzard Entertainment\Diablo II' CmdLine)
[ "$line" = "    CmdLine    REG_SZ    -skiptobnet" ] || fail "CmdLine: '$line'"
line=$(query_line 'HKCU\Software\Blizzard Entertainment\Diablo II' BNETIP)
[ "$line" = '    BNETIP    REG_SZ    a"b\c.example' ] || fail "BNETIP: '$line'"

# Let the server write the registry to the prefix files, then read them ourselves.
wineserver -w
for game in 0 1 2; do
    "$tool" verify "$game" "$WINEPREFIX" || fail "game $game: imported bytes differ"
done
echo "export interop: all three games imported as written"
