#!/usr/bin/env bash
# Makes the Wine prefix the interop checks share (fresh each run), or removes it.
# Usage: wine_prefix.sh setup|cleanup <prefix>
set -euo pipefail

mode=$1
export WINEPREFIX=$2
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# A server left running by an earlier, interrupted run would keep writing into the prefix.
if [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
    # Debian's Wine keeps the server's folder in /tmp under the name the prefix records.
    server_dir=$(cat "$WINEPREFIX/wineserver" 2>/dev/null || true)
    case "$server_dir" in wine-?*) rm -rf "${TMPDIR:-/tmp}/${server_dir:?}" "/tmp/${server_dir:?}" ;; esac
fi
rm -rf "$WINEPREFIX"
[ "$mode" = cleanup ] && exit 0

mkdir -p "$(dirname "$WINEPREFIX")"
wineboot -i >/dev/null 2>&1 || { echo "wineboot -i failed" >&2; exit 1; }
# Wait until the server has saved the registry and ended: the checks need it stopped.
wineserver -w
for f in user.reg system.reg; do
    [ -f "$WINEPREFIX/$f" ] || { echo "wineboot made no $f" >&2; exit 1; }
done
echo "wine prefix ready: $WINEPREFIX ($(sed -n 's/^#arch=//p' "$WINEPREFIX/system.reg"))"
