#!/usr/bin/env bash
# The Windows programs as a player meets them, under wine in the Wine prefix of the test run, on
# an X display of their own (Xvfb):
# - the zip holds vellicor.exe, vellicor.com and 说明.txt, nothing else;
# - vellicor.exe opens its window titled Vellicor; a row moved with the keyboard is seen at once
#   by `wine reg query`; Alt+F4 ends it with status 0 and the settings written;
# - the end of the session (wineboot --end-session) writes the settings too;
# - `vellicor list` typed in `wine cmd` in the programs' folder runs the command line.
# Usage: window_programs_test.sh <vellicor.exe> <vellicor.com> <zip>
set -euo pipefail
window_program="$1"
zip="$3"
work=$(mktemp -d)
. "$(dirname "$0")/../../support/own_display.sh" "$work"
pid=
war3_key='HKCU\Software\Blizzard Entertainment\Warcraft III'
settings_key='HKCU\Software\Vellicor'
# The prefix is the run's: the keys this test wrote go, so the other tests find them as before.
forget_lists() {
  for key in "$war3_key" 'HKCU\Software\Battle.net' "$settings_key"; do
    wine reg delete "$key" /f >/dev/null 2>&1 || true
  done
}
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  forget_lists
  kill "$own_display_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $1"; exit 1; }

gateways() { wine reg query "$war3_key" /v "Battle.net Gateways" 2>/dev/null | tr -d '\r'; }
settings() { wine reg query "$settings_key" 2>/dev/null | tr -d '\r'; }

# Chinese in Wine's own captions, as a Chinese Windows shows it (Qt finds the CJK font itself).
for font in Tahoma "MS Shell Dlg" "MS Shell Dlg 2"; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /d "Noto Sans CJK SC" /f \
    >/dev/null 2>&1
done
# Every run starts as a first start.
forget_lists

# The zip: what a player downloads and unpacks.
unpacked="$work/unpacked"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
folder=$(find "$unpacked" -mindepth 1 -maxdepth 1 -type d)
[ "$(find "$folder" -type f -printf '%f\n' | sort | tr '\n' ' ')" = "vellicor.com vellicor.exe 说明.txt " ] ||
  fail "the zip holds: $(find "$unpacked" -type f -printf '%P ')"
cmp -s "$folder/vellicor.exe" "$window_program" || fail "the zip's vellicor.exe is not the build's"

start_window() {
  (cd "$folder" && exec wine vellicor.exe >"$work/out" 2>&1) &
  pid=$!
  window=
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^Vellicor [0-9]' 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "vellicor.exe ended at start: $(cat "$work/out")"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled Vellicor"
  xdotool windowfocus --sync "$window"
}

wait_for_end() {
  for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "$1 did not end the program"
  status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "$1: exit status $status"
}

# The window: the first start stores the built-in list; a row moved with the keyboard reaches the
# registry.
start_window
for _ in $(seq 50); do gateways | grep -q REG_ && break; sleep 0.1; done
before=$(gateways)
[ -n "$before" ] || fail "the first start stored no list"
# Without a window manager Wine activates a window when it is clicked: the first row.
xdotool mousemove --window "$window" 100 130 click 1
xdotool key ctrl+Down
for _ in $(seq 50); do [ "$(gateways)" != "$before" ] && break; sleep 0.1; done
[ "$(gateways)" != "$before" ] || fail "a row moved in the window is not seen by wine reg query"

# Alt+F4 ends it by the normal path: the settings (deleted meanwhile) are written again.
wine reg delete "$settings_key" /f >/dev/null 2>&1
xdotool key alt+F4
wait_for_end "Alt+F4"
settings | grep -q WinWidth || fail "Alt+F4: the settings were not written"

# The end of the session writes them too.
start_window
wine reg delete "$settings_key" /f >/dev/null 2>&1
wine wineboot --end-session >/dev/null 2>&1 || true
for _ in $(seq 100); do settings | grep -q WinWidth && break; sleep 0.1; done
settings | grep -q WinWidth || fail "the end of the session: the settings were not written"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" 2>/dev/null || true
pid=

# The command line from a console, in the programs' folder: `vellicor` finds vellicor.com.
listed=$(cd "$folder" && wine cmd /c vellicor list 2>/dev/null | tr -d '\r')
grep -q Northrend <<<"$listed" || fail "vellicor list in wine cmd printed: $listed"

echo "vellicor.exe and vellicor.com under wine: window, registry, settings and console as expected"
