#!/usr/bin/env bash
# usage: tools/scenario.sh BUILD WORK SCENARIO
# Plays a scenario from a fresh installation in the folder WORK (see tools/sample.sh), with WORK/data as the current
# folder. Where the machine allows it, it runs in a network of its own that has only the loopback device, so
# that nothing a scenario does reaches another host; DAVADO_ISOLATED=1 then tells the scenario so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
scenario=$(realpath "$3")
rm -rf "$2"
mkdir -p "$2/data"
work=$(realpath "$2")
cd "$work/data"
if [[ -z ${DAVADO_ISOLATED:-} ]]; then
    # As root a network namespace needs no more; elsewhere it needs a user namespace of its own.
    for isolate in "unshare --net" "unshare --net --map-root-user"; do
        if $isolate true 2>/dev/null; then
            exec $isolate env DAVADO_ISOLATED=1 bash -c 'ip link set lo up && exec "$@"' isolated \
                "$root/tools/sample.sh" "$build" "$work" davado-scenario "$scenario"
        fi
    done
fi
exec "$root/tools/sample.sh" "$build" "$work" davado-scenario "$scenario"
