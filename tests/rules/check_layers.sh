#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check on small trees: it passes includes that point down or stay
# in their folder, and names each include that points up, in every spelling.
set -euo pipefail
check=${1:?usage: check_layers.sh scripts/check-layers}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tree() { # name, then file:line pairs
    local root=$tmp/$1
    shift
    mkdir -p "$root"/{platform,engine,records,drill,oversight,ui/{desktop,frame,parent,windows},app,tests}
    for pair in "$@"; do
        printf '%s\n' "${pair#*:}" >>"$root/${pair%%:*}"
    done
    echo "$root"
}

downward=$(tree downward 'records/log.cpp:#include "platform/text_file.h"' \
    'records/log.cpp:#include "log.h"' 'ui/windows/form.cpp:#include <QWidget>' \
    'ui/windows/form.cpp:#include "ui/frame/colours.h"' 'app/main.cpp:#include "ui/windows/form.h"' \
    'tests/form_test.cpp:#include "app/main.h"' \
    'oversight/access.cpp:#include "drill/start_up.h"' \
    'ui/parent/summary.cpp:#include "oversight/access.h"' \
    'engine/sum.cpp:// see "ui/form.h" for the window')
bash "$check" "$downward" >"$tmp/out" || fail "includes that point down were refused: $(cat "$tmp/out")"

n=0
for line in '#include "ui/windows/form2.h"' '#include <ui/form2.h>' '#include "../ui/form2.h"' \
    '  #  include "drill/start_up.h"'; do
    n=$((n + 1))
    upward=$(tree "upward$n" "records/log.cpp:$line" 'records/log.cpp:#include "platform/clock.h"')
    if bash "$check" "$upward" >"$tmp/out"; then
        fail "an upward include passed: $line"
    fi
    grep -q 'upward include in records/log.cpp:1:' "$tmp/out" ||
        fail "the upward include is not named: $(cat "$tmp/out")"
    [ "$(grep -c '^upward include' "$tmp/out")" -eq 1 ] || fail "a downward include was named too"
done
# The parent's services stand between the drill and the windows.
for pair in 'drill/start_up.cpp:#include "oversight/access.h"' \
    'oversight/access.cpp:#include "ui/parent/summary.h"'; do
    n=$((n + 1))
    upward=$(tree "upward$n" "$pair")
    if bash "$check" "$upward" >"$tmp/out"; then
        fail "an upward include passed: $pair"
    fi
    grep -q "upward include in ${pair%%:*}:1:" "$tmp/out" ||
        fail "the upward include is not named: $(cat "$tmp/out")"
done
# The rooms of ui stand in layers too.
upward=$(tree rooms 'ui/frame/colours.cpp:#include "ui/windows/form1.h"')
if bash "$check" "$upward" >"$tmp/out"; then
    fail "a room included one above it and passed"
fi
grep -q 'upward include in ui/frame/colours.cpp:1:' "$tmp/out" || fail "the room's include is not named"
echo "layer check: passed"
