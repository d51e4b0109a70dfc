#!/usr/bin/env bash
# The whole player plays with a full disk under it: its application folder is a
# small tmpfs filled to the last byte, its recording folder a tmpfs of REC_KB,
# both in a private mount namespace (unshare -rm, no root needed). A new folder
# cannot be saved; a recording fills its disk within seconds. Prints what
# the player traced and showed, whether the old list stayed whole and whether
# the sound went on.
#   scripts/test-env.sh bench/faults/full-disk.sh [BUILD_DIR] [REC_KB]
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
REC_KB=${2:-96}
. "$(dirname "$0")/common.sh"
command -v unshare >/dev/null || { echo "missing: unshare" >&2; exit 1; }

start_icecast
mkdir "$T/app" "$T/rec" "$T/seed"
station_list "$ICECAST_URL" >"$T/seed/radiolist.txt"
printf '[General]\nrecpath=%s\n' "$T/rec" >"$T/seed/wavoria.cfg"
ln -s "$PLAYER" "$T/seed/wavoria"
# Inside the namespace: the application folder becomes a full tmpfs holding the
# seed, the recording folder an empty one; then the player starts from there.
in_full_disk() {
    exec unshare -rm sh -c 'mount -t tmpfs -o size=256k tmpfs "$1" && cp -a "$2"/. "$1" &&
        { dd if=/dev/zero of="$1/filler" bs=1k 2>/dev/null; true; } &&
        mount -t tmpfs -o size="$3"k tmpfs "$4" && exec "$5"' sh \
        "$T/app" "$T/seed" "$REC_KB" "$T/rec" "$@"
}
start_player "$T/app" in_full_disk
# The player's view of its folders.
inside=/proc/$PLAYER_PID/root
LOG=$T/app/player.log
echo "application folder: $(stat -f -c "%a blocks of %S bytes free" "$inside$T/app")"

play_first_station
echo "sound after the pick: $(wait_sound 30) ms"

sleep 1 # the progress dialog closes as the sound begins
player_keys plus # a new folder
sleep 2
echo "save: traced \"$(grep -o 'Unable to \(open\|write\) .*radiolist.*' "$LOG" | head -1)\""
echo "save: windows shown $(player_windows) (the notice sits in the station tree)"
cmp -s "$inside$T/app/radiolist.txt" "$T/seed/radiolist.txt" && list=whole || list=CHANGED
echo "save: old list $list; sound goes on: $(wait_sound 5) ms"

# The Rec button, where the window's fixed layout puts it.
xdotool mousemove --window "$WINDOW" 442 390 click 1
sleep $((REC_KB / 16 + 6))
echo "recording: files $(ls -s "$inside$T/rec" | tr '\n' ' ')"
echo "recording: traced \"$(grep -o 'Unable to write the recording.*\|Couldn.t .*\|Recording to .* failed.*' "$LOG" |
    sort -u | tr '\n' '|')\""
echo "recording: windows shown $(player_windows): $(player_window_list | tr '\n' '|')"
echo "recording: sound goes on: $(wait_sound 5) ms"
echo "history: $(grep -c 'Adding to history' "$LOG") entries traced;" \
    "failures traced $(grep -c 'Unable to write history\|Unable to open history' "$LOG" || true)"
alive=yes
kill -0 "$PLAYER_PID" 2>/dev/null || alive=no
echo "alive: $alive"
cp "$LOG" /tmp/faults-fd.log; quit_player
echo "player's exit code after Quit: $PLAYER_EXIT"
