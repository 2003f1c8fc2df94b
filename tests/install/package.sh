#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package that scripts/package built: its dependencies resolve on
# this system, it carries what the menu and the software centre read, and the
# program it holds answers --version.
set -euo pipefail
deb=${1:?usage: package.sh DEB}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

dpkg-deb -f "$deb" Depends | grep -q 'fonts-liberation' || fail "fonts-liberation is not a dependency"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the shared libraries are not dependencies"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "the section"
apt-get install --simulate -qq "$(realpath "$deb")" >"$tmp/apt.log" 2>&1 ||
    { cat "$tmp/apt.log"; fail "the package does not install here"; }

dpkg-deb -x "$deb" "$tmp/root"
for file in usr/share/applications/org.example.cifernok.desktop \
    usr/share/metainfo/org.example.cifernok.metainfo.xml usr/share/doc/cifernok/copyright \
    usr/share/doc/cifernok/changelog.gz usr/share/man/man1/cifernok.1.gz; do
    [ -s "$tmp/root/$file" ] || fail "not in the package: $file"
done
version=$(dpkg-deb -f "$deb" Version)
mkdir -p "$tmp/home" "$tmp/runtime" && chmod 700 "$tmp/runtime"
HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/config" \
    XDG_CACHE_HOME="$tmp/home/cache" XDG_DATA_HOME="$tmp/home/data" \
    XDG_STATE_HOME="$tmp/home/state" XDG_RUNTIME_DIR="$tmp/runtime" "$tmp/root/usr/bin/cifernok" --version |
    grep -qx "cifernok $version" || fail "the packaged program does not answer --version"
echo "the package: passed"
