#!/usr/bin/env bash
# Builds the parser's libFuzzer target with clang, AddressSanitizer and UBSan (build-fuzz/) and
# runs it on one core.
#
#   scripts/fuzz-parser.sh [SECONDS] [CORPUS]   run for SECONDS (default 600); CORPUS is a folder
#                                               of PL/SQL files read for seeds (default
#                                               ../shared/corpus/plsql beside the project)
#
# Seeds: the small inputs in fuzz/seeds, and the corpus files cut into pieces at their "/" lines,
# made at each run in build-fuzz/fuzz/corpus-seeds (the corpus itself is only read). What the
# fuzzer finds that grows coverage stays in build-fuzz/fuzz/work for the next run. A crash, a hang
# (over 10 seconds for one input) or a run out of memory (2 GB) is written to
# build-fuzz/fuzz/artifacts/ (crash-*, timeout-*, oom-*); minimise it with
#   build-fuzz/bin/plsql_parser_fuzzer -minimize_crash=1 -runs=10000 ARTIFACT
# and keep the result under tests/parser/data/fuzz/, where tst_plsqlhostileinput parses it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
corpus=${2:-$root/../shared/corpus/plsql}
build=$root/build-fuzz
work=$build/fuzz

[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "fuzz-parser: SECONDS must be a whole number" >&2; exit 2; }

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DKEP_FUZZ=ON \
        -DKEP_BUILD_TESTS=OFF -DKEP_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j2 --target plsql_parser_fuzzer

mkdir -p "$work/work" "$work/artifacts"
rm -rf "$work/corpus-seeds"
mkdir -p "$work/corpus-seeds"
if [[ -d "$corpus" ]]; then
    find "$corpus" -type f \( -iname '*.sql' -o -iname '*.pk[sbg]' -o -iname '*.plb' \
        -o -iname '*.pck' -o -iname '*.prc' -o -iname '*.fnc' -o -iname '*.trg' \
        -o -iname '*.tp[sb]' \) -print0 |
        while IFS= read -r -d '' file; do
            stem=$(echo "$file" | md5sum | cut -c1-12)
            # One seed per object: the pieces between lines holding only "/".
            awk -v out="$work/corpus-seeds/$stem" '
                { print > (out "-" piece) }
                /^[ \t]*\/[ \t]*\r?$/ { close(out "-" piece); piece++ }
            ' piece=0 "$file"
        done
    echo "fuzz-parser: $(find "$work/corpus-seeds" -type f | wc -l) seeds from $corpus"
else
    echo "fuzz-parser: no corpus at $corpus; seeds from fuzz/seeds only"
fi

exec "$build/bin/plsql_parser_fuzzer" -dict="$root/fuzz/plsql.dict" -timeout=10 \
    -rss_limit_mb=2048 -max_len=16384 -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/work" "$root/fuzz/seeds" "$work/corpus-seeds"
