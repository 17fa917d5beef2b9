#!/usr/bin/env bash
# SIGTERM and SIGINT end the program while a dialog or a box waits for the user: the dialog is
# cancelled (nothing half-typed is saved), the window closes by its normal path, and an error
# at exit goes to standard error instead of a box that nobody answers.
# Usage: exit_on_signal_in_dialogs_test.sh <program> <hold_wine_server_lock>
set -euo pipefail
program="$1"
holdLock="$2"
work=$(mktemp -d)
. "$(dirname "$0")/../support/own_display.sh" "$work"
holder=
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
  kill "$own_display_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "$1"; exit 1; }

# Starts the program on a fresh store in $home; $pid is its process.
start_program() {
  home="$work/$1"
  data="$home/data"
  mkdir -p "$data/vellicor"
  if [ -n "${2:-}" ]; then cp "$2" "$data/vellicor/user.reg"; fi
  (cd "$data/vellicor" && exec env -u WINEPREFIX HOME="$home" XDG_DATA_HOME="$data" \
     QT_QPA_PLATFORM=xcb "$program" >"$home/out" 2>"$home/err") &
  pid=$!
}

# Waits until a window of the program with exactly this title shows.
wait_for_window() {
  for _ in $(seq 150); do
    xdotool search --pid "$pid" --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "$state: no window \"$1\""
}

# Sends the signal and waits (at most 15 s) for the program to end with status 0.
end_with() {
  kill -s "$1" "$pid"
  for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"; fail "$state: SIG$1 did not end the program"
  fi
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$state: SIG$1: exit status $status"
}

settings_written() {
  for value in TabPage1 WinWidth SaveOnExit W3File; do
    grep -q "^\"$value\"=" "$data/vellicor/user.reg" || fail "$state: $value not written"
  done
}

gateway_value() {
  sed -n '/^"Battle.net Gateways"=/,/[^\\]$/p' "$data/vellicor/user.reg"
}

for signal in TERM INT; do
  # The entry dialog open with a half-typed name.
  state="entry dialog, SIG$signal"
  start_program "entry-$signal"
  wait_for_window "Vellicor 1.0 beta"
  for _ in $(seq 100); do grep -qs 'Battle.net Gateways' "$data/vellicor/user.reg" && break; sleep 0.1; done
  before=$(gateway_value)
  main=$(xdotool search --pid "$pid" --onlyvisible --name '^Vellicor 1.0 beta$' | head -1)
  xdotool mousemove --window "$main" 150 300 click 1
  sleep 0.3
  xdotool key F2
  wait_for_window "添加Gateway"
  xdotool type --delay 20 "HalfTyped"
  sleep 0.3
  end_with "$signal"
  settings_written
  [ "$(gateway_value)" = "$before" ] || fail "$state: the half-typed gateway was saved"

  # The start-up error box for a gateway value that does not load.
  state="start-up error box, SIG$signal"
  bad="$work/bad-$signal.reg"
  printf '%s\n' 'WINE REGISTRY Version 2' ';; All keys relative to \\User\\S-1-5-21-0-0-0-1000' '' \
    '#arch=win32' '' '[Software\\Blizzard Entertainment\\Warcraft III] 1700000000' \
    '"Battle.net Gateways"=hex:31,30,30,31,00,78,31,00,00' >"$bad"
  start_program "box-$signal" "$bad"
  wait_for_window "Vellicor"
  end_with "$signal"
  settings_written
  grep -q '^"Battle.net Gateways"=hex:31,30,30,31,00,78,31,00,00$' "$data/vellicor/user.reg" ||
    fail "$state: the stored gateway value changed"

  # A Wine server runs for the prefix: the settings cannot be written at exit.
  state="Wine server running, SIG$signal"
  start_program "wine-$signal"
  wait_for_window "Vellicor 1.0 beta"
  for _ in $(seq 100); do grep -qs 'Battle.net Gateways' "$data/vellicor/user.reg" && break; sleep 0.1; done
  folder="vellicor-signal-test-$$-$signal"
  echo "$folder" >"$data/vellicor/wineserver"
  server=$(printf 'server-%x-%x' "$(stat -c %d "$data/vellicor")" "$(stat -c %i "$data/vellicor")")
  coproc LOCK { exec "$holdLock" "/tmp/$folder/$server/lock"; }
  holder=$LOCK_PID
  read -r ready <&"${LOCK[0]}"
  [ "$ready" = locked ] || fail "$state: the lock could not be held"
  before=$(cat "$data/vellicor/user.reg")
  end_with "$signal"
  grep -q 'SRegSetDataFailed' "$home/err" || fail "$state: the refused write was not reported"
  [ "$(cat "$data/vellicor/user.reg")" = "$before" ] || fail "$state: user.reg changed"
  kill "$holder"
  wait "$holder" 2>/dev/null || true
  holder=
  rm -rf "/tmp/$folder"
done
echo "dialogs and boxes cancelled and the program ended on SIGTERM and SIGINT"
