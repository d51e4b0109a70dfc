#!/usr/bin/env bash
# What the sound server spends on a player: the same Icecast MP3 stream
# (440 Hz, 128 kbit/s) played for SECONDS by wavoria-play and by mpv, one
# after the other, while the CPU time of the private sound server (the
# PipeWire stack's pipewire and pipewire-pulse, or the PulseAudio daemon) is
# counted; prints the server's, the player's and both together, and the
# ratios to mpv. Takes about 2 x SECONDS:
#   WAVORIA_SOUND_SERVER=pipewire scripts/test-env.sh bench/audio/bench-soundserver.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
SECS=${2:-60}
PLAY=$BUILD/tools/wavoria-play
[ -x "$PLAY" ] || PLAY=$BUILD/wavoria-play
for tool in icecast2 ffmpeg mpv curl; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -x "$PLAY" ] || { echo "build wavoria-play first" >&2; exit 1; }
: "${WAVORIA_TEST_SOUND:?run under scripts/test-env.sh}"

T=$(mktemp -d /tmp/wavoria-bench.XXXXXX)
BENCH_PIDS=()
cleanup() {
    stop_bench_pids
    rm -rf "$T"
}
trap cleanup EXIT
. "$(dirname "$0")/icecast.sh"
start_icecast
URL=$ICECAST_URL
HZ=$(getconf CLK_TCK)

# The sound server's processes: the pulse server, and PipeWire's core if it runs.
server_pids=("$("$WAVORIA_TEST_SOUND" pulse-pid)")
[ -f "$WAVORIA_TEST_SOUND_DIR/pipewire.pid" ] && server_pids+=("$(cat "$WAVORIA_TEST_SOUND_DIR/pipewire.pid")")
server_ticks() {
    local total=0 pid
    for pid in "${server_pids[@]}"; do
        total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat")))
    done
    echo "$total"
}
seconds() { awk -v t="$1" -v hz="$HZ" 'BEGIN {printf "%.2f", t / hz}'; }

run() { # name cmd...: prints "name server-seconds player-seconds"
    local name=$1 before after pid player
    shift
    sleep 2 # the server settles after the last player
    before=$(server_ticks)
    "$@" >/dev/null 2>&1 &
    pid=$!
    sleep "$SECS"
    player=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)
    after=$(server_ticks)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$name $(seconds $((after - before))) $(seconds "$player")"
}

ours=$(run wavoria-play "$PLAY" "$URL" "$((SECS + 5))")
theirs=$(run mpv mpv --no-config --no-video --ao=pulse --really-quiet "$URL")

printf '%-14s %16s %16s %10s\n' player "server CPU s" "player CPU s" together
for line in "$ours" "$theirs"; do
    set -- $line
    printf '%-14s %16s %16s %10.2f\n' "$1" "$2" "$3" "$(awk -v a="$2" -v b="$3" 'BEGIN {print a + b}')"
done
set -- $ours; os=$2; op=$3
set -- $theirs; ms=$2; mp=$3
awk -v os="$os" -v op="$op" -v ms="$ms" -v mp="$mp" 'BEGIN {
    printf "ratio wavoria-play/mpv over %s s: server %.2f, player %.2f, together %.2f\n", '"$SECS"',
        (ms > 0 ? os / ms : 0), (mp > 0 ? op / mp : 0), (ms + mp > 0 ? (os + op) / (ms + mp) : 0)
}'
