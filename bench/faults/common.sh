# Sourced by the fault scripts: a scratch folder, the whole player started as
# the real binary from an application folder of its own, its first station
# played through the keyboard, sound and silence at the null sink's monitor,
# and the player's windows and CPU time. Run inside scripts/test-env.sh.
# Needs BUILD (the build folder); sets T, PLAYER and FAULTS (this folder).

FAULTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PLAYER=$BUILD/wavoria
[ -x "$PLAYER" ] || { echo "build $PLAYER first" >&2; exit 1; }
for tool in icecast2 ffmpeg curl xdotool xwininfo parec pacat python3 dbus-send; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
T=$(mktemp -d /tmp/wavoria-faults.XXXXXX)
# A copy of its own: one copy of the player runs per binary, so a player started
# elsewhere from the build folder (a test, another script) would take our start
# for a second copy and swallow it.
cp "$PLAYER" "$T/wavoria"
PLAYER=$T/wavoria
BENCH_PIDS=()
PLAYER_PID=
# shellcheck source=../audio/icecast.sh
. "$FAULTS/../audio/icecast.sh"

faults_cleanup() {
    [ -n "$PLAYER_PID" ] && kill -9 "$PLAYER_PID" 2>/dev/null || true
    stop_bench_pids
    rm -rf "$T"
}
trap faults_cleanup EXIT

now_ms() { local t=${EPOCHREALTIME//[.,]/}; echo "${t:0:-3}"; }

# A station list with one folder "Bench" and one station on URL $1.
station_list() { printf 'Bench\n Bench FM\t\t%s\t\n' "$1"; }

# start_player APP_DIR [LAUNCHER...]: the player from APP_DIR (its application
# folder: a link to the binary is put there), its log in APP_DIR/player.log;
# waits for its window. LAUNCHER runs it (e.g. in another mount namespace).
# Sets PLAYER_PID and WINDOW.
start_player() {
    local app=$1
    shift
    ln -sf "$PLAYER" "$app/wavoria"
    "$@" "$app/wavoria" >"$app/player.log" 2>&1 &
    PLAYER_PID=$!
    WINDOW=
    for _ in $(seq 300); do
        WINDOW=$(xdotool search --onlyvisible --pid "$PLAYER_PID" --name '^Wavoria v' 2>/dev/null |
            head -1) && [ -n "$WINDOW" ] && return 0
        kill -0 "$PLAYER_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "the player showed no window; the end of its log:" >&2
    tail -n 15 "$app/player.log" >&2
    return 1
}

# Keys to the player's window, as a user types them: press and release both
# through the X server. (With --window, xdotool sends a key's release as a
# synthetic event once another window has the focus, e.g. the dialog that Return
# opened; the server then holds the key down and repeats it into every window
# that gets the focus, and a message box closes as it opens.)
player_keys() {
    xdotool windowfocus --sync "$WINDOW"
    xdotool key --delay 300 "$@"
    "$FAULTS/heldkeys.py" >"$T/held" ||
        { echo "keys left held down: $(tr '\n' ' ' <"$T/held")" >&2; return 1; }
}

# Plays the first station of the list: open the folder, pick its station.
play_first_station() { player_keys Down Right Right Down Return; }

# wait_sound|wait_silence TIMEOUT [SINCE_MS]: milliseconds until the monitor
# carried sound (silence), counted from SINCE_MS or from now; "none" on timeout.
wait_sound() { "$FAULTS/soundwatch.py" sound "$@" || true; }
wait_silence() { "$FAULTS/soundwatch.py" silence "$@" || true; }

# The player's visible top-level windows (its main window is one; the root
# window, which the search also names, is not counted).
player_windows() {
    local root
    root=$(printf '%d' "$(xwininfo -root | awk '/Window id:/ {print $4}')")
    xdotool search --onlyvisible --pid "$PLAYER_PID" '' 2>/dev/null | grep -cvx "$root" || true
}

# The player's visible windows with a title, one a line: size and position, title.
player_window_list() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$PLAYER_PID" --name '.' 2>/dev/null); do
        echo "$(xwininfo -id "$id" | awk '/-geometry/ {print $2}') $(xdotool getwindowname "$id")"
    done
}

# The player's CPU time in clock ticks (user + system).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Samples the player's window count every half second into FILE until killed.
sample_windows() {
    while kill -0 "$PLAYER_PID" 2>/dev/null; do
        player_windows >>"$1"
        sleep 0.5
    done
}

# median and max of the numbers on standard input ("none" lines are skipped).
median_max() {
    grep -v none | sort -n | awk '{v[NR] = $1} END {
        if (NR == 0) { print "n/a"; exit }
        printf "median %d ms, max %d ms", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR]
    }'
}

# Ends the player through its desktop controls' Quit (as the tray's Quit does);
# sets PLAYER_EXIT to its exit code, or "killed" when it did not end within 10 s.
quit_player() {
    local code=0
    PLAYER_EXIT=
    dbus-send --session --type=method_call --dest=org.mpris.MediaPlayer2.wavoria \
        /org/mpris/MediaPlayer2 org.mpris.MediaPlayer2.Quit 2>/dev/null || kill "$PLAYER_PID"
    for _ in $(seq 100); do kill -0 "$PLAYER_PID" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$PLAYER_PID" 2>/dev/null; then
        kill -9 "$PLAYER_PID"
        PLAYER_EXIT=killed
    fi
    wait "$PLAYER_PID" 2>/dev/null || code=$?
    PLAYER_EXIT=${PLAYER_EXIT:-$code}
    PLAYER_PID=
}
