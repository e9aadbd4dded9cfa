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

begin_kepparams_run kepparams_screenshot
cp "$root/demo/DBParams.ini" "$root/demo/KEPWebServer.ini" "$program/"
# The translation files the build makes, so that KEP_LANGUAGE=EN shows the English window.
if [[ -d "$root/build/demo/Multilang" ]]; then
    cp -r "$root/build/demo/Multilang" "$program/"
fi
start_x_session "$work/x"
start_kepparams "$kepparams"
# The form is painted once its outermost frame line shows.
wait_for_output 10 "the KEPParams window to be painted" '#404040' "$xgrab" "$window" --pixel 0 0
"$xgrab" "$window" "$out" || fail "cannot write $out"
echo "Wrote $out"
