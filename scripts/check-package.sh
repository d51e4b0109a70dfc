#!/usr/bin/env bash
# Installs the package into a fresh minimal Debian 12 and checks it there, as root:
# apt-get pulls in what it needs and no sound server, the program and its menu
# entry start, and removing the package leaves none of its files.
#   scripts/check-package.sh build-package/wavoria_2.0.1_amd64.deb
# Environment: WAVORIA_CHROOT_TARBALL (a tarball of the fresh system: unpacked
# when it exists, else written after debootstrap for the next run),
# WAVORIA_DEBIAN_MIRROR (default http://deb.debian.org/debian), TMPDIR (where
# the system is made; it needs about 1 GB).
set -euo pipefail

fail() {
    echo "check-package.sh: FAILED: $*" >&2
    exit 1
}
step() {
    echo "=== check-package.sh: $*" >&2
}

[ $# -eq 1 ] || fail "usage: $0 PACKAGE.deb"
[ -f "$1" ] || fail "no package file $1"
[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot)"
for tool in debootstrap chroot dpkg-deb; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
mirror=${WAVORIA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
started=$SECONDS

work=$(mktemp -d)
root=$work/root
app_pid=
cleanup() {
    [ -z "$app_pid" ] || kill -KILL "$app_pid" 2>/dev/null || true
    for mount in "$root/dev" "$root/proc"; do
        ! mountpoint -q "$mount" || umount -l "$mount"
    done
    rm -rf "$work"
}
trap cleanup EXIT

# in_root COMMAND...: runs a command in the system as root, with a plain environment.
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"
}
# as_user COMMAND...: runs a command there as an ordinary user with a home of its
# own, without a display (Qt's offscreen platform), a session bus or a sound server.
user_run=(chroot --userspec=nobody:nogroup "$root" /usr/bin/env -i
    PATH=/usr/local/bin:/usr/bin:/bin HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/run
    QT_QPA_PLATFORM=offscreen)
as_user() {
    "${user_run[@]}" "$@"
}

mkdir -p "$root"
tarball=${WAVORIA_CHROOT_TARBALL:-}
if [ -n "$tarball" ] && [ -f "$tarball" ]; then
    step "unpacking the fresh system from $tarball"
    tar -xzf "$tarball" -C "$root"
else
    step "debootstrap --variant=minbase bookworm"
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
        { tail -20 "$work/debootstrap.log" >&2; fail "debootstrap did not finish"; }
    if [ -n "$tarball" ]; then
        tar -czf "$tarball.part" -C "$root" . && mv "$tarball.part" "$tarball"
    fi
fi

# A Debian 12 as installed: the release with its updates and security updates.
security=${mirror%/debian}/debian-security
[[ $mirror == */debian ]] || security=http://deb.debian.org/debian-security
cat >"$root/etc/apt/sources.list" <<LIST
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
LIST
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Packages start no services in here.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"

step "apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq >&2 || fail "apt-get update in the fresh system"
in_root apt-get install -y -q "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1 ||
    { tail -30 "$work/install.log" >&2; fail "apt-get install of the package"; }
echo "    $(grep -c '^Setting up ' "$work/install.log") packages set up" >&2
# shellcheck disable=SC2016 # dpkg-query's own fields
in_root dpkg-query -W -f='${Status}' "$package" | grep -q "install ok installed" ||
    fail "$package is not installed after apt-get install"

step "no sound server installed"
# shellcheck disable=SC2016 # dpkg-query's own fields
servers=$(in_root dpkg-query -W -f='${Package} ${Status}\n' 2>/dev/null |
    awk '$NF == "installed" { print $1 }' |
    grep -xE 'pulseaudio|pipewire|pipewire-bin|pipewire-pulse|pipewire-alsa|pipewire-jack|wireplumber|jackd2?' ||
    true)
[ -z "$servers" ] || fail "the package pulled in a sound server: ${servers//$'\n'/ }"

step "wavoria --version"
mkdir -m 700 "$root/tmp/home" "$root/tmp/run"
chown nobody:nogroup "$root/tmp/home" "$root/tmp/run"
out=$(as_user timeout 30 wavoria --version 2>"$work/version.err") ||
    { cat "$work/version.err" >&2; fail "wavoria --version ended with an error"; }
[ "$out" = "Wavoria $version" ] || fail "wavoria --version printed \"$out\", not \"Wavoria $version\""

step "the menu entry's Exec line"
desktop=$root/usr/share/applications/wavoria.desktop
[ -f "$desktop" ] || fail "no menu entry /usr/share/applications/wavoria.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -n1)
# The field codes (%f, %F, %u, ...) stand for the files the desktop hands over.
read -r -a command <<<"$(sed -E 's/(^| )%[fFuUdDnNickvm]//g' <<<"$exec_line")"
[ ${#command[@]} -gt 0 ] || fail "the menu entry has no Exec line"
program=$(as_user sh -c 'command -v "$1"' sh "${command[0]}") ||
    fail "the menu entry's program ${command[0]} is not on the PATH"
in_root dpkg -S "$program" >/dev/null 2>&1 || fail "the menu entry starts $program, which no package installed"
out=$(as_user timeout 30 "${command[@]}" --version 2>>"$work/version.err") ||
    fail "\"$exec_line\" with --version ended with an error"
[ "$out" = "Wavoria $version" ] || fail "\"$exec_line\" --version printed \"$out\""

step "starting $exec_line for real"
# The player's data folder, with a configuration that keeps it off the network.
data="$root/tmp/home/.local/share/Wavoria Project/Wavoria"
mkdir -p "$data"
printf '[General]\nservicehost=\ndirectoryhost=\n' >"$data/wavoria.cfg"
chown -R nobody:nogroup "$root/tmp/home"
# Started as a simple command (not through the function, which would run in a
# subshell of its own): $! is then the player itself, as chroot and env exec it.
"${user_run[@]}" "${command[@]}" >"$work/run.log" 2>&1 &
app_pid=$!
# It writes its station list as its window is made, and says where its files
# are once it takes the end signals: then it runs.
for ((i = 0; i < 300; ++i)); do
    [ -s "$data/radiolist.txt" ] && grep -q 'AppPath=' "$work/run.log" && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
[ -s "$data/radiolist.txt" ] || { tail -20 "$work/run.log" >&2; fail "the player did not start (no station list)"; }
grep -q 'AppPath=' "$work/run.log" || { tail -20 "$work/run.log" >&2; fail "the player did not come up"; }
kill -0 "$app_pid" 2>/dev/null || { tail -20 "$work/run.log" >&2; fail "the player ended by itself"; }
kill -TERM "$app_pid"
rc=0
for ((i = 0; i < 100; ++i)); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the player did not end within 10 s of SIGTERM"
wait "$app_pid" || rc=$?
app_pid=
# It ends as its Quit button ends it; anything else is a crash or an abort.
[ $rc -eq 0 ] || { tail -20 "$work/run.log" >&2; fail "the player ended with status $rc on SIGTERM"; }
echo "    ran $(wc -l <"$work/run.log") lines of trace, ended with status $rc on SIGTERM" >&2

step "apt-get remove $package"
mapfile -t files < <(in_root dpkg -L "$package")
in_root apt-get remove -y -q "$package" >"$work/remove.log" 2>&1 ||
    { tail -20 "$work/remove.log" >&2; fail "apt-get remove"; }
left=()
for file in "${files[@]}"; do
    [ -n "$file" ] && [ "$file" != /. ] || continue
    if [ -d "$root$file" ] && [ ! -L "$root$file" ]; then
        # A folder stays when another package or a user file still uses it.
        [ -n "$(ls -A "$root$file")" ] || in_root dpkg -S "$file" >/dev/null 2>&1 || left+=("$file/")
    elif [ -e "$root$file" ] || [ -L "$root$file" ]; then
        left+=("$file")
    fi
done
[ ${#left[@]} -eq 0 ] || fail "files of the package remain after removal: ${left[*]}"

step "all checks passed in $((SECONDS - started)) s"
