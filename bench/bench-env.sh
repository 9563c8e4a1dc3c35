# The environment of the export benchmarks, sourced by export-bench.sh and export-scaling.sh:
# a work folder with drive C: mapped into it, registers generated from register.sql, and
# the program run against one of them.
#
#   bench_setup WORK          the work folder made ready; the current folder is C:\ there
#   bench_generate DB CODES N the register (CODES as in register.sql, N assets), kept while
#                             its sources stay as they are
#   bench_run DB COMMAND...   COMMAND with the program's environment set for register DB
#   BENCH_EXPORT              the program's arguments of a whole export

BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BENCH_SOURCE_DIR=$(dirname "$BENCH_DIR")
BENCH_EXPORT=(--export 'C:\out\assets.csv' --create-folders --overwrite)

bench_setup() {
    BENCH_WORK=$1
    mkdir -p "$BENCH_WORK/c" "$BENCH_WORK/xdg"
    printf '[drives]\nC = fixed %s/c\n' "$BENCH_WORK" >"$BENCH_WORK/drives.ini"
    # The level check reads the environment file in the current folder, a folder on drive C:.
    printf '[ProgramLevel]\nGK13=1\n' >"$BENCH_WORK/c/WendmoorDef.ini"
    cd "$BENCH_WORK/c"
}

bench_generate() {
    local db=$1 codes=$2 assets=$3
    if [ -f "$db" ] && [ "$db" -nt "$BENCH_DIR/register.sql" ] &&
        [ "$db" -nt "$BENCH_SOURCE_DIR/services/sqlite/schema.sql" ]; then
        return
    fi
    rm -f "$db.tmp"
    sqlite3 -bail "$db.tmp" "PRAGMA journal_mode = OFF" "PRAGMA synchronous = OFF" \
        ".read $BENCH_SOURCE_DIR/services/sqlite/schema.sql" \
        "CREATE TEMP TABLE bench_param AS SELECT $assets AS nAssets, '$codes' AS szCodes" \
        ".read $BENCH_DIR/register.sql" >/dev/null
    mv "$db.tmp" "$db"
}

bench_run() {
    local db=$1
    shift
    env ACCSYS_DB="$db" GKLINK_DRIVES="$BENCH_WORK/drives.ini" XDG_DATA_HOME="$BENCH_WORK/xdg" "$@"
}
