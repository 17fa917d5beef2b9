#!/usr/bin/env bash
# A check that cannot run on this machine: says why, and CTest counts it as skipped.
# Usage: skipped.sh <reason>
echo "skipped: $1"
exit 77
