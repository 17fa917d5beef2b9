#!/usr/bin/env bash
# Makes or removes the Wine prefix of the tests that run Wine. Without Wine there is nothing
# to make, and those tests skip.
# Usage: wine_test_prefix.sh setup|cleanup <prefix>
set -euo pipefail
if ! command -v wineboot >/dev/null 2>&1; then
    echo "wine is not installed: the tests that run it will skip"
    rm -rf "$2"
    exit 0
fi
exec "$(dirname "$0")/../../interop/wine_prefix.sh" "$@"
