# shellcheck shell=bash
# A throwaway X session for running KEPParams as a user sees it: a virtual display (Xvfb) on a
# free display number with the openbox window manager. Sourced by the end-to-end test and by
# scripts/screenshot.sh; needs Xvfb, openbox, xprop and xdotool (scripts/install-deps.sh).
#
#   start_x_session FOLDER   starts both, sets DISPLAY; FOLDER keeps their logs and settings
#   stop_x_session           stops what start_x_session started (safe to call twice)
#   wait_until SECONDS WHAT COMMAND...   runs COMMAND until it succeeds; fails naming WHAT when
#                                        SECONDS pass first
#   wait_for_output SECONDS WHAT EXPECTED COMMAND...
#                            runs COMMAND until it prints EXPECTED; fails with its last output

x_session_pids=()

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

require_tools() {
    local tool missing=()
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    [[ ${#missing[@]} -eq 0 ]] ||
        fail "missing ${missing[*]}; install them with scripts/install-deps.sh"
}

wait_until() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || fail "timed out after ${seconds}s waiting for $what"
        sleep 0.05
    done
}

wait_for_output() {
    local seconds=$1 what=$2 expected=$3 output
    shift 3
    local deadline=$((SECONDS + seconds))
    while true; do
        output=$("$@" 2>/dev/null) || true
        [[ "$output" == "$expected" ]] && return 0
        ((SECONDS < deadline)) || fail "timed out after ${seconds}s waiting for $what: expected '$expected', got '$output'"
        sleep 0.05
    done
}

start_x_session() {
    local folder=$1
    require_tools Xvfb openbox xprop xdotool
    mkdir -p "$folder/config" "$folder/cache" "$folder/runtime"
    chmod 700 "$folder/runtime"
    # Programs of the session keep their sockets and settings in the session's folder.
    export XDG_RUNTIME_DIR="$folder/runtime"
    # Xvfb picks a free display number itself and writes it once it accepts connections.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" \
        >"$folder/xvfb.log" 2>&1 &
    x_session_pids+=($!)
    wait_until 15 "Xvfb to start (see $folder/xvfb.log)" test -s "$folder/display"
    DISPLAY=":$(head -n1 "$folder/display")"
    export DISPLAY
    XDG_CONFIG_HOME="$folder/config" XDG_CACHE_HOME="$folder/cache" \
        openbox --sm-disable >"$folder/openbox.log" 2>&1 &
    x_session_pids+=($!)
    wait_until 15 "openbox to manage $DISPLAY (see $folder/openbox.log)" \
        bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

stop_x_session() {
    local pid index
    for ((index = ${#x_session_pids[@]} - 1; index >= 0; index--)); do
        pid=${x_session_pids[index]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    x_session_pids=()
}
