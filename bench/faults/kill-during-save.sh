#!/usr/bin/env bash
# SIGKILL of the whole player while it saves its station list, KILLS times at
# random moments. The list holds STATIONS stations so that a save takes long
# enough to be hit; each save is the user's "+" (a new folder) in the window.
# Prints how often radiolist.txt was afterwards the old list, the new list, or
# neither (broken), and how many kills fell inside the save (after its start was
# traced, before the new list was in place).
#   scripts/test-env.sh bench/faults/kill-during-save.sh [BUILD_DIR] [KILLS] [STATIONS]
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
KILLS=${2:-100}
STATIONS=${3:-50000}
. "$(dirname "$0")/common.sh"

mkdir "$T/app"
LIST=$T/app/radiolist.txt
awk -v n="$STATIONS" 'BEGIN {
    for (i = 0; i < n; i++) {
        if (i % 100 == 0) printf "Folder %d\n", i / 100
        printf " Station %d\thttp://127.0.0.1:9/list/%d.pls\thttp://127.0.0.1:9/stream/%d\t\n", i, i, i
    }
}' >"$T/old.txt"

# start_and_add_folder: a fresh player on the old list, then "+"; sets PRESSED.
start_and_add_folder() {
    cp "$T/old.txt" "$LIST"
    start_player "$T/app" || return 1
    xdotool windowfocus --sync "$WINDOW"
    PRESSED=$(now_ms)
    # In the background: the kill may come before xdotool has returned.
    xdotool key plus &
    KEYS_PID=$!
}

# Milliseconds of the day (local time, as the player's trace lines show it) of
# a time "HH:MM:SS.mmm" on standard input.
day_ms() { awk '{split($1, t, ":"); printf "%d", (t[1] * 60 + t[2]) * 60000 + t[3] * 1000}'; }

# Without a kill: the new list, and when the save began (its trace) and renamed
# the written list into place, in milliseconds after the key. Measured twice,
# the second time with warm caches as during the kills. The watcher takes the
# old list's inode; copying over it again keeps that inode.
measure_save() {
    cp "$T/old.txt" "$LIST"
    python3 - "$LIST" >"$T/renamed" <<'PY' &
import os, sys, time
inode, start = os.stat(sys.argv[1]).st_ino, time.time()
while time.time() - start < 30:
    try:
        if os.stat(sys.argv[1]).st_ino != inode:
            print(int(time.time() * 1000))
            break
    except FileNotFoundError:
        pass
    time.sleep(0.0005)
PY
    local watcher=$!
    sleep 0.5
    start_and_add_folder
    wait "$watcher" "$KEYS_PID" || true
    local renamed
    renamed=$(cat "$T/renamed")
    [ -n "$renamed" ] || { echo "the key press saved nothing" >&2; exit 1; }
    FROM=$(($(grep -m1 'Saving model to disk' "$T/app/player.log" | day_ms) -
        $(date -d "@${PRESSED:0:-3}.${PRESSED: -3}" +%T.%3N | day_ms)))
    TO=$((renamed - PRESSED))
    sleep 1
    cp "$LIST" "$T/new.txt"
    quit_player
}
measure_save
measure_save
echo "list: $STATIONS stations, $(wc -c <"$T/old.txt") bytes;" \
    "the save ran from $FROM ms to $TO ms after the key"
# Kills spread over the save and a fifth of its length on either side.
MARGIN=$(((TO - FROM) / 5 + 1))
FIRST=$((FROM > MARGIN ? FROM - MARGIN : 0)) SPAN=$((TO + MARGIN - FIRST))

exec {never}<> <(:) # a pipe we also hold open for writing: never an end of file
old=0 new=0 broken=0 inside=0 nostart=0
for _ in $(seq "$KILLS"); do
    # A start that shows no window (its log says why) leaves the list alone.
    if ! start_and_add_folder; then
        nostart=$((nostart + 1))
        [ "$nostart" -lt 3 ] || exit 1
        continue
    fi
    # The kill's moment counts from the key, not from when xdotool returned;
    # builtins only (read -t on a pipe that never speaks sleeps without a fork).
    wait_ms=$((FIRST + RANDOM % SPAN - ($(now_ms) - PRESSED)))
    [ "$wait_ms" -le 0 ] || read -r -t "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))" -u "$never" || true
    kill -9 "$PLAYER_PID"
    echo $(($(now_ms) - PRESSED)) >>"$T/killed"
    wait "$PLAYER_PID" 2>/dev/null || true
    wait "$KEYS_PID" || true
    PLAYER_PID=
    if cmp -s "$LIST" "$T/old.txt"; then
        old=$((old + 1))
        # The save had begun: the kill fell inside the write.
        grep -q 'Saving model to disk' "$T/app/player.log" && inside=$((inside + 1))
    elif cmp -s "$LIST" "$T/new.txt"; then
        new=$((new + 1))
    else
        broken=$((broken + 1))
        cp "$LIST" "$T/broken.$broken"
    fi
done
echo "kills: $KILLS aimed at $FIRST..$((FIRST + SPAN)) ms after the key, fell at" \
    "$(sort -n "$T/killed" | awk '{v[NR] = $1} END {printf "%d..%d ms (median %d)", v[1], v[NR], v[int((NR + 1) / 2)]}')"
echo "radiolist.txt afterwards: old list $old, new list $new, broken $broken"
echo "starts without a window (not counted): $nostart"
echo "kills inside the save (traced its start, list still the old one): $inside"
echo "files left in the application folder: $(ls "$T/app" | tr '\n' ' ')"
