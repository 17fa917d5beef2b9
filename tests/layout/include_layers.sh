#!/usr/bin/env bash
# Dependencies run one way: app -> subsystems -> ui -> data -> platform, and the
# command line cli -> tester -> data -> platform. Fails
# on an include of a folder that the including folder may not see, and on the
# main window's header included outside src/app.
set -euo pipefail
src="$1"

allowed() {
  case "$1" in
    platform) echo "platform" ;;
    data) echo "data platform" ;;
    ui) echo "ui data platform" ;;
    tester) echo "tester data platform" ;;
    cli) echo "cli tester data platform" ;;
    editing | favourites | games) echo "$1 ui data platform" ;;
    app) echo "app editing favourites games tester ui data platform" ;;
  esac
}

status=0
for dir in platform data ui tester cli editing favourites games app; do
  [ -d "$src/$dir" ] || continue
  ok=" $(allowed "$dir") "
  while IFS=: read -r file _ include; do
    folder="${include#*\"}"
    folder="${folder%%/*}"
    if [[ "$ok" != *" $folder "* ]]; then
      echo "${file#"$src"/} includes $folder/: $dir may see only $(allowed "$dir")"
      status=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "[a-z]*/' "$src/$dir" || true)
done

if grep -rln --include='*.h' --include='*.cpp' '#include "app/MainWindow.h"' "$src" | grep -v "^$src/app/"; then
  echo "the main window's header is included outside src/app"
  status=1
fi
exit $status
