#!/usr/bin/env bash
# The private sound server of the test environment: a PulseAudio daemon, or a
# PipeWire stack (pipewire, wireplumber, pipewire-pulse on their own runtime
# folder and session bus), each with a null sink "testsink" as the default sink
# (its monitor carries what was played). scripts/test-env.sh starts and stops it;
# tests restart its pulse server through $WAVORIA_TEST_SOUND:
#   test-sound.sh start        start the server (kind in WAVORIA_TEST_SOUND_SERVER)
#   test-sound.sh stop         stop everything it started
#   test-sound.sh stop-pulse   stop the pulse server only (the daemon, or pipewire-pulse)
#   test-sound.sh start-pulse  start it again and wait until it answers
#   test-sound.sh restart-pulse
#   test-sound.sh kill-pulse   kill it (SIGKILL), as a crash would; start-pulse follows
#   test-sound.sh pulse-pid    print the pulse server's process id
# State lives in WAVORIA_TEST_SOUND_DIR; "start" writes there the file "env" with
# what a client needs (PULSE_SERVER and, for PulseAudio, its runtime paths).
set -euo pipefail
: "${WAVORIA_TEST_SOUND_DIR:?}"
D=$WAVORIA_TEST_SOUND_DIR
kind=${WAVORIA_TEST_SOUND_SERVER:-$(cat "$D/kind" 2>/dev/null || echo pulseaudio)}

# The PipeWire stack's own environment, for env(1).
pw_env=()
set_pw_env() {
    pw_env=(-u PULSE_SERVER -u PULSE_RUNTIME_PATH -u PULSE_STATE_PATH
        XDG_RUNTIME_DIR="$D/run" HOME="$D/home" XDG_CONFIG_HOME="$D/config"
        XDG_STATE_HOME="$D/state" XDG_DATA_HOME="$D/home/.local/share"
        DBUS_SESSION_BUS_ADDRESS="$(cat "$D/bus.address")")
}

# Starts a PipeWire program in the background, detached from our output; env
# execs it, so the process id kept is the program's own.
pw_spawn() {
    local name=$1
    shift
    set_pw_env
    env "${pw_env[@]}" "$@" </dev/null >>"$D/$name.log" 2>&1 &
    echo $! >"$D/$name.pid"
}

pulse_answers() {
    PULSE_SERVER=unix:$D/pulse/native pactl info >/dev/null 2>&1
}

wait_for() {
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.05
    done
    echo "test-sound.sh: timed out waiting for: $*" >&2
    return 1
}

stop_pid_file() {
    [ -s "$1" ] || return 0
    local pid
    pid=$(cat "$1")
    rm -f "$1"
    stop_pid "$pid"
}

# A process that ended counts as gone also while nobody has reaped it yet.
alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

stop_pid() {
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 60); do
        alive "$pid" || return 0
        sleep 0.05
    done
    kill -9 "$pid" 2>/dev/null || true
}

start_pulse() {
    if [ "$kind" = pipewire ]; then
        pw_spawn pipewire-pulse pipewire-pulse
    else
        # Not daemonized: a daemon starts a session of its own, and the kernel
        # shares the processor between sessions (autogroups) before priorities
        # count within one. On a machine kept busy by low-priority work the
        # daemon's session then waited for its turn, and the sink's sound had gaps.
        PULSE_RUNTIME_PATH=$D/pulse/run PULSE_STATE_PATH=$D/pulse/state \
            pulseaudio -n -F "$D/pulse/null.pa" --daemonize=no --exit-idle-time=-1 \
            --use-pid-file=yes --log-target=file:"$D/pulse/log" </dev/null >/dev/null 2>&1 &
    fi
    wait_for pulse_answers
}

stop_pulse() {
    if [ "$kind" = pipewire ]; then
        stop_pid_file "$D/pipewire-pulse.pid"
    else
        if [ -s "$D/pulse/run/pid" ]; then
            stop_pid "$(cat "$D/pulse/run/pid")"
        fi
    fi
}

# A daemon killed without its clean-up leaves its pid file; as a zombie (nobody
# reaps it here) it even looks alive, and a new daemon would refuse to start.
kill_pulse() {
    local pid
    pid=$(pulse_pid)
    kill -9 "$pid"
    for _ in $(seq 100); do
        alive "$pid" || break
        sleep 0.05
    done
    [ "$kind" = pipewire ] || rm -f "$D/pulse/run/pid"
}

pulse_pid() {
    if [ "$kind" = pipewire ]; then
        cat "$D/pipewire-pulse.pid"
    else
        cat "$D/pulse/run/pid"
    fi
}

start_pulseaudio() {
    mkdir -p "$D/pulse"
    mkdir -m 700 "$D/pulse/run" "$D/pulse/state"
    cat >"$D/pulse/null.pa" <<PA
load-module module-native-protocol-unix socket=$D/pulse/native auth-anonymous=1
load-module module-null-sink sink_name=testsink rate=44100 channels=2
set-default-sink testsink
set-default-source testsink.monitor
PA
    start_pulse
    cat >"$D/env" <<ENV
export PULSE_SERVER=unix:$D/pulse/native
export PULSE_RUNTIME_PATH=$D/pulse/run PULSE_STATE_PATH=$D/pulse/state
ENV
}

start_pipewire() {
    mkdir -m 700 "$D/run"
    mkdir -p "$D/home" "$D/state" "$D/config/wireplumber/main.lua.d" \
        "$D/config/wireplumber/bluetooth.lua.d"
    # The private session manager must leave the machine's sound cards, cameras
    # and Bluetooth devices to the user's own sound server.
    # Nor does it restore one test program's stream volume or sink for the next:
    # every stream starts at full volume on the null sink, as with PulseAudio.
    cat >"$D/config/wireplumber/main.lua.d/90-test.lua" <<'LUA'
alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
stream_defaults.properties["restore-props"] = false
stream_defaults.properties["restore-target"] = false
LUA
    echo 'bluez_monitor.enabled = false' >"$D/config/wireplumber/bluetooth.lua.d/90-test.lua"
    local bus
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    head -n1 <<<"$bus" >"$D/bus.address"
    sed -n 2p <<<"$bus" >"$D/bus.pid"

    pw_spawn pipewire pipewire
    wait_for test -S "$D/run/pipewire-0"
    pw_spawn wireplumber wireplumber
    # The pulse server keeps its socket in the runtime folder's "pulse".
    ln -sfn "$D/run/pulse" "$D/pulse"
    start_pulse
    # A lingering node outlives the client that made it and a restart of the
    # pulse server.
    env "${pw_env[@]}" pw-cli create-node adapter '{ factory.name=support.null-audio-sink
        node.name=testsink media.class=Audio/Sink object.linger=true
        audio.position=[FL FR] audio.rate=48000 }' >/dev/null
    wait_for sh -c "PULSE_SERVER=unix:$D/pulse/native pactl list short sinks | grep -q testsink"
    PULSE_SERVER=unix:$D/pulse/native pactl set-default-sink testsink
    PULSE_SERVER=unix:$D/pulse/native pactl set-default-source testsink.monitor
    wait_for sh -c "PULSE_SERVER=unix:$D/pulse/native pactl info | grep -q 'Default Sink: testsink'"
    echo "export PULSE_SERVER=unix:$D/pulse/native" >"$D/env"
}

case ${1:-} in
start)
    mkdir -p "$D"
    echo "$kind" >"$D/kind"
    case $kind in
    pulseaudio) start_pulseaudio ;;
    pipewire) start_pipewire ;;
    *)
        echo "test-sound.sh: unknown sound server '$kind' (pulseaudio or pipewire)" >&2
        exit 2
        ;;
    esac
    ;;
stop)
    stop_pulse
    if [ "$kind" = pipewire ]; then
        stop_pid_file "$D/wireplumber.pid"
        stop_pid_file "$D/pipewire.pid"
        stop_pid_file "$D/bus.pid"
    fi
    ;;
stop-pulse) stop_pulse ;;
start-pulse) start_pulse ;;
restart-pulse)
    stop_pulse
    start_pulse
    ;;
kill-pulse) kill_pulse ;;
pulse-pid) pulse_pid ;;
*)
    sed -n '2,15s/^# \{0,1\}//p' "$0" >&2
    exit 2
    ;;
esac
