#!/usr/bin/env bash
# usage: tools/sample.sh BUILD WORK PROGRAM [ARGUMENT...]
# Makes and publishes the sample in the folder WORK, and runs PROGRAM (davado or davado-scenario, from the build folder
# BUILD) on it beside the development server.
#
#   WORK/source      sample/ and what the recipes add to it, with a new signing key pair in Signing/
#   WORK/published   what the web server serves, signed with that key
#   WORK/installed   the application as a player installs it: only its movie and public key, so the first start
#                    downloads all else
#   WORK/data        the player's downloads, settings and logs
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$1/bin
work=$2
program=$3
shift 3

# What each step does, on standard error, since together they take a while.
step() { echo "$(basename "$0"): $*" >&2; }

rm -rf "$work/source" "$work/installed" "$work/data/sdk.json"
mkdir -p "$work/installed/StreamingAssets" "$work/installed/Assets/Resources/ServerList"
cp -r "$root/sample" "$work/source"
step "1 of 4, making the sample's meshes, pictures, sounds, map, movie and key pair in $work/source"
"$bin/davado-recipes" "$work/source"
cp "$work/source/StreamingAssets/"*.mp4 "$work/installed/StreamingAssets"
cp "$work/source/Signing/public.txt" "$work/installed/Assets/Resources/ServerList/"
step "2 of 4, packing and signing it into $work/published"
"$bin/davado-pack" "$work/source" --publish "$work/published" --sign "$work/source/Signing/primary.txt" --quiet

step "3 of 4, starting the development server"
"$bin/davado-devserver" "$work/published" --configure "$work/data" &
server=$!
# The program's exit code is the script's: the scenarios' runner tells a skip from a failure by it.
trap 'status=$?; kill "$server" 2>/dev/null && wait "$server" || true; exit "$status"' EXIT
until [[ -f $work/data/sdk.json ]]; do
    kill -0 "$server"
    sleep 0.02
done

frames=
for ((i = 1; i < $#; ++i)); do
    [[ ${!i} != --frames ]] || { next=$((i + 1)) && frames=", for ${!next} frames (at least $((${!next} / 30)) seconds)"; }
done
step "4 of 4, running $program on $work/installed$frames: a first start downloads the whole game"
"$bin/$program" --app "$work/installed" --data "$work/data" "$@"
