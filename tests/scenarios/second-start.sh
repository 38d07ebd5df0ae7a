#!/usr/bin/env bash
# usage: tests/scenarios/second-start.sh BUILD WORK
# Starts the sample twice from one fresh installation, each time up to the login dialog. The first start downloads
# the content; the second writes none of it again.
set -euo pipefail
source "$(dirname "$0")/shared/fresh-work.sh" "$@"
cat >"$work/start.lua" <<LUA
local Healthy = assert(loadfile("$root/tests/scenarios/shared/HealthyErrors.lua"))()
for _, step in ipairs({"start", "close", "disconnect"}) do Scenario.AllowErrors(Healthy[step]) end
local DlgLogin = require("DlgLogin")
WaitUntil("the login dialog", function() return DlgLogin.enter and not DlgLogin.enter.IsNull end)
LUA
start() { "$root/tools/sample.sh" "$build" "$work" davado-scenario "$work/start.lua"; }

start
downloaded=$(find "$work/data/Update" -name '*.bundle' | wc -l)
if ((downloaded == 0)); then
    echo "The first start downloaded no bundle." >&2
    exit 1
fi
touch "$work/first-start-ended"
start
again=$(find "$work/data/Update" -newer "$work/first-start-ended" -type f \( -name '*.bundle' -o -name '*.bytes' \))
if [[ -n $again ]]; then
    printf 'The second start downloaded:\n%s\n' "$again" >&2
    exit 1
fi
echo "The first start downloaded $downloaded bundles, the second none."
