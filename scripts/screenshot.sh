#!/usr/bin/env bash
# Writes a PNG picture of the KEPParams window, for the README and reviews.
#   screenshot.sh [out.png]     (default: build/kepparams.png)
# KEPParams runs on a copy of the demo program folder (KEP_LANGUAGE=EN: in English), with a throwaway registry and settings
# folder, on its own virtual display under the openbox window manager; nothing of the user's is
# read or changed. Needs build/bin/KEPParams and build/bin/kep_xgrab (scripts/build.sh) and
# Xvfb, openbox, xdotool and xprop (scripts/install-deps.sh). Exits non-zero with a message
# naming what failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/e2e/xsession.sh
source "$root/tests/e2e/xsession.sh"

[[ $# -le 1 ]] || { echo "usage: $0 [out.png]" >&2; exit 2; }
out=${1:-$root/build/kepparams.png}
kepparams=$root/build/bin/KEPParams
xgrab=$root/build/bin/kep_xgrab
for program in "$kepparams" "$xgrab"; do
    [[ -x "$program" ]] || fail "$program is missing; build it first (scripts/build.sh)"
done
out_folder=$(dirname "$out")
[[ -d "$out_folder" ]] || fail "no folder $out_folder for $out"
out="$(cd "$out_folder" && pwd)/$(basename "$out")"

work=$(mktemp -d "${TMPDIR:-/tmp}/kepparams_screenshot.XXXXXX")
program_pid=""
cleanup() {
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
trap cleanup EXIT

mkdir -p "$work/program" "$work/registry" "$work/home"
cp "$root/demo/DBParams.ini" "$root/demo/KEPWebServer.ini" "$work/program/"
# The translation files the build makes, so that KEP_LANGUAGE=EN shows the English window.
if [[ -d "$root/build/demo/Multilang" ]]; then
    cp -r "$root/build/demo/Multilang" "$work/program/"
fi
start_x_session "$work/x"
(
    cd "$work/home"
    exec env QT_QPA_PLATFORM=xcb KEP_PROGRAM_DIR="$work/program" KEP_REGISTRY_ROOT="$work/registry" \
        XDG_CONFIG_HOME="$work/home/config" HOME="$work/home" "$kepparams"
) >"$work/program.log" 2>&1 &
program_pid=$!
wait_until 20 'the KEPParams window titled "Zariri"' \
    xdotool search --onlyvisible --name '^Zariri$'
window=$(xdotool search --onlyvisible --name '^Zariri$' | head -n1)
# The form is painted once its outermost frame line shows.
wait_for_output 10 "the KEPParams window to be painted" '#404040' "$xgrab" "$window" --pixel 0 0
"$xgrab" "$window" "$out" || fail "cannot write $out"
echo "Wrote $out"
