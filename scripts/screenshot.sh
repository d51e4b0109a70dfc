#!/usr/bin/env bash
# Takes the picture of the main window that the software centres show: the
# player in a private desktop (scripts/test-env.sh: Xvfb, a session bus, a
# sound server, a home of its own) with a station list of a few folders,
# playing a tone station from a local Icecast server, so that the track text
# and the spectrum show.
#   scripts/screenshot.sh [BUILD_DIR [OUTPUT.png]]
# Defaults: build/ and resources/screenshots/main.png.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=${2:-$top/resources/screenshots/main.png}
[[ $out == /* ]] || out=$PWD/$out

if [ -z "${WAVORIA_TEST_SOUND:-}" ]; then
    exec "$top/scripts/test-env.sh" "$0" "$build" "$out"
fi
fail() {
    echo "screenshot.sh: $*" >&2
    exit 1
}
for tool in icecast2 ffmpeg curl xdotool import playerctl python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done
[ -x "$build/wavoria" ] || fail "no program $build/wavoria; build it first"

T=$(mktemp -d)
chmod 755 "$T"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$T"
}
trap cleanup EXIT

# wait_for SECONDS COMMAND...: runs the command every 0.1 s until it succeeds.
wait_for() {
    local tries=$(($1 * 10))
    shift
    for ((i = 0; i < tries; ++i)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Icecast on a free loopback port, with a source of pink noise: the spectrum
# shows every band.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir "$T/icecast"
changeowner=
if [ "$(id -u)" -eq 0 ]; then
    chown icecast2:icecast "$T/icecast"
    changeowner="<changeowner><user>icecast2</user><group>icecast</group></changeowner>"
fi
cat >"$T/icecast.xml" <<XML
<icecast>
  <hostname>127.0.0.1</hostname>
  <limits><clients>5</clients><sources>2</sources><burst-on-connect>1</burst-on-connect><burst-size>65535</burst-size></limits>
  <authentication><source-password>source</source-password><admin-user>admin</admin-user><admin-password>admin</admin-password></authentication>
  <listen-socket><port>$port</port><bind-address>127.0.0.1</bind-address></listen-socket>
  <mount type="normal"><mount-name>/live.mp3</mount-name><charset>UTF-8</charset>
    <mp3-metadata-interval>4000</mp3-metadata-interval>
    <http-headers><header name="icy-br" value="128"/></http-headers></mount>
  <paths><basedir>/usr/share/icecast2</basedir><logdir>$T/icecast</logdir><webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot></paths>
  <logging><errorlog>error.log</errorlog><loglevel>2</loglevel></logging>
  <security><chroot>0</chroot>$changeowner</security>
</icecast>
XML
icecast2 -c "$T/icecast.xml" >"$T/icecast.log" 2>&1 &
pids+=($!)
wait_for 10 curl -sf "http://127.0.0.1:$port/status-json.xsl" || fail "Icecast did not start"
ffmpeg -nostdin -loglevel error -re -f lavfi -i "anoisesrc=color=pink:amplitude=0.7:sample_rate=44100" \
    -ac 2 -c:a libmp3lame -b:a 128k -content_type audio/mpeg -ice_name "Evening Jazz" \
    -f mp3 "icecast://source:source@127.0.0.1:$port/live.mp3" >"$T/ffmpeg.log" 2>&1 &
pids+=($!)
stream=http://127.0.0.1:$port/live.mp3
wait_for 10 sh -c "curl -s --max-time 1 -o /dev/null -w '%{http_code}' '$stream' | grep -qx 200" ||
    fail "the Icecast mount did not answer"
curl -sf -u admin:admin -G "http://127.0.0.1:$port/admin/metadata" --data-urlencode mount=/live.mp3 \
    --data-urlencode mode=updinfo --data-urlencode "song=The Quiet Quartet - Blue Evening" >/dev/null ||
    fail "Icecast did not take the title"

# A private application folder: the program beside its station list and
# configuration (online services off).
app=$T/app
mkdir "$app"
cp "$build/wavoria" "$app/"
printf '[General]\nservicehost=\ndirectoryhost=\n' >"$app/wavoria.cfg"
nowhere=http://stations.example.invalid
{
    printf 'Jazz\n'
    printf ' Evening Jazz\t\t%s\t\n' "$stream"
    printf ' Late Night Standards\t\t%s/standards.mp3\t\n' "$nowhere"
    printf ' Swing Street\t\t%s/swing.mp3\t\n' "$nowhere"
    printf 'Classical\n'
    printf ' Piano Hour\t\t%s/piano.mp3\t\n' "$nowhere"
    printf ' Baroque Radio\t\t%s/baroque.mp3\t\n' "$nowhere"
    printf 'News\n'
    printf ' World Report\t\t%s/world.mp3\t\n' "$nowhere"
    printf 'Rock\n'
    printf ' Open Road FM\t\t%s/road.mp3\t\n' "$nowhere"
} >"$app/radiolist.txt"

(cd "$app" && exec ./wavoria) >"$T/player.log" 2>&1 &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Wavoria') ||
    { tail -20 "$T/player.log" >&2; fail "the window did not show"; }
window=$(head -n1 <<<"$window")
# The tree sorts by name, a row is 21 pixels high: open the second folder
# (Jazz) by its arrow and double-click its first station.
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 24 207 click 1
# Apart in time and place, so that no two clicks make one double click.
sleep 0.5
xdotool mousemove --window "$window" 120 228 click --repeat 2 --delay 100 1
wait_for 30 sh -c '[ "$(playerctl -p wavoria status)" = Playing ]' ||
    { tail -40 "$T/player.log" >&2; playerctl -p wavoria status >&2; fail "the station did not play"; }
wait_for 20 sh -c 'playerctl -p wavoria metadata title | grep -qx "Blue Evening"' ||
    { tail -20 "$T/player.log" >&2; fail "the track title did not show"; }
# The spectrum's bars rise and fall over a moment.
sleep 3
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "$out"
