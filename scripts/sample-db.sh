#!/usr/bin/env bash
# A local PostgreSQL server holding the sample database (database/kep_sample.sql), for trying the
# programs against a real company schema.
#
#   sample-db.sh start    start a fresh server with the sample database (a server this script
#                         started before is stopped and its data removed first)
#   sample-db.sh stop     stop it and remove its files
#   sample-db.sh status   whether it runs, and the connection settings
#
# The server listens only on a Unix socket (no TCP); the database and the role are both kep_test,
# without a password. Its folder is $KEP_SAMPLE_DB_DIR, by default kep-sample-db under
# $XDG_RUNTIME_DIR, or build/sample-db in the repository when that is not set.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fixture="$repo/tests/support/pg/pg_fixture.sh"

if [[ -n "${KEP_SAMPLE_DB_DIR:-}" ]]; then
    dir=$KEP_SAMPLE_DB_DIR
elif [[ -n "${XDG_RUNTIME_DIR:-}" ]]; then
    dir="$XDG_RUNTIME_DIR/kep-sample-db"
else
    dir="$repo/build/sample-db"
fi

# The settings of the running server, as "name=value" lines; fails when none runs.
show_status() {
    if ! bash "$fixture" exec "$dir" bash -c \
        'pg_isready -q -h "$KEP_TEST_PGHOST" -p "$KEP_TEST_PGPORT" -d "$KEP_TEST_PGDATABASE" \
            -U "$KEP_TEST_PGUSER"' 2>/dev/null; then
        echo "sample-db: no server runs in $dir"
        return 1
    fi
    echo "sample-db: the server runs in $dir"
    bash "$fixture" exec "$dir" bash -c \
        'echo "host (socket folder): $KEP_TEST_PGHOST"; echo "port: $KEP_TEST_PGPORT";
         echo "database: $KEP_TEST_PGDATABASE"; echo "user: $KEP_TEST_PGUSER";
         echo "company schema: F1"'
}

case "${1:-}" in
start)
    bash "$fixture" start "$dir"
    show_status
    ;;
stop) bash "$fixture" stop "$dir" ;;
status) show_status ;;
*)
    echo "usage: sample-db.sh start|stop|status" >&2
    exit 2
    ;;
esac
