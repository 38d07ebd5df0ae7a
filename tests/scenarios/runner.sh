#!/usr/bin/env bash
# usage: tests/scenarios/runner.sh BUILD WORK
# Plays small scenarios in the sample to hold the runner to its rules: an error line that the scenario did not name
# fails it, one that it named does not; its print shows; its screenshots go beside the game's folder; a skip exits
# with the code that CTest counts as skipped; and the time limit ends a wait that never ends, naming it.
set -euo pipefail
source "$(dirname "$0")/shared/fresh-work.sh" "$@"

# play NAME EXPECTED-EXIT-CODE TEXT-IN-THE-OUTPUT LUA
play() {
    local name=$1 expected=$2 text=$3 status=0
    cat >"$work/$name.lua" <<LUA
local Healthy = assert(loadfile("$root/tests/scenarios/shared/HealthyErrors.lua"))()
for _, step in ipairs({"start", "close", "disconnect"}) do Scenario.AllowErrors(Healthy[step]) end
$4
LUA
    "$root/tools/sample.sh" "$build" "$work/$name" davado-scenario "$work/$name.lua" >"$work/$name.out" 2>&1 || status=$?
    if ((status != expected)) || ! grep -qF -- "$text" "$work/$name.out"; then
        printf '%s: exit code %s, expected %s with "%s" in the output:\n' "$name" "$status" "$expected" "$text" >&2
        tail -n 40 "$work/$name.out" >&2
        exit 1
    fi
}

play unnamed 1 "an error that nobody named" 'RUDavado.UELogMan.LogError("an error that nobody named")'
play named 0 "printed by the scenario" '
Scenario.AllowErrors({"an error that the scenario named"})
RUDavado.UELogMan.LogError("an error that the scenario named")
print("printed by the scenario")
Scenario.Screenshot("runner")'
[[ -f $work/named/screenshots/runner.png ]] || { echo "The screenshot is not beside the game's folder." >&2 && exit 1; }
play skipped 77 "skipped, since this is no machine for it" 'Scenario.Skip("this is no machine for it")'
play late 1 "waiting for what never comes" '
Scenario.TimeLimit = Scenario.WallSeconds() + 2
WaitUntil("what never comes", function() return false end)'
echo "The runner fails on an unnamed error, passes a named one, shows print, skips, and keeps its time limit."
