#!/usr/bin/env bash
# Sets everything up, then starts the player. Never installs, replaces or
# starts a sound server where one answers or where PipeWire's is installed.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"

if pactl info >/dev/null 2>&1; then
    : # the desktop's own sound server answers
elif dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q "install ok installed"; then
    echo "PipeWire's PulseAudio server does not answer; start it with:" \
        "systemctl --user start pipewire pipewire-pulse wireplumber"
elif command -v pulseaudio >/dev/null; then
    # A machine with PulseAudio installed but not running (no desktop session).
    echo "No sound server answers; starting a PulseAudio user daemon"
    pulseaudio --start --exit-idle-time=-1 --log-target=syslog 2>/dev/null ||
        pulseaudio --daemonize=yes --exit-idle-time=-1 --log-target=syslog 2>/dev/null || true
else
    echo "No sound server answers and none is installed: install pipewire-pulse" \
        "(or pulseaudio) for sound"
fi
exec "${WAVORIA_BUILD_DIR:-$top/build}/wavoria" "$@"
