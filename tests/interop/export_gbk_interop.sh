#!/usr/bin/env bash
# Wine's regedit in a Chinese locale (code page 936) imports the BNETIP line of a Diablo II
# export whose address holds GBK characters or a lead byte without its trail byte, and
# `wine reg query` shows the address.
# Usage: export_gbk_interop.sh <gateway_export_tool> <wine prefixes folder> <work dir>
set -euo pipefail

source "$(dirname "$0")/wine_check.sh"
tool=$1
prefixes=$2
work=$3
unset LC_ALL

hex() { od -An -v -tx1 | tr -d ' \n'; }

rm -rf "$work"
mkdir -p "$work/locale"
take_prefix_copy "$prefixes" "$(basename "$work")"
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
d2='HKCU\Software\Blizzard Entertainment\Diablo II'
start_wine_server
for c in "${cases[@]}"; do
    address=${c%%:*}
    expected=${c#*:}
    "$tool" export-bnetip "$address" "d2-$address.reg"
    wine regedit /S "d2-$address.reg" || fail "regedit rejected d2-$address.reg"
    out=$(wine_reg query "$d2" /v BNETIP)
    line=$(grep -a '    BNETIP    ' <<<"$out" || true)
    [ -n "$line" ] || fail "address $address: regedit dropped BNETIP"
    shown=$(printf '%s' "${line#*    REG_SZ    }" | hex)
    [ "$shown" = "$expected" ] || fail "address $address: BNETIP shows $shown, expected $expected"
    wine_reg delete "$d2" /v BNETIP /f >/dev/null # the next case starts without it
done
echo "export GBK interop: every BNETIP line imported in code page 936"
