#!/usr/bin/env bash
# The cleanup of a folder of Wine prefixes ends the server of every prefix in it, also when the
# prefixes are copies of one prefix and so share the folder in /tmp their servers are kept in.
# Usage: wine_prefix_servers.sh <wine prefixes folder> <work dir>
set -euo pipefail

source "$(dirname "$0")/wine_check.sh"
prefixes=$1
work=$2

# The processes started for the prefix (its server): their ids.
processes_of() { # <prefix>
    grep -lszxF "WINEPREFIX=$1" /proc/[0-9]*/environ | cut -d/ -f3 || true
}

rm -rf "$work"
mkdir -p "$work"
# A prefix whose servers keep their folder in /tmp apart from the other tests' (the cleanup
# removes it): Wine makes one and records it in the prefix when none is recorded.
source=$work/source
"$wine_prefix_script" copy "$prefixes" "$source/booted"
rm "$source/booted/wineserver"
WINEPREFIX=$source/booted wineserver -w
folder=$work/prefixes
# A server the cleanup missed is ended here: it would run on, and hold our output open.
trap 'kill $(processes_of "$folder/a") $(processes_of "$folder/b") 2>/dev/null || true
      rm -rf "/tmp/$(cat "$source/booted/wineserver")"' EXIT

for copy in a b; do
    "$wine_prefix_script" copy "$source" "$folder/$copy"
    "$wine_prefix_script" start "$folder/$copy"
    [ -n "$(processes_of "$folder/$copy")" ] || fail "no server runs for $copy"
done
[ "$(cat "$folder/a/wineserver")" = "$(cat "$folder/b/wineserver")" ] ||
    fail "the copies do not share the folder of their servers"
"$wine_prefix_script" cleanup "$folder"
for copy in a b; do
    [ -z "$(processes_of "$folder/$copy")" ] || fail "the cleanup left the server of $copy running"
done
echo "wine prefix servers: the cleanup ended the servers of both copies"
