# Sourced by the scripts that need an X display of their own: starts Xvfb, waits until it
# answers and exports DISPLAY. $own_display_pid is the server, for the script's cleanup to end.
# Usage: . own_display.sh <scratch folder of the script>
own_display_file="$1/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$own_display_file" 2>/dev/null &
own_display_pid=$!
for _ in $(seq 100); do [ -s "$own_display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$own_display_file")"
