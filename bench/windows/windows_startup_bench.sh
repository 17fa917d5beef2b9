#!/usr/bin/env bash
# Start-up of the Windows window program under wine, launch to window mapped, beside a bare
# static Qt window with Chinese text built the same way; interleaved, on an Xvfb display of its
# own, in a Wine prefix of its own with a persistent server (as a player's desktop has one).
# Prints each program's median and the ratio; the goal is at most 1.3.
# Usage: windows_startup_bench.sh <vellicor.exe> <bare_text_window.exe> [rounds]
set -euo pipefail
program="$1"
bare="$2"
rounds="${3:-15}"
work=$(mktemp -d)
. "$(dirname "$0")/../../tests/support/own_display.sh" "$work"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES=winedbg.exe=d
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$own_display_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1
cp "$program" "$work/vellicor.exe"
cp "$bare" "$work/bare_text_window.exe"

# Milliseconds from launch until a visible window whose title matches shows.
time_to_window() {
  local exe="$1" title="$2" start end pid
  start=$(date +%s%N)
  (cd "$work" && exec wine "$exe" >/dev/null 2>&1) &
  pid=$!
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "$exe ended before its window showed" >&2; exit 1; }
    sleep 0.01
  done
  end=$(date +%s%N)
  # Closed as a user closes it: a program killed outright holds up the next start for seconds.
  wine taskkill /im "$exe" >/dev/null 2>&1 || true
  wait "$pid" 2>/dev/null || true
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# One unmeasured start of each fills the system's caches.
time_to_window vellicor.exe '^Vellicor [0-9]' >/dev/null
time_to_window bare_text_window.exe '^bare_text_window' >/dev/null
: >"$work/program.ms"
: >"$work/bare.ms"
for _ in $(seq "$rounds"); do
  time_to_window vellicor.exe '^Vellicor [0-9]' >>"$work/program.ms"
  time_to_window bare_text_window.exe '^bare_text_window' >>"$work/bare.ms"
done
p=$(median <"$work/program.ms")
b=$(median <"$work/bare.ms")
echo "rounds: $rounds (interleaved), launch to window mapped, medians:"
echo "  vellicor.exe          $p ms   ($(stat -c %s "$program") bytes)"
echo "  bare_text_window.exe  $b ms   ($(stat -c %s "$bare") bytes)"
awk -v p="$p" -v b="$b" 'BEGIN {printf "  ratio                 %.2f (goal: at most 1.3)\n", p / b}'
