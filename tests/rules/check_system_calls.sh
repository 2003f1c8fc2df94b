#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The check of system calls on small trees: platform, the tests, benchmarks,
# fuzz targets and a build folder may reach the system; any other folder,
# one added later among them, is refused for a POSIX header or a call
# written as the system's own, and the place is named.
set -euo pipefail
check=${1:?usage: check_system_calls.sh scripts/check-system-calls}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tree() { # name, then file:line pairs
    local root=$tmp/$1
    shift
    mkdir -p "$root"/{platform,engine,records,drill,ui/windows,app,tests,bench,fuzz,build/app}
    for pair in "$@"; do
        mkdir -p "$(dirname "$root/${pair%%:*}")"
        printf '%s\n' "${pair#*:}" >>"$root/${pair%%:*}"
    done
    echo "$root"
}

allowed=$(tree allowed 'platform/file.cpp:#include <unistd.h>' \
    'platform/file.cpp:#include <sys/stat.h>' 'platform/file.cpp:    ::open(name, O_RDONLY);' \
    'tests/file_test.cpp:#include <fcntl.h>' 'tests/file_test.cpp:    ::mkfifo(name, 0600);' \
    'bench/read.cpp:#include <sys/mman.h>' 'fuzz/read.cpp:#include <dirent.h>' \
    'build/app/moc_main.cpp:#include <unistd.h>' \
    'records/log.cpp:#include <cerrno>' 'records/log.cpp:#include <cstdio>' \
    'records/log.cpp:#include <QFile>' 'records/log.cpp:#include "platform/regular_file.h"' \
    'records/log.cpp:#include <sodium.h>' 'records/log.cpp:    if (error == ENOENT)' \
    'records/log.cpp:// a descriptor, as unistd.h gives one' \
    'ui/windows/form.cpp:    connect(close, &QShortcut::activated, this, &QWidget::close);' \
    'ui/windows/form.cpp:    QWidget::close();' 'ui/windows/form.cpp:    m_file->close();' \
    'app/main.cpp:    return Reader<int>::read(text);')
bash "$check" "$allowed" >"$tmp/out" || fail "a tree that reaches the system only in platform was refused: $(cat "$tmp/out")"

n=0
for place in 'records/log.cpp:#include <unistd.h>' 'records/log.cpp:#include <sys/stat.h>' \
    'records/log.cpp:  #  include <dirent.h>' 'drill/share.cpp:#include <fcntl.h>' \
    'app/main.cpp:#include <csignal>' 'app/main.cpp:#include <signal.h>' \
    'engine/sum.h:#include <linux/fs.h>' 'ui/windows/form.cpp:#include <sys/types.h>' \
    'records/log.cpp:    const int fd = ::open(name, O_RDONLY);' \
    'records/log.cpp:    if (::fstatat(dir, name, &info, 0) != 0)' \
    'drill/share.cpp:    got = ::read (fd, buffer, size);' \
    'services/share.cpp:#include <sys/stat.h>' 'services/share.cpp:    ::mkdir(name, 0700);'; do
    n=$((n + 1))
    refused=$(tree "refused$n" "$place" 'records/other.cpp:#include <cerrno>')
    if bash "$check" "$refused" >"$tmp/out"; then
        fail "the system was reached outside platform and passed: $place"
    fi
    grep -qF "system call outside platform in ${place%%:*}:1:" "$tmp/out" ||
        fail "the place is not named for $place: $(cat "$tmp/out")"
    [ "$(grep -c '^system call outside platform' "$tmp/out")" -eq 1 ] ||
        fail "more than the one place was named for $place: $(cat "$tmp/out")"
done
echo "system call check: passed"
