#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built tree into a temporary prefix and checks what a desktop
# and a software centre will read there, then that the installed program
# answers its command line without a display and without creating its data
# directory.
set -euo pipefail
build=${1:?usage: installed_program.sh BUILD_DIR VERSION}
version=${2:?usage: installed_program.sh BUILD_DIR VERSION}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install"; }

share=$prefix/share
desktop=$share/applications/org.example.cifernok.desktop
metainfo=$share/metainfo/org.example.cifernok.metainfo.xml
for file in bin/cifernok share/applications/org.example.cifernok.desktop \
    share/metainfo/org.example.cifernok.metainfo.xml \
    share/icons/hicolor/scalable/apps/org.example.cifernok.svg \
    share/man/man1/cifernok.1.gz share/man/ru/man1/cifernok.1.gz \
    share/doc/cifernok/copyright share/doc/cifernok/changelog.gz; do
    [ -s "$prefix/$file" ] || fail "not installed: $file"
done
for size in 16 22 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/org.example.cifernok.png
    file "$png" | grep -q "PNG image data, $size x $size" || fail "no $size px icon: $(file "$png")"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Education;Math;Qt;' "$desktop" || fail "the menu categories"
grep -qx 'Name\[ru\]=Цифернок' "$desktop" || fail "the Russian name"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"
zcat "$share/man/ru/man1/cifernok.1.gz" | grep -q 'Setuplit.log' || fail "the Russian man page names no files"

# No display, a fresh home: --version and --help touch neither.
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/config XDG_CACHE_HOME=$tmp/home/cache \
    XDG_DATA_HOME=$tmp/home/data XDG_STATE_HOME=$tmp/home/state XDG_RUNTIME_DIR=$tmp/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
[ "$("$prefix/bin/cifernok" --version)" = "cifernok $version" ] || fail "--version says $("$prefix/bin/cifernok" --version)"
# Read whole first: grep -q stops at the first match, and a help longer than
# the pipe's buffer would then end on SIGPIPE.
help=$("$prefix/bin/cifernok" --help) || fail "--help ends with $?"
grep -q -- '--version' <<<"$help" || fail "--help"
status=0
"$prefix/bin/cifernok" --no-such-option >/dev/null 2>"$tmp/err" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ends with $status, not 2"
grep -q -- '--help' "$tmp/err" || fail "an unknown option prints no help on stderr"
[ ! -e "$XDG_DATA_HOME/cifernok" ] || fail "the command line created the data directory"
echo "install into a prefix: passed"
