#!/usr/bin/env bash
# A private PostgreSQL server for the data tests (the ctest fixture "postgres").
#
#   pg_fixture.sh start <dir>             initdb and start a fresh server; a server left over from
#                                         an earlier run in <dir> is stopped and removed first
#   pg_fixture.sh stop <dir>              stop the server and remove its files (the log is kept
#                                         in <dir>/server.log)
#   pg_fixture.sh exec <dir> <cmd> [...]  run <cmd> with the connection settings in
#                                         KEP_TEST_PGHOST, KEP_TEST_PGPORT, KEP_TEST_PGDATABASE
#                                         and KEP_TEST_PGUSER
#
# The server listens only on a Unix socket in its own folder (no TCP), keeps its messages in
# English and trusts local connections. The tests log in as the role kep_test, which owns the
# database kep_test and the sample database's schemas in it (database/kep_sample.sql: keldadmin
# and the company schema f1), is not a superuser and may set lc_messages. Under root the server
# runs as the postgres user. The server folder is <dir>/server; when that path is too long for a
# Unix socket, or the postgres user cannot reach it, a folder made with mktemp under /tmp is used
# instead. <dir>/location records which, so that stop and a later start find it.
# KEP_PG_BINDIR chooses the server programs (default: the newest /usr/lib/postgresql/*/bin).
set -euo pipefail

readonly port=55432
readonly test_role=kep_test
readonly test_database=kep_test
# The sample database every test finds in place.
sample_script=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)/database/kep_sample.sql
readonly sample_script
readonly socket_name=".s.PGSQL.$port"
# sun_path holds 108 bytes including the terminating zero.
readonly max_socket_path=107

die() {
    echo "pg_fixture: $*" >&2
    exit 1
}
note() { echo "pg_fixture: $*"; }

usage() { die "usage: pg_fixture.sh start|stop <dir> | exec <dir> <command> [args...]"; }

[[ $# -ge 2 ]] || usage
action=$1
dir=$2
shift 2
[[ -n "$dir" ]] || usage
[[ "$dir" == /* ]] || dir="$PWD/$dir"

# Connection settings of a running server, written by start.
env_file="$dir/connection.env"
location_file="$dir/location"

if [[ "$action" == exec ]]; then
    [[ $# -ge 1 ]] || usage
    [[ -f "$env_file" ]] || die "no server is running in $dir (the fixture's start did not succeed)"
    while IFS='=' read -r name value; do
        if [[ "$name" == KEP_TEST_PG* ]]; then
            export "$name=$value"
        fi
    done <"$env_file"
    exec "$@"
fi

# The tools' own messages in English, like the server's.
export LC_ALL=C

find_bindir() {
    if [[ -n "${KEP_PG_BINDIR:-}" ]]; then
        [[ -x "$KEP_PG_BINDIR/initdb" ]] || die "KEP_PG_BINDIR=$KEP_PG_BINDIR holds no initdb"
        echo "$KEP_PG_BINDIR"
        return
    fi
    local newest
    newest=$(find /usr/lib/postgresql -mindepth 3 -maxdepth 3 -path '*/bin/initdb' 2>/dev/null |
        sort -V | tail -n 1)
    if [[ -n "$newest" ]]; then
        dirname "$newest"
        return
    fi
    local initdb
    initdb=$(command -v initdb || true)
    [[ -n "$initdb" ]] || die "no PostgreSQL server programs found (install the postgresql package)"
    dirname "$initdb"
}

# The server and its tools run as postgres under root, as the caller otherwise.
as_server=()
server_user=$(id -un)
if [[ $(id -u) -eq 0 ]]; then
    getent passwd postgres >/dev/null || die "running as root, but there is no postgres user"
    as_server=(runuser -u postgres --)
    server_user=postgres
fi

# Whether the server user can create files in a folder (every folder above it included).
server_can_write() {
    if [[ ${#as_server[@]} -eq 0 ]]; then
        [[ -w "$1" && -x "$1" ]]
    else
        "${as_server[@]}" test -w "$1" -a -x "$1" 2>/dev/null
    fi
}

# The process id of the server running on folder $1, if there is one. The id in postmaster.pid
# counts only while it names a live postgres process of that folder: after a crash the id may be
# a zombie that nobody reaps, or belong to some other process by now.
live_postmaster() {
    local folder=$1 pid state
    [[ -f "$folder/data/postmaster.pid" ]] || return 0
    pid=$(head -n 1 "$folder/data/postmaster.pid" 2>/dev/null || true)
    [[ "$pid" =~ ^[0-9]+$ ]] || return 0
    state=$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null || true)
    [[ -n "$state" && "$state" != Z ]] || return 0
    tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF -- "-D $folder/data" || return 0
    echo "$pid"
}

# Stops the server running on folder $1, if any: in mode $2 (fast or immediate) first, killed
# when that does not end it.
stop_postmaster() {
    local folder=$1 mode=$2 pid bindir
    pid=$(live_postmaster "$folder")
    [[ -n "$pid" ]] || return 0
    bindir=$(find_bindir)
    if "${as_server[@]}" "$bindir/pg_ctl" -D "$folder/data" stop -m "$mode" -w -t 60 >/dev/null; then
        return 0
    fi
    pid=$(live_postmaster "$folder")
    if [[ -n "$pid" && "$mode" != immediate ]]; then
        echo "pg_fixture: the server did not stop in $mode mode, stopping it at once" >&2
        "${as_server[@]}" "$bindir/pg_ctl" -D "$folder/data" stop -m immediate -w -t 60 \
            >/dev/null && return 0
        pid=$(live_postmaster "$folder")
    fi
    if [[ -n "$pid" ]]; then
        echo "pg_fixture: killing the server process $pid" >&2
        kill -KILL "$pid" 2>/dev/null || true
    fi
    return 0
}

# Stops a server in folder $1 (if one runs) and removes the folder.
remove_server() {
    local folder=$1
    [[ -d "$folder" ]] || return 0
    note "removing what an earlier run left in $folder"
    if [[ -n "$(live_postmaster "$folder")" ]]; then
        note "stopping the server left in $folder"
        stop_postmaster "$folder" immediate
    fi
    rm -rf -- "$folder" || die "could not remove $folder"
}

# The server folder recorded by an earlier start, if it is one this script makes.
recorded_folder() {
    [[ -f "$location_file" ]] || return 0
    local folder
    folder=$(<"$location_file")
    if [[ "$folder" == "$dir/server" || "$folder" =~ ^/tmp/kep-pg\.[A-Za-z0-9]+$ ]]; then
        echo "$folder"
    else
        echo "pg_fixture: ignoring an unexpected recorded server folder: $folder" >&2
    fi
}

make_server_folder() {
    local folder=$1
    mkdir -p -- "$folder"
    chmod 0755 "$folder"
    [[ ${#as_server[@]} -eq 0 ]] || chown postgres: "$folder"
}

stop_server() {
    local folder
    folder=$(recorded_folder)
    rm -f -- "$env_file"
    if [[ -z "$folder" ]]; then
        note "no server recorded in $dir, nothing to stop"
        return 0
    fi
    if [[ -f "$folder/server.log" ]]; then
        cp -- "$folder/server.log" "$dir/server.log" || true
    fi
    if [[ -n "$(live_postmaster "$folder")" ]]; then
        stop_postmaster "$folder" fast
        note "server stopped"
    else
        note "no server was running in $folder"
    fi
    rm -rf -- "$folder" || die "could not remove $folder"
    rm -f -- "$location_file"
}

start_server() {
    local bindir
    bindir=$(find_bindir)
    mkdir -p -- "$dir"
    chmod 0755 "$dir"

    # Whatever an earlier run left behind goes first.
    local stale
    stale=$(recorded_folder)
    [[ -z "$stale" ]] || remove_server "$stale"
    remove_server "$dir/server"
    rm -f -- "$location_file" "$env_file" "$dir/server.log" "$dir/initdb.log"

    local folder="$dir/server"
    local reason=""
    if ((${#folder} + 1 + ${#socket_name} > max_socket_path)); then
        reason="its socket path would be longer than $max_socket_path bytes"
    else
        make_server_folder "$folder"
        server_can_write "$folder" || reason="the user $server_user cannot reach it"
    fi
    if [[ -n "$reason" ]]; then
        note "not using $folder: $reason; using a folder under /tmp"
        rm -rf -- "$folder"
        folder=$(mktemp -d /tmp/kep-pg.XXXXXXXX) || die "mktemp failed"
        make_server_folder "$folder"
        server_can_write "$folder" || die "the user $server_user cannot write to $folder"
    fi
    echo "$folder" >"$location_file"

    local locale=C
    if locale -a 2>/dev/null | grep -qix 'c\.utf-\?8'; then
        locale=C.UTF-8
    fi
    # initdb complains when it cannot stay in the current folder.
    cd "$folder"
    if ! "${as_server[@]}" "$bindir/initdb" -D "$folder/data" -U postgres --auth=trust \
        --encoding=UTF8 --locale="$locale" --lc-messages=C --no-sync >"$dir/initdb.log" 2>&1; then
        cat "$dir/initdb.log" >&2
        die "initdb failed (programs in $bindir)"
    fi
    "${as_server[@]}" tee -a "$folder/data/postgresql.conf" >/dev/null <<EOF

# Settings of the test fixture
listen_addresses = ''
unix_socket_directories = '$folder'
port = $port
lc_messages = 'C'
fsync = off
synchronous_commit = off
full_page_writes = off
EOF

    if ! "${as_server[@]}" "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 120 \
        start >/dev/null; then
        echo "pg_fixture: --- server log ($folder/server.log) ---" >&2
        cat "$folder/server.log" >&2 || true
        echo "pg_fixture: --- end of server log ---" >&2
        die "the server did not start (programs in $bindir)"
    fi

    local psql=("$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h "$folder" -p "$port")
    if ! "${psql[@]}" -U postgres -d postgres \
        -c "CREATE ROLE $test_role LOGIN" \
        -c "GRANT SET ON PARAMETER lc_messages TO $test_role" \
        -c "CREATE DATABASE $test_database OWNER $test_role"; then
        cat "$folder/server.log" >&2 || true
        die "could not create the test role and database"
    fi
    # The sample database, owned by the test role so that the tests may change it.
    if ! "${psql[@]}" -U "$test_role" -d "$test_database" -f "$sample_script" >"$dir/sample.log" 2>&1; then
        cat "$dir/sample.log" >&2 || true
        die "could not load the sample database ($sample_script)"
    fi

    cat >"$env_file" <<EOF
KEP_TEST_PGHOST=$folder
KEP_TEST_PGPORT=$port
KEP_TEST_PGDATABASE=$test_database
KEP_TEST_PGUSER=$test_role
EOF
    note "$("$bindir/postgres" --version) runs in $folder (socket $folder/$socket_name)"
}

case "$action" in
start) start_server ;;
stop) stop_server ;;
*) usage ;;
esac
