# What the checks that run Wine share; each sources this file (it sets no shell options).
# They keep a server up while they run wine commands, and end it before they read or write the
# registry files themselves (see wine_prefix.sh). Without Wine a check is skipped (77).

command -v wine >/dev/null || { echo "wine is not installed: skipped"; exit 77; }

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

wine_prefix_script=$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh

fail() { echo "FAIL: $*" >&2; exit 1; }

# WINEPREFIX becomes <prefixes folder>/<name>, a fresh copy of the booted prefix of our own: what
# we change there, no other check sees. Its server is ended when the check exits, however it ends.
take_prefix_copy() { # <prefixes folder> <name>
    export WINEPREFIX=$1/$2
    "$wine_prefix_script" copy "$1" "$WINEPREFIX"
    trap end_wine_server EXIT
}

# Starts the prefix's server and keeps it up until end_wine_server.
start_wine_server() {
    "$wine_prefix_script" start "$WINEPREFIX"
}

# Ends the prefix's server, if one runs, once it has saved the registry to user.reg and system.reg.
end_wine_server() {
    "$wine_prefix_script" end "$WINEPREFIX"
}

# Runs `wine reg <arguments>`: sets reg_status, reg_out (its output, CRs removed) and reg_said
# (its messages). The messages go through a file, never a pipe: the programs Wine starts with a
# server's first command (services and the like) inherit it, and hold it open while they run.
run_reg() { # <arguments...>
    local err
    err=$(mktemp)
    reg_status=0
    reg_out=$(wine reg "$@" 2>"$err" | tr -d '\r') || reg_status=$?
    reg_said=$(cat "$err")
    rm -f "$err"
}

# `wine reg <arguments>` and its output; any failure ends the check with what reg said, so that a
# failed command never passes for an empty answer.
wine_reg() { # <arguments...>
    run_reg "$@"
    [ "$reg_status" = 0 ] || fail "wine reg $* failed ($reg_status): $reg_out $reg_said"
    printf '%s\n' "$reg_out"
}

# Whether the key holds the value: 0 if so, 1 if reg says it does not; any other failure of reg
# ends the check. For a check running in the C locale, where reg's messages are in English.
reg_has_value() { # <key> <value name>
    run_reg query "$1" /v "$2"
    [ "$reg_status" = 0 ] && return 0
    [ "$reg_status" = 1 ] && grep -q 'Unable to find' <<<"$reg_out" && return 1
    fail "wine reg query $1 /v $2 failed ($reg_status): $reg_out $reg_said"
}
