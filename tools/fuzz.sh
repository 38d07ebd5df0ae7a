#!/usr/bin/env bash
# usage: tools/fuzz.sh [--seconds N] [--jobs N] [TARGET...]
# Builds the libFuzzer targets of tests/fuzz (the preset "fuzz") and runs each, or only the named ones, for N seconds
# (600), at most N at once (3), each with 256 MB of memory and 10 seconds for one input.
#
#   build/fuzz/corpus/TARGET     what the target has found so far, seeded from the fixtures that tests/fuzz/seeds.txt
#                                lists; later runs go on from there
#   build/fuzz/findings/TARGET/  crashes, hangs and allocations over the limit, one file each
#   build/fuzz/logs/TARGET.log   the fuzzer's own output, whose last lines give the executions and the coverage
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/build.sh

seconds=600
jobs=3
targets=()
while (($#)); do
    case $1 in
    --seconds) seconds=$2 && shift ;;
    --jobs) jobs=$2 && shift ;;
    -*) sed -n '2,10s/^# //p' "$0" && exit 2 ;;
    *) targets+=("$1") ;;
    esac
    shift
done
if ((${#targets[@]} == 0)); then
    for source in tests/fuzz/*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
build fuzz "${targets[@]/#/fuzz-}" davado-recipes

fuzz=$PWD/build/fuzz
if [[ ! -d $fuzz/sample ]]; then
    rm -rf "$fuzz/sample.new"
    cp -r sample "$fuzz/sample.new"
    "$fuzz/bin/davado-recipes" "$fuzz/sample.new" >/dev/null
    mv "$fuzz/sample.new" "$fuzz/sample"
fi
# The sanitizer's quarantine would otherwise count against the memory limit.
export ASAN_OPTIONS="quarantine_size_mb=16:malloc_context_size=10:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
export SDL_VIDEODRIVER=offscreen

run() {
    local target=$1 corpus=$fuzz/corpus/$1 findings=$fuzz/findings/$1/
    mkdir -p "$corpus" "$findings" "$fuzz/logs"
    while read -r pattern; do
        for seed in ${pattern/#sample\//$fuzz/sample/}; do
            [[ ! -f $seed ]] || cp "$seed" "$corpus/seed-$(basename "$seed")"
        done
    done < <(sed -n "s/^$target: *//p" tests/fuzz/seeds.txt | tr ' ' '\n')
    # A finding stops one run; the next goes on with the same corpus until the time is up.
    local deadline=$((SECONDS + seconds))
    while ((SECONDS < deadline)); do
        (cd "$findings" && nice -n 10 "$fuzz/bin/fuzz-$target" -rss_limit_mb=512 -malloc_limit_mb=256 -timeout=10 \
            -max_total_time=$((deadline - SECONDS)) -print_final_stats=1 -artifact_prefix="$findings" "$corpus") \
            >>"$fuzz/logs/$target.log" 2>&1 || true
    done
    echo "$target: $(grep -c '^==.*ERROR\|^SUMMARY' "$fuzz/logs/$target.log" || true) reports," \
        "$(find "$findings" -type f | wc -l) findings"
}

for target in "${targets[@]}"; do
    while (($(jobs -rp | wc -l) >= jobs)); do
        wait -n
    done
    run "$target" &
done
wait
