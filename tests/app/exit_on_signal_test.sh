#!/usr/bin/env bash
# The program ends through its normal exit on SIGTERM and SIGINT: the settings are written.
set -euo pipefail
program="$1"
for signal in TERM INT; do
  home=$(mktemp -d)
  data="$home/data"
  mkdir -p "$data/vellicor"
  (cd "$data/vellicor" && exec env -u WINEPREFIX HOME="$home" XDG_DATA_HOME="$data" \
     QT_QPA_PLATFORM=offscreen "$program" >/dev/null 2>&1) &
  pid=$!
  for _ in $(seq 100); do
    grep -qs 'Battle.net Gateways' "$data/vellicor/user.reg" && break
    sleep 0.1
  done
  kill -s "$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "SIG$signal: exit status $status"; exit 1
  fi
  for value in TabPage1 WinWidth SaveOnExit W3File; do
    if ! grep -q "^\"$value\"=" "$data/vellicor/user.reg"; then
      echo "SIG$signal: $value not written"; exit 1
    fi
  done
  rm -rf "$home"
done
echo "settings written on SIGTERM and SIGINT"
