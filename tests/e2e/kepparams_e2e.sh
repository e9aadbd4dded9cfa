#!/usr/bin/env bash
# End-to-end test of KEPParams as a user meets it: the real program on its own virtual display
# under the openbox window manager, driven with xdotool, in a throwaway program folder with its
# own registry and configuration home. Everything it starts is stopped and its folder removed on
# every exit, failures included.
#
#   kepparams_e2e.sh KEPPARAMS KEP_XGRAB
#
# Window coordinates below are the form's own: the title bar starts at (13, 13), inside the painted
# frame and the form's border; its palette cells are 8 pixels square from (1, 1) of the bar. The
# buttons' middle is 41 pixels above the window's bottom edge.
set -euo pipefail

[[ $# -eq 2 ]] || { echo "usage: $0 KEPPARAMS KEP_XGRAB" >&2; exit 2; }
kepparams=$(realpath "$1")
xgrab=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"

begin_kepparams_run kepparams_e2e
# The engine flag in lower case and the current database named in another case than beside its
# label: the save writes both back in the form the program keeps.
printf '%s\n' '[DB]' 'postgres=0' '[ORACLE]' 'Firma=KELDDB2' 'Test=BAZA2' 'OraDBName=baza2' \
    'TRACE_SQL=?' '[POSTGRESQL]' 'SRV1=Server principal' 'ServerName=SRV1' >"$program/DBParams.ini"
printf '%s\n' '[Server]' 'Port=8080' 'Postgres=1' >"$program/KEPWebServer.ini"

start_x_session "$work/x"


# Waits for KEPParams to end by itself and checks that it ended well.
wait_program_end() {
    wait_until 20 "KEPParams to end" bash -c "! kill -0 $program_pid"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=""
    ((status == 0)) || fail "KEPParams ended with status $status: $(cat "$work/program.log")"
}

position() {
    xdotool getwindowgeometry --shell "$window" |
        awk -F= '$1 == "X" { x = $2 } $1 == "Y" { y = $2 } END { print x "," y }'
}
size() {
    xdotool getwindowgeometry --shell "$window" |
        awk -F= '$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w "x" h }'
}
pixel() { "$xgrab" "$window" --pixel "$1" "$2"; }
minimised() { xprop -id "$window" WM_STATE | grep -q 'window state: Iconic'; }

expect_equal() {
    [[ "$2" == "$3" ]] || fail "$1: expected '$3', got '$2'"
}

# Checks that FILE holds exactly the LINES given; the program ends every line it writes with CR LF.
expect_lines() {
    local file=$1
    shift
    diff -u <(printf '%s\r\n' "$@") "$file" >&2 || fail "$file differs from the expected lines above"
}

# Pointer moves to absolute places are not synchronised (--sync): xdotool would wait for a motion
# that never comes when the pointer is there already. The X server keeps the order of the moves
# and button events anyway.

# Presses the left button at (x, y) of the window, moves the pointer by (dx, dy) in steps and
# lets go.
drag() {
    local x=$1 y=$2 dx=$3 dy=$4
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1
    for _ in 1 2 3 4; do
        xdotool mousemove_relative --sync -- $((dx / 4)) $((dy / 4))
    done
    xdotool mouseup 1
}

click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

echo "# the window appears at its designed placement"
start_kepparams "$kepparams"
wait_for_output 30 "the designed placement 399,158" 399,158 position
expect_equal "window size" "$(size)" 335x423
wait_until 30 "the window to be painted" pixel 3 200
[[ "$(pixel 3 200)" != "#f06f68" ]] || fail "the designed colour is already the palette's"

echo "# a drag on the title bar's first 32 pixels does not move the window"
drag 42 25 200 160
echo "# a drag further right moves the window by the drag"
drag 53 25 120 80
# Had the first drag moved the window, this one would take it to 719,398.
wait_for_output 30 "the window moved by (120, 80)" 519,238 position

echo "# the window is resized by the bottom of its frame"
drag 150 420 0 40
wait_for_output 30 "the window 40 pixels higher" 335x463 size
expect_equal "position after the resize" "$(position)" 519,238

echo "# a left click on the palette's cell (1, 3) gives the form that colour"
click 18 34
wait_for_output 30 "the form colour #f06f68" '#f06f68' pixel 3 200

echo "# the save button rewrites both files and minimises the window"
click 130 422
wait_until 30 "the window to be minimised" minimised
expect_lines "$program/DBParams.ini" '[DB]' 'POSTGRES=0' '[ORACLE]' 'FIRMA=KELDDB2' 'TEST=BAZA2' \
    'ORADBNAME=BAZA2' 'TRACE_SQL=?' '[POSTGRESQL]' 'SRV1=Server principal' 'ServerName=SRV1'
expect_lines "$program/KEPWebServer.ini" '[Server]' 'Port=8080' 'POSTGRES=0'

echo "# the close button ends the program"
xdotool windowmap --sync "$window"
wait_until 30 "the window to come back" bash -c "! xprop -id $window WM_STATE | grep -q Iconic"
wait_for_output 30 "the window back at 519,238" 519,238 position
click 286 422
wait_program_end

echo "# a restart puts the window where it was closed, in the colour picked"
start_kepparams "$kepparams"
wait_for_output 30 "the stored placement 519,238" 519,238 position
expect_equal "window size after the restart" "$(size)" 335x463
wait_for_output 30 "the stored colour #f06f68" '#f06f68' pixel 3 200
click 286 422
wait_program_end
echo "PASS"
