#!/usr/bin/env bash
# Installs what is missing, builds, and starts KEPParams.
#   run.sh [program-folder]
# The program folder holds DBParams.ini and KEPWebServer.ini. Without one, a demo folder with
# sample files is made in build/demo (kept between runs, so saved choices stay).
# Without a display, the window is served on a virtual display over VNC on 127.0.0.1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

headless=false
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    headless=true
    "$root/scripts/install-deps.sh" --display
else
    "$root/scripts/install-deps.sh"
fi
"$root/scripts/build.sh"

folder=${1:-}
if [[ -z "$folder" ]]; then
    folder="$root/build/demo"
    if [[ ! -f "$folder/DBParams.ini" ]]; then
        mkdir -p "$folder"
        cp "$root/demo/DBParams.ini" "$root/demo/KEPWebServer.ini" "$folder/"
    fi
    echo "Using the demo program folder $folder"
fi
[[ -d "$folder" ]] || { echo "No such folder: $folder" >&2; exit 1; }
export KEP_PROGRAM_DIR
KEP_PROGRAM_DIR=$(cd "$folder" && pwd)

if ! $headless; then
    exec "$root/build/bin/KEPParams"
fi

port=${KEP_VNC_PORT:-5900}
display_number=${KEP_VNC_DISPLAY:-99}
Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $vnc_pid $xvfb_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    [[ -e "/tmp/.X11-unix/X$display_number" ]] && break
    sleep 0.1
done
x11vnc -display ":$display_number" -localhost -rfbport "$port" -forever -shared -nopw -quiet \
    >/dev/null 2>&1 &
vnc_pid=$!
echo "No display here: KEPParams runs on a virtual display."
echo "Connect a VNC viewer to 127.0.0.1:$port (e.g. 'vncviewer 127.0.0.1:$port', or an SSH"
echo "tunnel 'ssh -L $port:127.0.0.1:$port <this machine>' first). Close the window to stop."
DISPLAY=":$display_number" "$root/build/bin/KEPParams"
