#!/usr/bin/env bash
# vellicor without a command becomes the window program beside it: the same process (a signal
# sent to it ends the window, which then writes its settings) with the same arguments; without
# a window program beside it, it says so. It loads no Qt library itself.
#   window_opening_test.sh <vellicor>
set -euo pipefail
program="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*"; exit 1; }

if ldd "$program" | grep -i 'libQt'; then fail "$program loads Qt"; fi

prefix="$scratch/chosen prefix"
mkdir -p "$prefix/drive_c"
(cd "$scratch" && exec env -u WINEPREFIX HOME="$scratch" XDG_DATA_HOME="$scratch/data" \
   XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen \
   "$program" --prefix "$prefix" >"$scratch/window.log" 2>&1) &
pid=$!
for _ in $(seq 100); do
  grep -qs 'Battle.net Gateways' "$prefix/user.reg" && break
  sleep 0.1
done
grep -qs 'Battle.net Gateways' "$prefix/user.reg" ||
  { cat "$scratch/window.log"; fail "the window did not open on the prefix given"; }
window_program="$(dirname "$(readlink -f "$program")")/vellicor-window"
[ "$(readlink "/proc/$pid/exe")" = "$window_program" ] ||
  fail "process $pid is $(readlink "/proc/$pid/exe"), not $window_program"
kill -s TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { cat "$scratch/window.log"; fail "exit status $status after SIGTERM"; }
grep -q '^"WinWidth"=' "$prefix/user.reg" || fail "the window did not write its settings on SIGTERM"

mkdir "$scratch/alone"
cp "$program" "$scratch/alone/vellicor"
status=0
"$scratch/alone/vellicor" 2>"$scratch/alone.err" || status=$?
[ "$status" -eq 1 ] || fail "without a window program: exit status $status"
grep -qF "无法打开窗口：无法运行 \"$scratch/alone/vellicor-window\"" "$scratch/alone.err" ||
  fail "without a window program: $(cat "$scratch/alone.err")"
# Without a display the window cannot open: one Chinese line that points at --help.
status=0
(cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u WINEPREFIX \
   HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
   "$program" >"$scratch/nodisplay.out" 2>"$scratch/nodisplay.err") || status=$?
[ "$status" -eq 1 ] || fail "without a display: exit status $status"
[ "$(wc -l <"$scratch/nodisplay.err")" -eq 1 ] && grep -q '没有图形显示.*vellicor --help' "$scratch/nodisplay.err" ||
  fail "without a display: $(cat "$scratch/nodisplay.err")"
echo "vellicor became the window program, says when there is none and when there is no display"
