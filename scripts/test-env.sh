#!/usr/bin/env bash
# Runs a command inside a private, headless desktop: an Xvfb display, a session
# bus and a sound server with a null sink "testsink" (its monitor shows what was
# played). All are stopped again when the command ends.
#   scripts/test-env.sh ctest --test-dir build
# The sound server is a private PulseAudio daemon, or a private PipeWire stack
# with its PulseAudio server: WAVORIA_SOUND_SERVER=pulseaudio|pipewire picks one
# (of a list, the first); by default PulseAudio where its daemon is installed,
# else PipeWire. Every test of the suite runs in one of its own (ctest -j).
# Tests find it through WAVORIA_TEST_SOUND_SERVER (its kind) and WAVORIA_TEST_SOUND
# (scripts/test-sound.sh: "$WAVORIA_TEST_SOUND" restart-pulse restarts its pulse
# server, pulse-pid tells that server's process id).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
T=$(mktemp -d /tmp/wavoria-test.XXXXXX)

kind=${WAVORIA_SOUND_SERVER:-}
kind=${kind%% *}
if [ -z "$kind" ]; then
    if command -v pulseaudio >/dev/null; then
        kind=pulseaudio
    elif command -v pipewire-pulse >/dev/null && command -v wireplumber >/dev/null; then
        kind=pipewire
    else
        echo "test-env.sh: no sound server to run privately; install pulseaudio," \
            "or pipewire-pulse and wireplumber" >&2
        exit 1
    fi
fi
export WAVORIA_TEST_SOUND_SERVER=$kind WAVORIA_TEST_SOUND_DIR=$T/sound
export WAVORIA_TEST_SOUND=$top/scripts/test-sound.sh

xvfb_pid=
bus_pid=
cmd_pid=
cleanup() {
    # What the command started and left behind (a test that crashed leaves its
    # Icecast, ffmpeg and relays running) goes with its process group.
    [ -z "$cmd_pid" ] || kill -KILL -- "-$cmd_pid" 2>/dev/null || true
    "$WAVORIA_TEST_SOUND" stop 2>/dev/null || true
    for pid in $bus_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$T"
}
trap cleanup EXIT

# X server on a free display number. -noreset: by default the server resets when
# its last client leaves and refuses whoever connects meanwhile (a test that
# polls with xdotool while the player starts is often that last client).
exec 5>"$T/display"
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp -noreset >"$T/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$T/display" ] && break; sleep 0.05; done
DISPLAY=":$(head -n1 "$T/display")"
export DISPLAY XDG_RUNTIME_DIR=$T/xdg
# Test programs that build the player's windows themselves skip Qt's OpenGL probe
# as the player does; without it Mesa's driver loads and leaks at exit.
export QT_XCB_GL_INTEGRATION=${QT_XCB_GL_INTEGRATION:-none}
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A session bus of its own: what the programs under test publish there (desktop
# media controls, tray icons) never reaches the desktop the tests run on.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
DBUS_SESSION_BUS_ADDRESS=$(head -n1 <<<"$bus")
export DBUS_SESSION_BUS_ADDRESS
bus_pid=$(sed -n 2p <<<"$bus")

unset PULSE_RUNTIME_PATH PULSE_STATE_PATH PULSE_SERVER
"$WAVORIA_TEST_SOUND" start
# shellcheck source=/dev/null
. "$WAVORIA_TEST_SOUND_DIR/env"
echo "test-env.sh: private $kind sound server" >&2

# Settings and temporary files written by the program under test stay inside
# the sandbox (also the player's single-instance lock and socket).
export HOME=$T/home XDG_CONFIG_HOME=$T/home/.config XDG_DATA_HOME=$T/home/.local/share
# Open to other users like /tmp: a test's Icecast server changes to its own user.
export TMPDIR=$T/tmp
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
mkdir -m 1777 "$TMPDIR"
chmod 711 "$T"

# The command in a process group of its own (job control), in the same session.
set -m
"$@" &
cmd_pid=$!
set +m
rc=0
wait "$cmd_pid" || rc=$?
exit "$rc"
