#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The size check on small trees: a function of 60 lines between its braces
# and a file of 600 lines pass, one line more is named; a brace in a string
# misleads it not, a header's function is named once however many files
# include it, and the layout table passes.
set -euo pipefail
check=${1:?usage: check_function_size.sh scripts/check-function-size}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

function_of() { # name, lines between the braces
    printf 'inline int %s()\n{\n    int v = 0; // "}" {\n' "$1"
    for ((i = 2; i < $2; i++)); do echo '    ++v;'; done
    printf '    return v;\n}\n'
}

tree() { # name, then file=text pairs; each .cpp is compiled on its own
    local root=$tmp/$1
    shift
    mkdir -p "$root"/{platform,engine,records,drill,oversight,ui/windows,app,build}
    for pair in "$@"; do
        printf '%s\n' "${pair#*=}" >>"$root/${pair%%=*}"
    done
    local entries=()
    while IFS= read -r file; do
        entries+=("{\"directory\": \"$root\", \"file\": \"$file\",
            \"command\": \"c++ -std=c++20 -I$root -c $file\"}")
    done < <(find "$root" -name '*.cpp')
    (IFS=, && echo "[${entries[*]}]") >"$root/build/compile_commands.json"
    echo "$root"
}

fits=$(tree fits "engine/sum.cpp=$(function_of sum 60)" \
    "engine/long.cpp=$(for ((i = 0; i < 600; i++)); do echo '//'; done)" \
    "ui/windows/form1_layout.cpp=$(function_of table 90)")
bash "$check" "$fits" >"$tmp/out" || fail "sizes within the rule were refused: $(cat "$tmp/out")"

long=$(tree long "engine/sum.cpp=$(function_of sum 61)" \
    "oversight/share.cpp=$(function_of share 61)" \
    "engine/long.cpp=$(for ((i = 0; i < 601; i++)); do echo '//'; done)" \
    "records/shared.h=$(function_of shared 70)" \
    'records/one.cpp=#include "records/shared.h"' 'records/two.cpp=#include "records/shared.h"')
if bash "$check" "$long" >"$tmp/out"; then
    fail "sizes over the rule passed: $(cat "$tmp/out")"
fi
for said in 'engine/sum.cpp:1: sum: 61 lines' 'oversight/share.cpp:1: share: 61 lines' \
    'engine/long.cpp: 601 lines' \
    'records/shared.h:1: shared: 70 lines'; do
    [ "$(grep -c "^$said" "$tmp/out")" -eq 1 ] || fail "not named once: $said: $(cat "$tmp/out")"
done

broken=$(tree broken 'engine/sum.cpp=int sum( {')
if bash "$check" "$broken" >"$tmp/out"; then
    fail "a file clang could not parse passed: $(cat "$tmp/out")"
fi
grep -q 'clang could not parse' "$tmp/out" || fail "the parse error is not told: $(cat "$tmp/out")"
echo "size check: passed"
