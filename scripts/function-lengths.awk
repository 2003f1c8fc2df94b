# SPDX-License-Identifier: GPL-3.0-or-later
# Reads clang-query's dumps of functions matched with their body bound as
# "body" and prints, a line each: file (below root), first line, the lines
# between the body's braces, name. The first line of each binding's dump is
#   FunctionDecl 0x… <FILE:L:C, line:L:C> line:L:C used name 'type'
# where a location on the line before is written "col:C" alone.
function start_line(text) {
    match(text, /<[^,]*:[0-9]+:[0-9]+,/)
    text = substr(text, RSTART + 1, RLENGTH - 2)
    sub(/:[0-9]+$/, "", text)
    sub(/^.*:/, "", text)
    return text + 0
}
function end_line(text, first) {
    if (match(text, /, line:[0-9]+:[0-9]+>/)) {
        text = substr(text, RSTART + 7, RLENGTH - 8)
        sub(/:[0-9]+$/, "", text)
        return text + 0
    }
    return first
}
function flush() {
    if (file != "" && body_first > 0)
        print file "\t" first "\t" (body_last - body_first > 1 ? body_last - body_first - 1 : 0) "\t" name
    file = ""; body_first = 0
}
BEGIN { OFS = "\t" }
FNR == 1 { flush(); binding = "" }
/^Match #/ { flush() }
/^Binding for "/ { binding = $3; next }
binding == "\"body\":" {
    body_first = start_line($0)
    body_last = end_line($0, body_first)
    binding = ""
    next
}
binding == "\"root\":" {
    binding = ""
    if (index($0, "<" root) == 0)
        next
    first = start_line($0)
    file = substr($0, index($0, "<" root) + length(root) + 1)
    sub(/:[0-9]+:[0-9]+,.*$/, "", file)
    # "drill/../engine/x.h", as a file that includes it names it, is engine/x.h.
    while (sub(/[^\/.][^\/]*\/\.\.\//, "", file)) {}
    rest = substr($0, index($0, ">") + 1)
    sub(/^ (line:[0-9]+:[0-9]+|col:[0-9]+) /, "", rest)
    while (sub(/^(used|referenced|constexpr|implicit|invalid) /, "", rest)) {}
    name = rest
    sub(/ .*$/, "", name)
    next
}
END { flush() }
