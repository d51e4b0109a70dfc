#!/usr/bin/env bash
# Runs a command inside a private, headless desktop: an Xvfb display and a
# PulseAudio server with a null sink "testsink" (its monitor shows what was
# played). Both are stopped again when the command ends.
#   scripts/test-env.sh ctest --test-dir build
set -euo pipefail
T=$(mktemp -d /tmp/wavoria-test.XXXXXX)
xvfb_pid=
cleanup() {
    PULSE_RUNTIME_PATH=$T/pulse/run pulseaudio --kill 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$T"
}
trap cleanup EXIT

# X server on a free display number
exec 5>"$T/display"
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp >"$T/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$T/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$T/display")"
export XDG_RUNTIME_DIR=$T/xdg
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# Sound server with a null sink
export PULSE_RUNTIME_PATH=$T/pulse/run PULSE_STATE_PATH=$T/pulse/state
export PULSE_SERVER=unix:$T/pulse/native
mkdir -p -m 700 "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH"
cat >"$T/pulse/null.pa" <<PA
load-module module-native-protocol-unix socket=$T/pulse/native auth-anonymous=1
load-module module-null-sink sink_name=testsink rate=44100 channels=2
set-default-sink testsink
set-default-source testsink.monitor
PA
pulseaudio -n -F "$T/pulse/null.pa" --daemonize=yes --exit-idle-time=-1 \
    --use-pid-file=yes --log-target=file:"$T/pulse/log"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
# Tests that restart the sound server start it again from this file.
export WAVORIA_TEST_PULSE_CONFIG=$T/pulse/null.pa

# Settings written by the program under test stay inside the sandbox.
export HOME=$T/home XDG_CONFIG_HOME=$T/home/.config XDG_DATA_HOME=$T/home/.local/share
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

"$@"
