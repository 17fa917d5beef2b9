#!/usr/bin/env bash
# Runs a desktop metadata checker on one file; skipped (77) where the checker is not installed.
#   validate_asset.sh <checker and its options...> <file>
set -euo pipefail
command -v "$1" >/dev/null || { echo "$1 is not installed"; exit 77; }
exec "$@"
