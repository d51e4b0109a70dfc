#!/usr/bin/env bash
# The whole player plays an Icecast stream while the server is killed (SIGKILL)
# and started again ROUNDS times, OUTAGE seconds each time after the sound has
# stopped. Prints how often playback came back by itself, the time from each
# restart to sound (median, max), the most windows the player showed at once
# (no dialog storm) and how the player ended.
#   scripts/test-env.sh bench/faults/icecast-restarts.sh [BUILD_DIR] [ROUNDS] [OUTAGE]
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
ROUNDS=${2:-20}
OUTAGE=${3:-3}
. "$(dirname "$0")/common.sh"

start_icecast
mkdir "$T/app"
station_list "$ICECAST_URL" >"$T/app/radiolist.txt"
start_player "$T/app"
play_first_station
first=$(wait_sound 30)
echo "first sound after the pick: $first ms"
[ "$first" != none ] || { echo "the player never played" >&2; exit 1; }
sample_windows "$T/windows" &
BENCH_PIDS+=($!)

resumed=0
: >"$T/times"
for round in $(seq "$ROUNDS"); do
    kill -9 "$ICECAST_PID" "$ICECAST_SOURCE_PID" 2>/dev/null || true
    wait "$ICECAST_PID" "$ICECAST_SOURCE_PID" 2>/dev/null || true
    drained=$(wait_silence 60)
    sleep "$OUTAGE"
    start=$(now_ms)
    serve_icecast
    took=$(wait_sound 60 "$start")
    alive=yes
    kill -0 "$PLAYER_PID" 2>/dev/null || alive=no
    printf 'round %2d: silent %s ms after the kill, sound %s ms after the restart, windows %s, alive %s\n' \
        "$round" "$drained" "$took" "$(player_windows)" "$alive"
    echo "$took" >>"$T/times"
    [ "$took" != none ] && resumed=$((resumed + 1))
    [ "$alive" = yes ] || break
done

echo "resumed by itself: $resumed/$ROUNDS"
echo "time to sound after a restart: $(median_max <"$T/times")"
echo "most visible windows at once: $(sort -n "$T/windows" | tail -1) (the main window is one)"
echo "stream opens: $(grep -c 'Creating stream' "$T/app/player.log" || true), failed: $(grep -c "Can't open the url stream" "$T/app/player.log" || true)"
quit_player
echo "player's exit code after Quit: $PLAYER_EXIT"
