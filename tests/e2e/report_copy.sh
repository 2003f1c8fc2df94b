#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The copy of the report in a sharing folder, as the built program keeps it
# while a child drills: there from the start, byte for byte the report after
# a sheet with wrong answers and after the exit record; a link put in place
# of the copy's folder stops the copy, never the drill, and nothing is
# written where the link points.
set -euo pipefail
program=${1:?usage: report_copy.sh PROGRAM}
source "$(dirname "$0")/x_session.sh"

share="$tmp/share"
elsewhere="$tmp/elsewhere"
mkdir -p "$share" "$elsewhere"
give_settings '[child]' 'name=Маша' '[sharing]' "folder=$share"
give_progress_record

subfolder() { find "$share" -mindepth 1 -maxdepth 1 -name 'Маша (*)' | head -n 1; }
copy_is_report() { local s; s=$(subfolder); [ -n "$s" ] && cmp -s "$data/Setuplit.log" "$s/Setuplit.log"; }
submit_sheet() { # "Сдать примеры на проверку", by the pointer
    click_in "$(main_window_of "$app")" 104 278
}

start_program drill
within "the main window is shown" has_window "$app" 'ver\. 2\.2'
within "the start is copied" copy_is_report
grep -q '^name=Маша$' "$(subfolder)/cifernok-child.ini" || fail "the info file lacks the child's name"

# A wrong first answer, where the window puts the focus, the rest left empty.
type_into "$(main_window_of "$app")" '1'
submit_sheet
within "the wrong answers are in the report" bash -c "iconv -f WINDOWS-1251 -t UTF-8 '$data/Setuplit.log' | grep -q 'ответ не дан'"
within_seconds 5 "the wrong answers reach the copy within the two seconds" copy_is_report

# A link in place of the copy's folder: the drill goes on, nothing lands
# where the link points.
folder=$(subfolder)
rm -rf "$folder"
ln -s "$elsewhere" "$folder"
wait_out_the_verdict
submit_sheet
within "the second sheet's wrong answers are in the report" \
    bash -c "[ \$(iconv -f WINDOWS-1251 -t UTF-8 '$data/Setuplit.log' | grep -c 'ответ не дан') -ge 18 ]"
# The report has not changed since the link came, so the first look after
# the new answers is the first to meet it.
within "the copy through the link is refused and logged" grep -q 'cannot use the copy' "$tmp/drill.log"
[ -z "$(ls -A "$elsewhere")" ] || fail "the copy was written through the link"
kill -0 "$app" || fail "the program ended with the broken folder"

# Back in order, the exit record is copied at once.
rm "$folder"
close_window "$(main_window_of "$app")"
wait_for_exit "$app" "the program ends when its window closes"
copy_is_report || fail "the exit record is not in the copy"
report | grep -q 'Выход из программы' || fail "no exit record"
echo "report copy: passed"
