#!/usr/bin/env bash
# End-to-end test of an error as a user meets it: KEPParams on its own virtual display under
# openbox, in a throwaway program folder whose "KEPWebServer.ini" is a folder, so a save cannot
# read it. Esc saves; the save writes "DBParams.ini" and fails on the web server's file; the global
# exception handler shows the themed error message (window titled "Eroare"). Esc closes the
# message and KEPParams' window stays open.
#
#   kepparams_error_e2e.sh KEPPARAMS
set -euo pipefail

[[ $# -eq 1 ]] || { echo "usage: $0 KEPPARAMS" >&2; exit 2; }
kepparams=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"

begin_kepparams_run kepparams_error_e2e
printf '%s\n' '[DB]' 'postgres=0' '[ORACLE]' 'Firma=KELDDB2' 'OraDBName=KELDDB2' \
    '[POSTGRESQL]' 'SRV1=Server principal' 'ServerName=SRV1' >"$program/DBParams.ini"
# Root reads any file, so the failure comes from the file's kind: a folder cannot be read as text.
mkdir "$program/KEPWebServer.ini"

start_x_session "$work/x"
start_kepparams "$kepparams"

echo "# Esc saves; the web server's file cannot be read and the error is shown"
xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers Escape
wait_until 30 'the error message titled "Eroare"' xdotool search --onlyvisible --name '^Eroare$'
message=$(xdotool search --onlyvisible --name '^Eroare$' | head -n1)
grep -q 'KEPWebServer.ini' "$work/program.log" ||
    fail "the error logged does not name KEPWebServer.ini: $(cat "$work/program.log")"

echo "# the parameter file was written before the failure"
diff -u <(printf '%s\r\n' '[DB]' 'POSTGRES=0' '[ORACLE]' 'FIRMA=KELDDB2' 'ORADBNAME=KELDDB2' \
    '[POSTGRESQL]' 'SRV1=Server principal' 'ServerName=SRV1') "$program/DBParams.ini" >&2 ||
    fail "DBParams.ini differs from the expected lines above"

echo "# Esc closes the message; KEPParams' window stays"
xdotool windowactivate --sync "$message" 2>/dev/null || true
xdotool key --clearmodifiers Escape
wait_until 30 "the error message to close" \
    bash -c "! xdotool search --onlyvisible --name '^Eroare$' >/dev/null"
kill -0 "$program_pid" || fail "KEPParams ended after the error"
xdotool search --onlyvisible --name '^Zariri$' >/dev/null || fail "KEPParams' window is gone"
echo "PASS"
