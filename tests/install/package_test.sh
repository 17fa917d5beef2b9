#!/usr/bin/env bash
# Builds the .deb from the build tree, checks what it declares and holds, unpacks it into a
# scratch root and starts the installed program offscreen with a home folder of its own: it must
# become the window program beside it, come up, then end cleanly on SIGTERM.
#   package_test.sh <build folder> <icon size>...
set -euo pipefail
build="$1"; shift
app_id=io.github.vellicor.Vellicor
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "$*"; exit 1; }

if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"; fail "cpack failed"
fi
debs=("$scratch"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb: ${debs[*]}"
deb="${debs[0]}"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libc6 qt6-qpa-plugins \
              fonts-noto-cjk; do
  [[ ",$depends," =~ [,\ ]$needed[\ ,\(] ]] || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = wine ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"

root="$scratch/root"
dpkg -x "$deb" "$root"
usr="$root/usr"
for file in bin/vellicor bin/vellicor-window share/applications/$app_id.desktop \
            share/metainfo/$app_id.metainfo.xml share/icons/hicolor/scalable/apps/$app_id.svg; do
  [ -f "$usr/$file" ] || fail "missing /usr/$file"
done
for program in vellicor vellicor-window; do
  [ -x "$usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
  if file "$usr/bin/$program" | grep -q 'not stripped'; then fail "/usr/bin/$program is not stripped"; fi
done
exec_line=$(grep '^Exec=' "$usr/share/applications/$app_id.desktop")
[ "$exec_line" = Exec=vellicor-window ] || fail "the desktop entry does not start the window program: $exec_line"
# The command line starts without the window's libraries.
if ldd "$usr/bin/vellicor" | grep -i 'libQt'; then fail "/usr/bin/vellicor loads Qt"; fi
for size in "$@"; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -f "$png" ] || fail "missing $png"
  # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$png is ${width}x$height"
done

home="$scratch/home"
mkdir -p "$home/.local/share/vellicor"
(cd "$home/.local/share/vellicor" &&
  exec env -u WINEPREFIX HOME="$home" XDG_DATA_HOME="$home/.local/share" \
    XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen \
    "$usr/bin/vellicor" >"$scratch/program.log" 2>&1) &
pid=$!
# Started: it has read the registry and written the game's list into its own store.
for _ in $(seq 100); do
  grep -qs 'Battle.net Gateways' "$home/.local/share/vellicor/user.reg" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
  cat "$scratch/program.log"; fail "the installed program did not stay up"
fi
grep -qs 'Battle.net Gateways' "$home/.local/share/vellicor/user.reg" ||
  fail "the installed program did not start: no gateway list written"
[ "$(readlink "/proc/$pid/exe")" = "$usr/bin/vellicor-window" ] ||
  fail "process $pid is not the window program: $(readlink "/proc/$pid/exe")"
kill -s TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
  cat "$scratch/program.log"; fail "exit status $status after SIGTERM"
fi
echo "package $(basename "$deb") installs and runs"
