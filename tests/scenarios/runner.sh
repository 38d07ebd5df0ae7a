#!/usr/bin/env bash
# usage: tests/scenarios/runner.sh BUILD WORK
# Plays small scenarios in the sample to hold the runner to its rules: an error line that the scenario did not name
# fails it, also where a named start stands inside it, and one that it named, or that a game's own file lists, does
# not; its print shows; its screenshots go beside the game's folder; its scripts have the client's libraries, with the
# runner's helpers beside them; a skip exits with the code that CTest counts as skipped, unless the log holds faults;
# the time limit ends a wait that never ends, naming it; and a frame that never ends is cut off.
set -euo pipefail
source "$(dirname "$0")/shared/fresh-work.sh" "$@"

# Each line that the sample's scenarios allow as written by design is on the page that game teams copy them from.
while read -r start; do
    grep -qxF -- "$start" "$root/docs/scenarios.md" ||
        { echo "docs/scenarios.md does not list the error line \"$start\" that a healthy run writes." >&2 && exit 1; }
done < <(grep -v '^ *--' "$root/tests/scenarios/shared/HealthyErrors.lua" | grep -o '"[^"]*"' | sed 's/^"//; s/ *"$//')

# play NAME EXPECTED-EXIT-CODE TEXT-IN-THE-OUTPUT LUA [RUNNER ARGUMENT...]
play() {
    local name=$1 expected=$2 text=$3 status=0
    cat >"$work/$name.lua" <<LUA
local Healthy = assert(loadfile("$root/tests/scenarios/shared/HealthyErrors.lua"))()
for _, step in ipairs({"start", "close", "disconnect"}) do Scenario.AllowErrors(Healthy[step]) end
$4
LUA
    # Well above what a scenario here takes, even one that is cut off, so that a runner that hangs fails the test.
    timeout 120 "$root/tools/sample.sh" "$build" "$work/$name" davado-scenario "$work/$name.lua" "${@:5}" \
        >"$work/$name.out" 2>&1 || status=$?
    if ((status != expected)) || ! grep -qF -- "$text" "$work/$name.out"; then
        printf '%s: exit code %s, expected %s with "%s" in the output:\n' "$name" "$status" "$expected" "$text" >&2
        tail -n 40 "$work/$name.out" >&2
        exit 1
    fi
}

play unnamed 1 "an error that nobody named" 'RUDavado.UELogMan.LogError("an error that nobody named")'
play inside 1 "an error with named in the middle of it" '
Scenario.AllowErrors({"named in the middle"})
RUDavado.UELogMan.LogError("an error with named in the middle of it")'
printf '# Lines that this game writes by design.\n\nan error that the game'"'"'s file lists   \n' >"$work/allowed.txt"
play listed 0 "" 'RUDavado.UELogMan.LogError("an error that the game'"'"'s file lists, and more")' \
    --allow-errors "$work/allowed.txt"
play named 0 "printed by the scenario" '
Scenario.AllowErrors({"an error that the scenario named"})
RUDavado.UELogMan.LogError("an error that the scenario named")
print("printed by the scenario")
Scenario.Screenshot("runner")'
[[ -f $work/named/screenshots/runner.png ]] || { echo "The screenshot is not beside the game's folder." >&2 && exit 1; }
# A scenario has the client's libraries, with the runner's own helpers beside them.
play sandbox 0 "refused as in the client" '
-- As in the client, a module that is looked for in the bundles and not found leaves a line.
Scenario.AllowErrors({"LuaFileUtil.ReadZipFile file does not exist!!jit/util"})
local found, problem = pcall(require, "jit.util")
assert(not found and problem:find("module .jit.util. not found"), tostring(problem))
assert(CompiledCode.funcinfo(string.byte).addr and rawget(_G, "CompiledCode") == nil, "the runner lost its own")
print("refused as in the client")'
play skipped 77 "skipped, since this is no machine for it" 'Scenario.Skip("this is no machine for it")'
play skipped-with-faults 1 "an error before the skip" '
RUDavado.UELogMan.LogError("an error before the skip")
Scenario.Skip("this is no machine for it")'
play late 1 "waiting for what never comes" '
Scenario.TimeLimit = Scenario.WallSeconds() + 2
WaitUntil("what never comes", function() return false end)'
play stuck 1 "stuck in a frame" '
Scenario.TimeLimit = Scenario.WallSeconds() + 2
while true do end'
echo "The runner fails on an unnamed error, passes a named or listed one, shows print, skips, and keeps its time limit."
