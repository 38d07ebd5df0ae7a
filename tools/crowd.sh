#!/usr/bin/env bash
# usage: tools/crowd.sh [--perf] [BUILD]
# Plays benchmarks/crowd.lua on the optimised build (or BUILD) and prints the times of its frames. With --perf it also
# records the measured frames with `perf record -g`, and prints where the main thread's time went: into the OpenGL
# driver, or into the rest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
perf=false
[[ ${1:-} == --perf ]] && perf=true && shift
build=$(realpath "${1:-$root/build}")
work=$build/crowd
ninja -C "$build" -j "${JOBS:-3}" davado-scenario davado-recipes davado-pack davado-devserver >&2
scenario=("$root/tools/scenario.sh" "$build" "$work" "$root/benchmarks/crowd.lua")
if ! $perf; then
    exec "${scenario[@]}"
fi

rm -rf "$work.perf" && mkdir -p "$work.perf"
control=$work.perf/control
mkfifo "$control"
export DAVADO_PERF_CONTROL=$control
perf record --call-graph dwarf,32768 -F 250 --delay=-1 --control "fifo:$control" -o "$work.perf/perf.data" -- "${scenario[@]}"
perf script -i "$work.perf/perf.data" -F pid,tid,comm,ip,sym,dso 2>/dev/null |
    python3 "$root/tools/crowd-split.py" "$control.traces" >"$work.perf/split.txt"
head -n 60 "$work.perf/split.txt"
