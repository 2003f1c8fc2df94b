#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The report travels as a parent would set it up: the built program drills on
# the child's side with its sharing folder sent by one real Syncthing, another
# receives it on the parent's side, and the parent's overview, exported
# without a display, shows the child's row. A second child, drilling while
# the parent's Syncthing is stopped, arrives as a row of its own once it
# runs again, and nothing of the first is lost.
set -euo pipefail
program=${1:?usage: syncthing_overview.sh PROGRAM}
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/../support/syncthing_pair.sh"

st_start child
st_start parent
st_pair child parent
sent="$tmp/child-share"
received="$tmp/parent-share"
st_share child "$sent" parent "$received" cifernok-reports

# One child account: its data directory, its settings naming it and the
# sharing folder, a drill with wrong answers, the exit.
drill_as() { # name
    export XDG_DATA_HOME="$tmp/data-$1" XDG_CONFIG_HOME="$tmp/config-$1"
    data="$XDG_DATA_HOME/cifernok"
    mkdir -p "$XDG_CONFIG_HOME/cifernok"
    printf '[child]\nname=%s\n[sharing]\nfolder=%s\n' "$1" "$sent" >"$XDG_CONFIG_HOME/cifernok/cifernok.conf"
    give_progress_record
    start_program "drill-$1"
    within "$1's main window is shown" has_window "$app" 'ver\. 2\.2'
    local window; window=$(main_window_of "$app")
    type_into "$window" '1'
    # "Сдать примеры на проверку", by the pointer.
    click_in "$window" 104 278
    within "$1's wrong answers are in the report" bash -c "iconv -f WINDOWS-1251 -t UTF-8 '$data/Setuplit.log' | grep -q 'ответ не дан'"
    close_window "$window"
    wait_for_exit "$app" "$1's program ends when its window closes"
}
report_of() { echo "$tmp/data-$1/cifernok/Setuplit.log"; }
copy_at_parent() { find "$received" -mindepth 2 -maxdepth 2 -path "*/$1 (*)/Setuplit.log" | head -n 1; }
arrived() { local copy; copy=$(copy_at_parent "$1"); [ -n "$copy" ] && cmp -s "$(report_of "$1")" "$copy"; }

# The parent's computer has no password of its own: the export needs none.
overview_csv() {
    XDG_DATA_HOME="$tmp/parent-data" XDG_CONFIG_HOME="$tmp/parent-config" DISPLAY= \
        "$program" --overview "$received" --csv "$tmp/overview.csv"
}
row_of() { iconv -f UTF-8 -t UTF-8 "$tmp/overview.csv" | grep "^\"\\?$1\\b" ; }
has_row() { overview_csv && row_of "$1" >/dev/null; }

drill_as Маша
within_seconds 60 "Маша's report arrives at the parent's computer byte for byte" arrived Маша
within_seconds 10 "the parent's overview has Маша's row" has_row Маша
row_of Маша | grep -q ';1;1;0;10;' || fail "Маша's row does not count one start and ten wrong answers: $(row_of Маша)"

st_stop parent
drill_as Петя
st_start_again parent
within_seconds 60 "Петя's report arrives once the parent's Syncthing runs again" arrived Петя
arrived Маша || fail "Маша's copy changed at the parent's computer"
within_seconds 10 "the parent's overview has Петя's row" has_row Петя
[ "$(tail -n +2 "$tmp/overview.csv" | grep -c .)" -eq 2 ] || fail "not one row per child: $(cat "$tmp/overview.csv")"
[ -z "$(find "$received" -name '*.sync-conflict-*')" ] || fail "conflict copies at the parent's computer"
echo "reports through Syncthing into the overview: passed"
