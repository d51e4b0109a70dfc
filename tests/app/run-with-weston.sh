#!/usr/bin/env bash
# Runs a command as the client of a headless Wayland compositor of its own
# (weston): its socket in a 0700 runtime folder of its own, named to the command
# by WAVORIA_TEST_WAYLAND_DISPLAY (an absolute path, as WAYLAND_DISPLAY takes
# it). The command's own WAYLAND_DISPLAY is left unset: each test says when it
# wants the compositor. Without weston the command runs without one, and the
# tests that need it skip.
#   run-with-weston.sh COMMAND [ARGS...]
set -euo pipefail
unset WAYLAND_DISPLAY
if ! command -v weston >/dev/null; then
    exec "$@"
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/wavoria-wayland.XXXXXX")
chmod 700 "$dir"
socket=wavoria-test
weston_pid=
cleanup() {
    [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT

XDG_RUNTIME_DIR=$dir weston --backend=headless-backend.so --socket="$socket" \
    --width=1024 --height=768 --idle-time=0 --no-config --log="$dir/weston.log" &
weston_pid=$!
# The socket exists once weston listens; a client that connects from then on
# is served when its event loop runs.
for _ in $(seq 400); do
    [ -S "$dir/$socket" ] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "run-with-weston.sh: weston did not start:" >&2
        cat "$dir/weston.log" >&2
        exit 1
    fi
    sleep 0.05
done
if [ ! -S "$dir/$socket" ]; then
    echo "run-with-weston.sh: no socket from weston" >&2
    exit 1
fi
rc=0
WAVORIA_TEST_WAYLAND_DISPLAY=$dir/$socket "$@" || rc=$?
exit "$rc"
