#!/usr/bin/env bash
# Our registry files against real Wine: what we write, `wine reg query` reads; a running
# wineserver makes us refuse to write; what `wine reg add` writes, we read; a file we make from
# nothing, Wine loads.
# Usage: registry_interop.sh <registry_interop_tool> <wine prefixes folder> <work dir>
set -euo pipefail
source "$(dirname "$0")/wine_check.sh"

tool=$1
prefixes=$2
work=$3
export LC_ALL=C.UTF-8

reg_tool() { "$tool" "$WINEPREFIX" "$@"; }
hex() { printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n'; }
upper() { tr 'a-f' 'A-F' <<<"$1"; }
expect_line() { # <output> <line>
    grep -qxF -- "$2" <<<"$1" || fail "expected the line '$2' in:"$'\n'"$1"
}

rm -rf "$work"
mkdir -p "$work"
take_prefix_copy "$prefixes" "$(basename "$work")"
cd "$work"

war3='Software\Blizzard Entertainment\Warcraft III'
# The WarCraft III gateway value: "1001", index 00, two gateways, one named 北京 in GBK.
gateways=313030310030300031302e302e302e31003800416c7068610031302e302e302e32002d3900b1b1bea90000
game_gbk=433a5cd3cecfb75c776172332e657865 # C:\游戏\war3.exe

echo "-- we write, Wine reads"
# The files are ours only while no server runs: the copy has none yet.
reg_tool write HKCU "$war3" "Battle.net Gateways" binary "$gateways"
reg_tool write HKCU 'Software\Vellicor' ConnectionTimeOut dword 10000
reg_tool write HKCU 'Software\Vellicor' Game string "$(hex 'C:\Games\war3.exe')"
reg_tool write HKCU 'Software\Vellicor' ChineseGame string "$game_gbk"
reg_tool write HKLM 'Software\Blizzard Entertainment\Starcraft' InstallPath string "$(hex 'C:\StarCraft')"

start_wine_server
out=$(wine_reg query "HKCU\\$war3" /v "Battle.net Gateways")
expect_line "$out" "    Battle.net Gateways    REG_BINARY    $(upper "$gateways")"
out=$(wine_reg query 'HKCU\Software\Vellicor')
expect_line "$out" "    ConnectionTimeOut    REG_DWORD    0x2710"
expect_line "$out" '    Game    REG_SZ    C:\Games\war3.exe'
# reg query prints through a code page without Chinese; an export is Unicode throughout.
wine_reg export 'HKCU\Software\Vellicor' vellicor.reg /y >/dev/null
iconv -f UTF-16 -t UTF-8 vellicor.reg | tr -d '\r' | grep -qxF '"ChineseGame"="C:\\游戏\\war3.exe"' ||
    fail "the Chinese text did not reach Wine as Unicode: $(iconv -f UTF-16 -t UTF-8 vellicor.reg)"
# A 32-bit program's view of HKLM\Software in a 64-bit prefix.
if grep -qx '#arch=win64' "$WINEPREFIX/system.reg"; then
    out=$(wine_reg query 'HKLM\Software\Blizzard Entertainment\Starcraft' /reg:32)
else
    out=$(wine_reg query 'HKLM\Software\Blizzard Entertainment\Starcraft')
fi
expect_line "$out" '    InstallPath    REG_SZ    C:\StarCraft'

echo "-- a running wineserver: writes go through it"
# The server that answered above still runs: it keeps the registry in memory, so a write goes
# through it and Wine sees it at once.
reg_tool write HKCU 'Software\Vellicor' ConnectionTimeOut dword 1 2>said.txt ||
    fail "a write through the running server failed: $(cat said.txt)"
out=$(wine_reg query 'HKCU\Software\Vellicor' /v ConnectionTimeOut)
expect_line "$out" "    ConnectionTimeOut    REG_DWORD    0x1"
end_wine_server
[ "$(reg_tool read HKCU 'Software\Vellicor' ConnectionTimeOut dword)" = 1 ] ||
    fail "the server did not save the write that went through it"

echo "-- Wine writes, we read"
from_wine='HKCU\Software\Vellicor\FromWine'
start_wine_server
wine_reg add "$from_wine" /v Text /t REG_SZ /d 'C:\游戏\war3.exe' /f >/dev/null
wine_reg add "$from_wine" /v Number /t REG_DWORD /d 4294967295 /f >/dev/null
wine_reg add "$from_wine" /v Bytes /t REG_BINARY /d 00ff10c8 /f >/dev/null
end_wine_server # the server saves the registry when it ends
[ "$(reg_tool read HKCU 'Software\Vellicor\FromWine' Text string)" = "$game_gbk" ] || fail "REG_SZ"
[ "$(reg_tool read HKCU 'Software\Vellicor\FromWine' Number dword)" = "-1" ] || fail "REG_DWORD"
[ "$(reg_tool read HKCU 'Software\Vellicor\FromWine' Bytes binary)" = 00ff10c8 ] || fail "REG_BINARY"

echo "-- a user.reg we make from nothing, Wine loads"
mv "$WINEPREFIX/user.reg" "$work/user.reg.wine"
trap 'end_wine_server; mv -f "$work/user.reg.wine" "$WINEPREFIX/user.reg"' EXIT
reg_tool write HKCU 'Software\Vellicor\Fresh' Hello string "$(hex World)"
head -c 23 "$WINEPREFIX/user.reg" | grep -qx 'WINE REGISTRY Version 2' || fail "no header written"
start_wine_server
out=$(wine_reg query 'HKCU\Software\Vellicor\Fresh')
expect_line "$out" '    Hello    REG_SZ    World'

echo "registry interop: all checks passed"
