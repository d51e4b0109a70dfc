#!/usr/bin/env bash
# Plays the same Icecast MP3 stream (a 440 Hz tone, 128 kbit/s) for SECONDS
# with wavoria-play and with mpv to the same PulseAudio sink, one after the
# other in one run, and prints CPU seconds, peak RSS, time to first audio and
# the ratios. Needs a sound server with the null sink "testsink":
#   scripts/test-env.sh bench/audio/bench-play.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
SECS=${2:-60}
PLAY=$BUILD/bench/audio/wavoria-play
FIRST=$BUILD/bench/audio/firstsound
for tool in icecast2 ffmpeg mpv curl /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -x "$PLAY" ] && [ -x "$FIRST" ] || { echo "build wavoria-play and firstsound first" >&2; exit 1; }

T=$(mktemp -d /tmp/wavoria-bench.XXXXXX)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$T"
}
trap cleanup EXIT

# A free loopback port
port=
for _ in $(seq 50); do
    p=$(shuf -i 20000-60000 -n 1)
    if ! (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null; then port=$p; break; fi
done
[ -n "$port" ] || { echo "no free port" >&2; exit 1; }

mkdir -p "$T/log"
if [ "$(id -u)" = 0 ]; then
    chown icecast2:icecast "$T/log" 2>/dev/null || chmod 777 "$T/log"
    owner="<security><chroot>0</chroot><changeowner><user>icecast2</user><group>icecast</group></changeowner></security>"
else
    owner="<security><chroot>0</chroot></security>"
fi
chmod 755 "$T"
cat >"$T/icecast.xml" <<XML
<icecast>
  <hostname>127.0.0.1</hostname>
  <limits><clients>20</clients><sources>4</sources><burst-on-connect>1</burst-on-connect><burst-size>65535</burst-size></limits>
  <authentication><source-password>SRC</source-password><admin-user>admin</admin-user><admin-password>ADM</admin-password></authentication>
  <listen-socket><port>$port</port><bind-address>127.0.0.1</bind-address></listen-socket>
  <mount type="normal"><mount-name>/live.mp3</mount-name><charset>UTF-8</charset>
    <mp3-metadata-interval>16000</mp3-metadata-interval>
    <http-headers><header name="icy-br" value="128"/></http-headers></mount>
  <paths><basedir>/usr/share/icecast2</basedir><logdir>$T/log</logdir><webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot></paths>
  <logging><errorlog>error.log</errorlog><loglevel>2</loglevel></logging>
  $owner
</icecast>
XML
icecast2 -c "$T/icecast.xml" >"$T/icecast.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null && break; sleep 0.1; done

ffmpeg -nostdin -loglevel error -re -f lavfi -i sine=frequency=440:sample_rate=44100 -ac 2 \
    -c:a libmp3lame -b:a 128k -content_type audio/mpeg -ice_name "Test FM" -ice_genre Test \
    -f mp3 "icecast://source:SRC@127.0.0.1:$port/live.mp3" >"$T/ffmpeg.out" 2>&1 &
pids+=($!)
URL=http://127.0.0.1:$port/live.mp3
for _ in $(seq 100); do
    code=$(curl -s -o /dev/null -w '%{http_code}' --max-time 0.3 "$URL" || true)
    [ "$code" = 200 ] && break
    sleep 0.1
done
sleep ${BENCH_WARMUP:-5} # let Icecast fill its burst buffer, as a station that has been on air would

run() { # name cmd...
    local name=$1
    shift
    "$FIRST" -- /usr/bin/time -v -o "$T/$name.time" "$@" >"$T/$name.out" 2>"$T/$name.err" || true
    local cpu rss first
    cpu=$(awk -F': ' '/User time/ {u=$2} /System time/ {s=$2} END {printf "%.2f", u+s}' "$T/$name.time")
    rss=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2/1024}' "$T/$name.time")
    first=$(awk '/first-audio-ms/ {print $2}' "$T/$name.err")
    echo "$name $cpu $rss $first"
}

ours=$(run wavoria-play "$PLAY" "$URL" "$SECS")
grep -h "open" "$T/wavoria-play.err" | sed "s/^/wavoria-play: /" >&2 || true
theirs=$(run mpv mpv --no-config --no-video --ao=pulse --really-quiet --length="$SECS" "$URL")

printf '%-14s %12s %14s %20s\n' player "CPU seconds" "peak RSS (MB)" "first audio (ms)"
for line in "$ours" "$theirs"; do
    set -- $line
    printf '%-14s %12s %14s %20s\n' "$1" "$2" "$3" "$4"
done
set -- $ours; oc=$2; om=$3; of=$4
set -- $theirs; mc=$2; mm=$3; mf=$4
awk -v oc="$oc" -v mc="$mc" -v om="$om" -v mm="$mm" -v of="$of" -v mf="$mf" 'BEGIN {
    printf "ratio wavoria-play/mpv: CPU %.2f, peak RSS %.2f, first audio %s\n",
        (mc > 0 ? oc / mc : 0), (mm > 0 ? om / mm : 0),
        ((mf + 0) > 0 ? sprintf("%.2f", of / mf) : "n/a")
}'
