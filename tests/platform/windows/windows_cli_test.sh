#!/usr/bin/env bash
# vellicor.exe under wine, in the Wine prefix of the Windows test run: commands change the
# registry through the registry API while a Wine server runs, `wine reg query` sees the change at
# once, an import merges as on Linux, a write refused midway puts back what it had stored, JSON
# is UTF-8 whatever the console's code page, and the Linux program reading the prefix's files
# finds the same lists (when it is given).
# Usage: windows_cli_test.sh <vellicor.exe> <server.reg> <deny_value_writes.exe> [<Linux vellicor>]
set -euo pipefail
exe=$1
server_reg=$2
deny_value_writes=$3
linux=${4:-}
: "${WINEPREFIX:?}"
export WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY

work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Output to a pipe is in GBK unless the console's code page is UTF-8; JSON is UTF-8 always.
exe_run() { wine "$exe" "$@" 2>"$work/err.gbk" | iconv -f GBK -t UTF-8; }
exe_json() { wine "$exe" "$@" 2>"$work/err.gbk"; }
war3='HKCU\Software\Blizzard Entertainment\Warcraft III'
value_hex() {
    wine reg query "$war3" /v 'Battle.net Gateways' | tr -d '\r' |
        sed -n 's/.*REG_BINARY *//p'
}
hex_of() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n' | tr a-f A-F; }

# A server that stays, as while a game runs.
wineserver -k 2>/dev/null || true
wineserver -p

# The import into the lists a new prefix shows (the built-in gateways), as on Linux.
cp "$server_reg" "$work/server.reg"
(cd "$work" && exe_run import server.reg --game all --dry-run) >"$work/plan.windows"
grep -q '试运行' "$work/plan.windows" || fail "dry run: $(cat "$work/plan.windows")"
(cd "$work" && exe_run import server.reg --game all) >"$work/import.windows" ||
    fail "import refused: $(iconv -f GBK -t UTF-8 "$work/err.gbk")"
exe_json list --game all --json >"$work/imported.windows.json"
iconv -f UTF-8 -t UTF-8 "$work/imported.windows.json" >/dev/null ||
    fail "the JSON in a file is not UTF-8"
grep -q '"name": "北京电信"' "$work/imported.windows.json" || fail "Chinese name lost in the import"
if [ -n "$linux" ]; then
    mkdir -p "$work/linux-prefix/drive_c" # what a prefix holds before Wine writes its registry
    (cd "$work" && "$linux" import server.reg --game all --prefix "$work/linux-prefix") \
        >"$work/import.linux"
    "$linux" list --game all --json --prefix "$work/linux-prefix" >"$work/imported.linux.json"
    diff "$work/import.linux" "$work/import.windows" || fail "the import reports differ"
    diff "$work/imported.linux.json" "$work/imported.windows.json" || fail "the imported lists differ"
fi

# A change while the server runs is in the registry at once.
exe_run add 上海网通 8 10.20.30.40 --default >"$work/add.out" ||
    fail "add refused: $(iconv -f GBK -t UTF-8 "$work/err.gbk")"
grep -q '已添加 “上海网通”' "$work/add.out" || fail "add said: $(cat "$work/add.out")"
value_hex | grep -q "$(hex_of '10.20.30.40')" || fail "reg query does not see the added gateway"
value_hex | grep -q "$(hex_of $'\xc9\xcf\xba\xa3')" || fail "the name is not GBK in the value"

# A write refused midway: WarCraft III's list is stored first, then Diablo II's key refuses it
# (its security descriptor, set through the registry API); WarCraft III's list is put back.
war3_before=$(value_hex)
battle_net='Software\Battle.net\Configuration'
wine "$deny_value_writes" "$battle_net" deny
status=0
wine "$exe" add 杭州电信 8 10.1.2.3 --game all >/dev/null 2>"$work/err.gbk" || status=$?
wine "$deny_value_writes" "$battle_net" allow
refusal=$(iconv -f GBK -t UTF-8 "$work/err.gbk")
[ $status = 1 ] || fail "the refused write gave $status: $refusal"
grep -q '没有写入任何改动' <<<"$refusal" || fail "the refused write said: $refusal"
[ "$(value_hex)" = "$war3_before" ] || fail "WarCraft III's list kept the refused write"

# Usage errors, and no prefix on Windows.
status=0
wine "$exe" add 名称 13 1.2.3.4 >/dev/null 2>&1 || status=$?
[ $status = 2 ] || fail "a time zone of 13 gave $status, not a usage error"
status=0
wine "$exe" list --prefix "$work" >/dev/null 2>"$work/err.gbk" || status=$?
[ $status = 2 ] || fail "--prefix gave $status on Windows, not a usage error"
iconv -f GBK -t UTF-8 "$work/err.gbk" | grep -q '未知选项：prefix' || fail "--prefix: $(cat "$work/err.gbk")"

# The same bytes through both registry objects: Wine saves its registry when the server ends,
# and the Linux program reads those files.
if [ -n "$linux" ]; then
    exe_json list --game all --json >"$work/after.windows.json"
    wineserver -k
    wineserver -w
    "$linux" list --game all --json --prefix "$WINEPREFIX" >"$work/after.linux.json"
    diff "$work/after.linux.json" "$work/after.windows.json" ||
        fail "the Linux program reads other lists from the prefix's files"
    "$linux" add 广州电信 8 10.9.8.7 --prefix "$WINEPREFIX" >/dev/null
    exe_run list >"$work/list.windows"
    grep -q $'广州电信\t8\t10.9.8.7' "$work/list.windows" ||
        fail "vellicor.exe does not see what the Linux program wrote: $(cat "$work/list.windows")"
fi
echo "vellicor.exe under wine: import, add, reg query and usage as expected"
