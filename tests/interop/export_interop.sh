#!/usr/bin/env bash
# Imports the all-scope registry export of each game with Wine's regedit and checks
# the result through `wine reg query` and through our own registry reader.
# Usage: export_interop.sh <gateway_export_tool> <wine prefixes folder> <work dir>
set -euo pipefail
source "$(dirname "$0")/wine_check.sh"

tool=$1
prefixes=$2
work=$3

keys=('HKCU\Software\Blizzard Entertainment\Warcraft III'
      'HKCU\Software\Battle.net\Configuration'
      'HKCU\Software\Battle.net\Configuration')
names=('Battle.net Gateways' 'Diablo II Battle.net Gateways' 'Battle.net Gateways')

# The value's line of the `reg query` output, "    <name>    <type>    <data>"; empty if absent.
value_line() { # <reg query output> <value name>
    grep -F "    $2    " <<<"$1" || true
}

rm -rf "$work"
mkdir -p "$work"
take_prefix_copy "$prefixes" "$(basename "$work")"
cd "$work"
start_wine_server
for game in 0 1 2; do
    "$tool" export "$game" "game$game.reg"
    # regedit takes a Windows path; a bare name in the current folder is one.
    wine regedit /S "game$game.reg" || fail "regedit rejected game$game.reg"
done

for game in 0 1 2; do
    out=$(wine_reg query "${keys[$game]}" /v "${names[$game]}")
    line=$(value_line "$out" "${names[$game]}")
    expected="    ${names[$game]}    REG_MULTI_SZ    $("$tool" query-text "$game")"
    [ "$line" = "$expected" ] || fail "game $game: reg query shows '$line', expected '$expected'"
done

out=$(wine_reg query 'HKCU\Software\Blizzard Entertainment\Diablo II')
line=$(value_line "$out" CmdLine)
[ "$line" = "    CmdLine    REG_SZ    -skiptobnet" ] || fail "CmdLine: '$line'"
line=$(value_line "$out" BNETIP)
[ "$line" = '    BNETIP    REG_SZ    a"b\c.example' ] || fail "BNETIP: '$line'"

# Let the server write the registry to the prefix files, then read them ourselves.
end_wine_server
for game in 0 1 2; do
    "$tool" verify "$game" "$WINEPREFIX" || fail "game $game: imported bytes differ"
done
echo "export interop: all three games imported as written"
