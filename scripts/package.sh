#!/usr/bin/env bash
# Builds the Debian package in a build folder of its own, made from scratch
# (Release, no tests, no benchmarks, Debian's hardening flags), checks it with
# lintian, desktop-file-validate and appstreamcli, and prints its path on
# standard output; everything else goes to standard error.
#   scripts/package.sh            the package in build-package/
# Environment: WAVORIA_PACKAGE_BUILD_DIR (another build folder).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${WAVORIA_PACKAGE_BUILD_DIR:-$top/build-package}

fail() {
    echo "package.sh: $*" >&2
    exit 1
}
for tool in cmake cpack dpkg-buildflags dpkg-shlibdeps lintian desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh --tests installs it)"
done

# The compiler and linker flags Debian builds its own packages with: fortified
# functions, a stack protector, read-only relocations bound at start.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# No debug information: the package's program is stripped.
flags() {
    dpkg-buildflags --get "$1" | sed -E 's/(^| )-g( |$)/ /'
}
cppflags=$(flags CPPFLAGS)
CFLAGS="$(flags CFLAGS) $cppflags"
CXXFLAGS="$(flags CXXFLAGS) $cppflags"
LDFLAGS=$(flags LDFLAGS)
export CFLAGS CXXFLAGS LDFLAGS

rm -rf "$build"
{
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DWAVORIA_BUILD_TESTS=OFF -DWAVORIA_BUILD_BENCH=OFF
    cmake --build "$build" -j"$(nproc)"
    (cd "$build" && cpack -G DEB)
} >&2
debs=("$build"/wavoria_*_amd64.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single package in $build"
fi
deb=${debs[0]}

echo "=== lintian" >&2
lintian --fail-on error --display-info "$deb" >&2 || fail "lintian reports an error in $deb"

# The menu entry and the software centres' description as the package holds them.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
echo "=== desktop-file-validate" >&2
desktop-file-validate "$unpacked"/usr/share/applications/wavoria.desktop >&2 ||
    fail "the menu entry does not validate"
echo "=== appstreamcli validate" >&2
appstreamcli validate --pedantic --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml >&2 ||
    fail "the AppStream description does not validate"

echo "$deb"
