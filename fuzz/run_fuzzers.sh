#!/usr/bin/env bash
# Runs each libFuzzer target for a while with a time-out per input, from seeds that include the
# hostile inputs others' programs may leave: a batch file of 80,000 lines continued by ^, a
# Lutris database whose games table is a view that never ends. An input that takes longer than
# the time-out, or a crash, fails the run.
# Usage: fuzz/run_fuzzers.sh <build-fuzz>/fuzz [seconds per target, default 30]
set -euo pipefail
targets="$(cd "$1" && pwd)"
seconds="${2:-30}"
source="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seeds() { mkdir -p "$work/$1/seeds" "$work/$1/corpus"; echo "$work/$1/seeds"; }

batch=$(seeds reg_add_batch_reader_fuzz)
cp "$source"/tests/data/regfiles/reg-add.bat "$source"/tests/data/regfiles/reg-add-edges.cmd "$batch"
{
  printf 'reg add "HKCU\\Software\\Battle.net\\Configuration" /v "Battle.net Gateways" ^\r\n'
  for _ in $(seq 80000); do printf ' ^\r\n'; done
  printf '/t REG_MULTI_SZ /d 1001\\001\\0s\\08\\0S /f\r\n'
} >"$batch/continued.bat"

regfile=$(seeds reg_file_reader_fuzz)
cp "$source"/tests/data/regfiles/*.reg "$regfile"

hive=$(seeds hive_parser_fuzz)
cp "$source"/tests/platform/registry/data/*.reg "$hive"

files=$(seeds prefix_files_fuzz)
cp "$source"/tests/platform/registry/data/*.reg "$files"
printf '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"/home/p/.local/share/Steam"\n\t}\n}\n' >"$files/libraryfolders.vdf"
printf '{"1": {"winePrefix": "~/Games/Heroic/Prefixes/default/x"}, "version": "v0"}\n' >"$files/game.json"

lutris=$(seeds lutris_database_fuzz)
games="CREATE TABLE games (id INTEGER PRIMARY KEY, name TEXT, slug TEXT, configpath TEXT);"
sqlite3 "$lutris/plain.db" "$games INSERT INTO games (name, configpath) VALUES ('War', 'war-1');"
sqlite3 "$lutris/wal.db" "PRAGMA journal_mode=WAL; $games INSERT INTO games (name, configpath) VALUES ('War', 'war-1');" >/dev/null
sqlite3 "$lutris/view.db" "CREATE VIEW games AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT 'war-1' AS configpath, 'Loop' || i AS name FROM n;"

status=0
for target in reg_add_batch_reader_fuzz reg_file_reader_fuzz hive_parser_fuzz prefix_files_fuzz \
              lutris_database_fuzz list_file_fuzzer; do
  mkdir -p "$work/$target/corpus"
  echo "== $target"
  if ! (cd "$work/$target" && "$targets/$target" -timeout=2 -rss_limit_mb=2048 \
          -max_len=4194304 -max_total_time="$seconds" -print_final_stats=1 \
          corpus $( [ -d seeds ] && echo seeds ) >log 2>&1); then
    tail -n 30 "$work/$target/log"
    status=1
  else
    grep -E '^(stat::number_of_executed_units|Done)' "$work/$target/log" || true
  fi
done
exit "$status"
