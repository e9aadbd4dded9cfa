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

# KEPParams in a throwaway program folder, with its own registry and configuration home:
#   begin_kepparams_run NAME        makes the folder `work` (with `program`, registry and home),
#                                   and on every exit shows KEPParams' output after a failure,
#                                   stops KEPParams and the session and removes the folder
#   start_kepparams KEPPARAMS [NAME=VALUE...]
#                                   starts KEPParams on the session's display with the extra
#                                   environment given; sets `program_pid` and, once its window
#                                   titled "Zariri" shows, `window`
work=""
program=""
program_pid=""
window=""

end_kepparams_run() {
    local status=$?
    if ((status != 0)) && [[ -s "$work/program.log" ]]; then
        echo "--- KEPParams' output ---" >&2
        cat "$work/program.log" >&2
    fi
    if [[ -n "$program_pid" ]]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    stop_x_session
    rm -rf "$work"
}

begin_kepparams_run() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    program="$work/program"
    mkdir -p "$program" "$work/registry" "$work/home"
    trap end_kepparams_run EXIT
}

start_kepparams() {
    local kepparams=$1
    shift
    (
        cd "$work/home"
        exec env QT_QPA_PLATFORM=xcb KEP_PROGRAM_DIR="$program" KEP_REGISTRY_ROOT="$work/registry" \
            XDG_CONFIG_HOME="$work/home/config" HOME="$work/home" "$@" "$kepparams"
    ) >>"$work/program.log" 2>&1 &
    program_pid=$!
    wait_until 20 'the window titled "Zariri"' xdotool search --onlyvisible --name '^Zariri$'
    window=$(xdotool search --onlyvisible --name '^Zariri$' | head -n1)
}
