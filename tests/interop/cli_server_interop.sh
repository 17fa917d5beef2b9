#!/usr/bin/env bash
# The command line while a Wine server holds the prefix: add, remove, set-default, export, list
# and import into all games go through the server, and `wine reg query` sees each change at once;
# a list Wine's own reg imports meanwhile is what `vellicor list` shows; a dry run says it would
# write through the server.
# Usage: cli_server_interop.sh <vellicor> <wine prefixes folder> <work dir>
set -euo pipefail

source "$(dirname "$0")/wine_check.sh"
vellicor=$1
prefixes=$2
work=$3
export LC_ALL=C.UTF-8

war3='HKEY_CURRENT_USER\Software\Blizzard Entertainment\Warcraft III'
rm -rf "$work"
mkdir -p "$work"
take_prefix_copy "$prefixes" "$(basename "$work")"
cd "$work"
v() { "$vellicor" "$@" --prefix "$WINEPREFIX"; }
addresses() { # <game>
    v list --game "$1" | grep -v '^#' | cut -f3 | tr '\n' ' '
}

start_wine_server
v add 北京电信 8 bj.example.cn --game war3 >/dev/null || fail "add refused while the server runs"
reg_has_value "$war3" "Battle.net Gateways" || fail "wine reg query does not see the added list"
grep -q 'bj.example.cn' <<<"$(addresses war3)" || fail "list does not show the added gateway"

v set-default bj.example.cn --game war3 >/dev/null || fail "set-default refused"
v list --json --game war3 | grep -B3 '"default": true' | grep -q bj.example.cn ||
    fail "set-default did not reach the server: $(v list --json --game war3)"
v remove bj.example.cn --game war3 >/dev/null || fail "remove refused"
! grep -q 'bj.example.cn' <<<"$(addresses war3)" || fail "remove did not reach the server"

# Changed by Wine itself while it runs: the command line reads the server, not the files.
for game in war3 d2 sc; do v add 上海 12 sh.example --game "$game" >/dev/null; done
v export all.reg --game all >/dev/null || fail "export refused"
for game in war3 d2 sc; do v remove sh.example --game "$game" >/dev/null; done
wine_reg import all.reg >/dev/null
for game in war3 d2 sc; do
    grep -q 'sh.example' <<<"$(addresses "$game")" || fail "$game: a list Wine imported is not what list shows"
    v remove sh.example --game "$game" >/dev/null
done

v import --dry-run all.reg --game all >dry-run.out 2>&1 || true
grep -q '正在运行的 Wine' dry-run.out || fail "the dry run does not say it writes through Wine: $(cat dry-run.out)"
v import all.reg --game all >import.out 2>&1 || fail "import refused: $(cat import.out)"
for game in war3 d2 sc; do
    grep -q 'sh.example' <<<"$(addresses "$game")" || fail "import did not write $game's list"
done
reg_has_value 'HKEY_CURRENT_USER\Software\Battle.net\Configuration' 'Diablo II Battle.net Gateways' ||
    fail "wine reg query does not see the imported lists"
end_wine_server
grep -q 'sh.example' <<<"$(addresses d2)" || fail "the server did not save what went through it"
echo "cli server interop: add, remove, set-default, export, list and import work while Wine runs"
