# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests that need Syncthing to carry a folder from
# one computer to another: real Syncthing instances, each in a home of its
# own under $st_root, with its GUI and its listener on free ports of
# 127.0.0.1, a known API key, and discovery, relays, NAT, usage and crash
# reports and upgrades off, so that they find only each other. They are
# stopped when the test ends, and die with it should it be killed. Source it
# after any file that sets an EXIT trap (x_session.sh): that trap still runs,
# after the instances have stopped. Call st_start and st_start_again from the
# test's own shell, not from a $(...), which would be their parent and end
# at once.
#
#   st_start a; st_start b; st_pair a b
#   st_share a "$st_root/a/share" b "$st_root/b/share" some-folder
#   echo hello >"$st_root/a/share/f"
#   st_wait_file b "$st_root/b/share/f" "$st_root/a/share/f" 60
#   st_stop b; st_start_again b

st_root=$(mktemp -d)
declare -gA st_home=() st_gui=() st_listen=() st_key=() st_pid=() st_id=()

st_fail() {
    echo "FAIL: $*" >&2
    local name
    for name in "${!st_home[@]}"; do
        echo "--- syncthing $name, last lines of its log:" >&2
        tail -n 40 "${st_home[$name]}/syncthing.log" >&2 2>/dev/null || true
    done
    exit 1
}

# Runs a command until it succeeds, a bounded number of seconds; fails the
# test with what was waited for.
st_within() { # seconds what command...
    local seconds=$1 what=$2
    local end=$((SECONDS + seconds))
    shift 2
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$end" ] || st_fail "$what (waited $seconds s)"
        sleep 0.1
    done
}

# Two ports nobody listens on, held open together so that they differ.
_st_free_ports() {
    python3 -c '
import socket
held = [socket.socket() for _ in range(2)]
for s in held: s.bind(("127.0.0.1", 0))
print(*(s.getsockname()[1] for s in held))'
}

# A request to instance NAME's REST API; prints the answer's body, and fails
# on any answer but 2xx.
st_api() { # name method path [json body]
    python3 - "${st_gui[$1]}" "${st_key[$1]}" "$2" "$3" "${4-}" <<'EOF'
import sys, urllib.error, urllib.request
port, key, method, path, body = sys.argv[1:6]
request = urllib.request.Request(
    f"http://127.0.0.1:{port}{path}", method=method, data=body.encode() if body else None,
    headers={"X-API-Key": key, "Content-Type": "application/json"})
try:
    with urllib.request.build_opener(urllib.request.ProxyHandler({})).open(request, timeout=10) as answer:
        sys.stdout.write(answer.read().decode())
except (urllib.error.URLError, OSError) as error:
    sys.exit(f"{method} {path}: {error}")
EOF
}

# Writes the instance's ports, key and the options that keep it on this
# computer into its config.xml.
_st_configure() { # name
    python3 - "${st_home[$1]}/config.xml" "${st_gui[$1]}" "${st_listen[$1]}" "${st_key[$1]}" <<'EOF'
import sys, xml.etree.ElementTree as tree
path, gui_port, listen_port, key = sys.argv[1:5]
config = tree.parse(path)
gui = config.getroot().find("gui")
gui.set("tls", "false")
gui.find("address").text = f"127.0.0.1:{gui_port}"
gui.find("apikey").text = key
options = config.getroot().find("options")
for name, value in {
        "listenAddress": f"tcp://127.0.0.1:{listen_port}",
        "globalAnnounceEnabled": "false", "localAnnounceEnabled": "false",
        "relaysEnabled": "false", "natEnabled": "false", "urAccepted": "-1",
        "autoUpgradeIntervalH": "0", "crashReportingEnabled": "false",
        "startBrowser": "false",
        # Two instances that lost each other dial again soon.
        "reconnectionIntervalS": "5"}.items():
    element = options.find(name)
    if element is None:
        element = tree.SubElement(options, name)
    element.text = value
config.write(path, encoding="utf-8")
EOF
}

# Syncthing runs as a monitor process and the instance it starts, in a
# process group of their own. The monitor stops the instance when it is
# terminated, and is terminated when the test's shell ends, however that
# ends; killed outright, it would leave the instance running.
_st_serve() { # name
    local home=${st_home[$1]}
    env -u STGUIADDRESS -u STGUIAPIKEY -u STHOMEDIR -u STCONFDIR -u STDATADIR \
        HOME="$home" STNODEFAULTFOLDER=1 STNOUPGRADE=1 \
        setsid setpriv --pdeathsig TERM \
        syncthing serve --home="$home" --no-browser --no-restart --no-upgrade \
        >>"$home/syncthing.log" 2>&1 &
    st_pid[$1]=$!
}

_st_answers() { # name
    kill -0 "${st_pid[$1]}" 2>/dev/null && st_api "$1" GET /rest/system/status >/dev/null 2>&1
}

# Waits, thirty seconds at most, until instance NAME answers or has ended;
# true when it answers.
_st_wait_until_up() { # name
    local end=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$end" ] && kill -0 "${st_pid[$1]}" 2>/dev/null; do
        _st_answers "$1" && return 0
        sleep 0.1
    done
    _st_kill "$1"
    return 1
}

# A new instance NAME in $st_root/NAME, started and answering. Its device ID
# is then in st_id[NAME]. Ports taken in between by another process are
# replaced by others, three times at most.
st_start() { # name
    local name=$1 home="$st_root/$1"
    st_home[$name]=$home
    st_key[$name]="test-key-$name-$RANDOM$RANDOM"
    mkdir -p "$home"
    HOME="$home" syncthing generate --home="$home" --no-default-folder --skip-port-probing \
        >>"$home/syncthing.log" 2>&1 || st_fail "syncthing $name generates its home"
    st_id[$name]=$(HOME="$home" syncthing serve --home="$home" --device-id) ||
        st_fail "syncthing $name tells its device ID"
    local attempt
    for attempt in 1 2 3; do
        read -r st_gui[$name] st_listen[$name] < <(_st_free_ports)
        _st_configure "$name"
        _st_serve "$name"
        _st_wait_until_up "$name" && return 0
        echo "syncthing $name did not come up on ports ${st_gui[$name]} and ${st_listen[$name]} (attempt $attempt)" >&2
    done
    st_fail "syncthing $name answers on its REST API"
}

# Starts a stopped instance again, on the ports it had.
st_start_again() { # name
    _st_serve "$1"
    _st_wait_until_up "$1" || st_fail "syncthing $1 answers again after a restart"
}

_st_kill() { # name
    local pid=${st_pid[$1]-}
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    st_pid[$1]=
}

# Stops instance NAME, ten seconds at most before its process group is
# killed.
st_stop() { _st_kill "$1"; }

st_stop_all() {
    local name
    for name in "${!st_pid[@]}"; do _st_kill "$name"; done
    rm -rf "$st_root"
}

# Instances A and B know each other, each at its explicit address, and are
# connected.
st_pair() { # a b
    _st_introduce "$1" "$2"
    _st_introduce "$2" "$1"
    st_within 30 "syncthing $1 and $2 connect" _st_connected "$1" "$2"
}

# Tells instance NAME of instance OTHER.
_st_introduce() { # name other
    st_api "$1" POST /rest/config/devices "$(python3 -c '
import json, sys
print(json.dumps({"deviceID": sys.argv[1], "name": sys.argv[2], "addresses": [sys.argv[3]]}))' \
        "${st_id[$2]}" "$2" "tcp://127.0.0.1:${st_listen[$2]}")" >/dev/null ||
        st_fail "syncthing $1 is told of $2"
}

_st_connected() { # a b
    st_api "$1" GET /rest/system/connections |
        python3 -c 'import json, sys; sys.exit(not json.load(sys.stdin)["connections"][sys.argv[1]]["connected"])' "${st_id[$2]}"
}

# Folder ID, sent from A's PATH_A (send-only) to B's PATH_B (receive-only).
# Watched with a short delay, so a change goes out within seconds.
st_share() { # a path_a b path_b id
    local a=$1 path_a=$2 b=$3 path_b=$4 id=$5
    mkdir -p "$path_a" "$path_b"
    _st_add_folder "$a" "$path_a" sendonly "$id" "${st_id[$a]}" "${st_id[$b]}"
    _st_add_folder "$b" "$path_b" receiveonly "$id" "${st_id[$a]}" "${st_id[$b]}"
}

_st_add_folder() { # name path type id devices...
    local name=$1
    shift
    st_api "$name" POST /rest/config/folders "$(python3 -c '
import json, sys
path, kind, id, *devices = sys.argv[1:]
print(json.dumps({"id": id, "label": id, "path": path, "type": kind,
                  "fsWatcherEnabled": True, "fsWatcherDelayS": 1, "rescanIntervalS": 10,
                  "devices": [{"deviceID": d} for d in devices]}))' "$@")" >/dev/null ||
        st_fail "syncthing $name takes folder $3 at $1"
}

# Waits until instance NAME's copy at PATH holds exactly the bytes of
# EXPECTED.
st_wait_file() { # name path expected seconds
    st_within "$4" "$3 arrives at syncthing $1 as $2" cmp -s "$3" "$2"
}

# Stops the instances first, then whatever the EXIT trap did before.
_st_trap_exit() {
    local previous=
    if [ -n "$(trap -p EXIT)" ]; then
        eval "set -- $(trap -p EXIT)"
        previous=$3
    fi
    trap "st_stop_all${previous:+; $previous}" EXIT
}
_st_trap_exit
