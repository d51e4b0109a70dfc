#!/usr/bin/env bash
# Installs the Debian packages the player needs (only those missing), then
# configures and builds into ./build. Safe to run again.
#   scripts/setup.sh           what building and running need
#   scripts/setup.sh --tests   also what the tests need, with the private sound
#                              server of scripts/test-env.sh: PipeWire's on a
#                              machine that has pipewire-pulse and no PulseAudio
#                              daemon, else PulseAudio's (WAVORIA_SOUND_SERVER=
#                              pulseaudio|pipewire decides instead; a list such
#                              as "pulseaudio pipewire" installs both and runs
#                              the audio and playback tests under each)
# Environment: WAVORIA_BUILD_DIR (build folder), WAVORIA_CMAKE_ARGS (configure
# arguments), WAVORIA_BUILD_TARGETS (build only these targets, e.g. tests-audio).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${WAVORIA_BUILD_DIR:-$top/build}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

lists=("$top/scripts/debian-packages.txt")
cmake_args=()
if [ "${1:-}" = --tests ]; then
    sound=${WAVORIA_SOUND_SERVER:-}
    if [ -z "$sound" ]; then
        sound=pulseaudio
        if installed pipewire-pulse && ! installed pulseaudio; then
            sound=pipewire
        fi
    fi
    lists+=("$top/scripts/debian-packages-test.txt")
    for kind in $sound; do
        lists+=("$top/scripts/debian-packages-test-$kind.txt")
    done
    cmake_args+=("-DWAVORIA_TEST_SOUND_SERVERS=${sound// /;}")
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

mapfile -t packages < <(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "${lists[@]}")
# One question to dpkg for all of them.
mapfile -t missing < <(
    dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
        awk '$NF == "installed" { print $1 }' | sort -u | comm -13 - <(printf '%s\n' "${packages[@]}" | sort -u)
)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# shellcheck disable=SC2086 # the extra arguments are meant to split
cmake -S "$top" -B "$build" "${cmake_args[@]}" ${WAVORIA_CMAKE_ARGS:-}
# shellcheck disable=SC2206 # a list of target names
targets=()
[ -z "${WAVORIA_BUILD_TARGETS:-}" ] || targets=(--target ${WAVORIA_BUILD_TARGETS})
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
