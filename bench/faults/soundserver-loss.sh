#!/usr/bin/env bash
# The whole player plays while its sound server dies (SIGKILL): ROUNDS times the
# server is started again after a second, then once only after AWAY seconds,
# during which the player's CPU use is sampled (it must not spin). Prints the
# time from each server start to sound, the CPU share while the server was
# away, the lost/back states the player traced, and how it ended.
#   scripts/test-env.sh bench/faults/soundserver-loss.sh [BUILD_DIR] [ROUNDS] [AWAY]
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
ROUNDS=${2:-5}
AWAY=${3:-30}
. "$(dirname "$0")/common.sh"
: "${WAVORIA_TEST_SOUND:?run inside scripts/test-env.sh}"

start_icecast
mkdir "$T/app"
station_list "$ICECAST_URL" >"$T/app/radiolist.txt"
start_player "$T/app"
play_first_station
[ "$(wait_sound 30)" != none ] || { echo "the player never played" >&2; exit 1; }
sample_windows "$T/windows" &
BENCH_PIDS+=($!)

# outage SECONDS: kills the sound server and starts it again after SECONDS;
# sets BACK_MS to the milliseconds from that start to sound and AWAY_CPU to the
# player's CPU share (percent of one core) while the server was away.
outage() {
    "$WAVORIA_TEST_SOUND" kill-pulse
    local ticks wall
    ticks=$(cpu_ticks "$PLAYER_PID")
    wall=$(now_ms)
    sleep "$1"
    AWAY_CPU=$(awk -v t="$(($(cpu_ticks "$PLAYER_PID") - ticks))" -v hz="$(getconf CLK_TCK)" \
        -v ms="$(($(now_ms) - wall))" 'BEGIN {printf "%.1f", 100 * t / hz / (ms / 1000)}')
    local start
    start=$(now_ms)
    "$WAVORIA_TEST_SOUND" start-pulse
    BACK_MS=$(wait_sound 30 "$start")
    echo "$BACK_MS" >>"$T/times"
}

: >"$T/times"
for round in $(seq "$ROUNDS"); do
    outage 1
    printf 'restart %d after 1 s: sound %s ms after the server started, player CPU %s%% meanwhile\n' \
        "$round" "$BACK_MS" "$AWAY_CPU"
done
outage "$AWAY"
printf 'server away %d s: player CPU %s%% of one core meanwhile; sound %s ms after it started\n' \
    "$AWAY" "$AWAY_CPU" "$BACK_MS"

alive=yes
kill -0 "$PLAYER_PID" 2>/dev/null || alive=no
echo "sound came back: $(grep -vc none "$T/times")/$((ROUNDS + 1)), $(median_max <"$T/times")"
echo "traced: sound output lost $(grep -c 'Sound output lost' "$T/app/player.log" || true)," \
    "back $(grep -c 'Sound output back' "$T/app/player.log" || true)"
echo "most visible windows at once: $(sort -n "$T/windows" | tail -1) (the main window is one)"
echo "alive: $alive"
quit_player
echo "player's exit code after Quit: $PLAYER_EXIT"
