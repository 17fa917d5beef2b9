#!/usr/bin/env bash
# Wine's regedit in a Chinese locale (code page 936) imports the BNETIP line of a Diablo II
# export whose address holds GBK characters or a lead byte without its trail byte, and
# `wine reg query` shows the address.
# Usage: export_gbk_interop.sh <gateway_export_tool> <wine prefixes folder> <work dir>
set -euo pipefail

command -v wine >/dev/null || { echo "wine is not installed: skipped"; exit 77; }
tool=$1
prefixes=$2
work=$3
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY LC_ALL

fail() { echo "FAIL: $*" >&2; exit 1; }
hex() { od -An -v -tx1 | tr -d ' \n'; }

rm -rf "$work"
mkdir -p "$work/locale"
# A copy of the booted prefix of our own: what we change there, no other test sees.
export WINEPREFIX=$prefixes/$(basename "$work")
"$(dirname "$0")/wine_prefix.sh" copy "$prefixes" "$WINEPREFIX"
cd "$work"
# The GBK locale, made here so that the machine's locale list is left as it is.
localedef -i zh_CN -f GBK "$work/locale/zh_CN.GBK" || fail "localedef could not make zh_CN.GBK"
export LOCPATH=$work/locale LANG=zh_CN.GBK
[ "$(locale charmap 2>/dev/null)" = GBK ] || fail "the zh_CN.GBK locale does not take effect"

# address as GBK bytes -> BNETIP as `reg query` shows it in that locale
cases=(
    "d6d02e636e:d6d02e636e"     # 中.cn
    "815c615c:815c615c"         # 81 5C is one character, then an escaped backslash
    "618122622e636e:613f22622e636e" # a lone lead byte before a quote
    "616263d6:6162633f"         # the last character cut in half
    "6181202e636e:613f202e636e" # a lone lead byte before a blank
)
for c in "${cases[@]}"; do
    address=${c%%:*}
    expected=${c#*:}
    "$tool" export-bnetip "$address" "d2-$address.reg"
    wine reg delete 'HKCU\Software\Blizzard Entertainment\Diablo II' /v BNETIP /f >/dev/null 2>&1 || true
    wine regedit /S "d2-$address.reg" || fail "regedit rejected d2-$address.reg"
    line=$(wine reg query 'HKCU\Software\Blizzard Entertainment\Diablo II' /v BNETIP 2>/dev/null |
           tr -d '\r' | grep -a '    BNETIP    ' || true)
    [ -n "$line" ] || fail "address $address: regedit dropped BNETIP"
    shown=$(printf '%s' "${line#*    REG_SZ    }" | hex)
    [ "$shown" = "$expected" ] || fail "address $address: BNETIP shows $shown, expected $expected"
done
wineserver -w
echo "export GBK interop: every BNETIP line imported in code page 936"
