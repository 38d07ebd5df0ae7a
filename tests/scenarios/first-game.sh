#!/usr/bin/env bash
# usage: tests/scenarios/first-game.sh BUILD WORK
# Follows docs/first-game.md from an empty folder WORK, taking every file and command from the page, and fails where
# the page's game does not do what the page says: up to the scenario of its step 5, the signed release of its step 6
# with that scenario played on the installed game, and the update of its step 7.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
export DAVADO=$root
build=$(realpath "$1")
page=$root/docs/first-game.md
rm -rf "$2"
mkdir -p "$2"
work=$(realpath "$2")
cd "$work"

# The code block after the first line of the page that holds TEXT, or with `--with` the block that holds it.
block() {
    python3 - "$page" "$@" <<'PY'
import sys
lines = open(sys.argv[1]).read().split("\n")
within = sys.argv[2] == "--with"
text = sys.argv[-1]
fenced, found = False, None
for i, line in enumerate(lines):
    if line.startswith("```"):
        fenced = not fenced
        start = i
    elif text in line and fenced == within:
        found = i
        break
first = start if within else next(i for i in range(found, len(lines)) if lines[i].startswith("```"))
last = next(i for i in range(first + 1, len(lines)) if lines[i].startswith("```"))
print("\n".join(lines[first + 1:last]))
PY
}
file() { block "\`$1\`" >"$1"; }
fail() {
    echo "first-game.md, $1" >&2
    exit 1
}
# The page's commands run the programs of $DAVADO/build; these run those of BUILD.
commands() {
    local text
    text=$(block --with "$1") || fail "has no commands with: $1"
    sed "s|\$DAVADO/build|$build|g" <<<"$text"
}
client() { "$build/bin/davado" --app . --data ../data --headless "$@"; }

# 0. The programs
steps=$(commands 'export DAVADO=')
eval "$(grep -v '^export DAVADO=' <<<"$steps")"
status=0
client --frames 60 >/dev/null 2>step0.log || status=$?
grep -q "cannot open UELuaMain" step0.log || fail "step 0: the log does not say that UELuaMain is missing"
((status == 1)) || fail "step 0: a game that cannot start ends with status $status"
grep -qx "davado: the game cannot start: cannot open UELuaMain: No such file or directory" step0.log ||
    fail "step 0: the terminal does not say why the game cannot start"
# Headless and without a count of frames, nobody can press the error box's button: the client ends by itself.
timeout 120 "$build/bin/davado" --app . --data ../data --headless >/dev/null 2>&1 && status=0 || status=$?
((status == 1)) || fail "step 0: headless and without --frames, a game that cannot start ends with status $status"

# 1. The main scripts
for script in UELuaMain Login Game; do file "Assets/Resources/LuaGen64/Lua/$script.lua"; done
steps=$(commands 'mkdir -p Assets/Resources/Config/Language')
eval "$steps"
client --frames 60 >/dev/null 2>step1.log
grep -q "Hello from my game" step1.log || fail "step 1: the terminal has no 'Hello from my game'"
grep -q "Hello from my game" ../data/UELog/UELog_*.txt || fail "step 1: the log file in data/UELog has no 'Hello'"

# 2. A map: the two locals go at the top of Game.lua, and its DoStartLogin is replaced.
steps=$(commands 'S=$DAVADO/sample/Assets/Resources')
eval "$steps"
python3 - "$(block 'In `Game.lua`, load the map')" <<'PY'
import sys
lines = sys.argv[1].split("\n")
path = "Assets/Resources/LuaGen64/Lua/Game.lua"
text = open(path).read()
text = text.replace("local Game = {}", "\n".join(lines[:2]) + "\n\nlocal Game = {}", 1)
start = text.index("function Game:DoStartLogin()")
end = text.index("\nend\n", start) + 5
text = text[:start] + "\n".join(lines[3:]).rstrip("\n") + "\n" + text[end:]
open(path, "w").write(text)
PY
client --frames 90 >/dev/null 2>step2.log
grep -q "^Host::Error\|Exception" step2.log && fail "step 2: the client logged an exception"

# 3. A character, a dialog and a skill
steps=$(commands 'mkdir -p Assets/Resources/Model/Hero')
eval "$steps"
file Assets/Resources/LuaGen64/Lua/Hero.lua
file Assets/Resources/Interface/Dialog/Phone/DlgHud.template
file Assets/Resources/LuaGen64/Lua/DlgHud.lua
block 'And `Game.lua` as a whole' >Assets/Resources/LuaGen64/Lua/Game.lua

# 4. A list: a line at the end of Game:Tick, and a function below Game:CastSkill.
file Assets/Resources/Interface/Dialog/Phone/DlgBag.template
file Assets/Resources/LuaGen64/Lua/DlgBag.lua
python3 - "$(block 'let B open and close the bag')" "$(block 'at the end of `Game:Tick`')" <<'PY'
import sys
line, function = sys.argv[1], sys.argv[2]
path = "Assets/Resources/LuaGen64/Lua/Game.lua"
text = open(path).read()
end = text.index("\nend\n", text.index("function Game:Tick()"))
text = text[:end] + "\n" + line.rstrip("\n") + text[end:]
end = text.index("\nend\n", text.index("function Game:CastSkill()")) + 5
text = text[:end] + "\n" + function.rstrip("\n") + "\n" + text[end:]
open(path, "w").write(text)
PY

# 5. Play it by script: the scenario asserts the walk, the cast, the hit and the list's choice.
mkdir -p ../tests
block '`../tests/allowed-errors.txt`' >../tests/allowed-errors.txt
block 'And `../tests/walk.lua`' >../tests/walk.lua
steps=$(commands '$DAVADO/build/bin/davado-scenario ../tests/walk.lua')
eval "$steps" >step5.log 2>&1 || {
    cat step5.log >&2
    fail "step 5: the scenario failed"
}
for picture in first-game first-game-list; do
    [[ -s ../screenshots/$picture.png ]] || fail "step 5: no screenshots/$picture.png"
done

# 6. Publish it, signed
steps=$(commands 'openssl genpkey')
eval "$steps" >keygen.log 2>&1 || fail "step 6: the key pair was not made"
steps=$(commands 'mkdir -p installed/StreamingAssets')
grep -q "davado-scenario ../tests/walk.lua" <<<"$steps" || fail "step 6: the scenario does not play the installed game"
# Inside eval under || a failing command does not stop the steps, so the scenario's own exit code is kept.
scenario=0
steps=$(sed '/davado-scenario/s/$/ || scenario=$?/' <<<"$steps")
eval "$steps" >step6.log 2>&1 || {
    cat step6.log >&2
    fail "step 6: the release failed"
}
((scenario == 0)) || {
    cat step6.log >&2
    fail "step 6: the scenario failed on the installed game, with exit code $scenario"
}
[[ -f published/802_18_5_0/version.txt.sig ]] || fail "step 6: the manifest is not signed"
downloaded=$(ls player/Update/*.bundle | wc -l)
((downloaded > 0 && downloaded == $(ls published/802_18_5_1/*.bundle | wc -l))) ||
    fail "step 6: the installation did not download every bundle"

# 7. Publish an update
sed -i 's/"mColor": \[0.07, 0.1, 0.18, 0.7\]/"mColor": [0.5, 0.1, 0.1, 0.8]/' \
    mygame/Assets/Resources/Interface/Dialog/Phone/DlgHud.template
steps=$(commands '--sign release-key.pem --quiet')
eval "$steps"
[[ $(ls published/802_18_5_2) == Interface.bundle ]] || fail "step 7: the update holds more than Interface.bundle"

# The hot fix that step 7 points to: hot-fixes.md's module, run from the top of UELuaMain, published as any change,
# reaches the installed game at its next start.
page=$root/docs/hot-fixes.md
scripts=mygame/Assets/Resources/LuaGen64/Lua
block --with '-- HotFixes.lua:' >$scripts/HotFixes.lua
grep -qx 'require("HotFixes")' <<<"$(block --with 'require("HotFixes")')" || fail "hot-fixes.md: no require of the module"
sed -i '/^local Main = {}$/i require("HotFixes")' $scripts/UELuaMain.lua
eval "$steps"
[[ $(ls published/802_18_5_3 | tr '\n' ' ') == "BundleInfo.bytes LuaGen64.bundle " ]] ||
    fail "hot-fixes.md: the fix's release holds $(ls published/802_18_5_3 | tr '\n' ' ')"
echo 'assert(package.loaded.HotFixes, "the hot fix did not run")' >tests/fixed.lua
rm player/sdk.json
"$build/bin/davado-devserver" published --configure player >devserver.log 2>&1 &
server=$!
until [[ -f player/sdk.json ]]; do sleep 0.1; done
status=0
# A game that cannot start would wait out the whole time limit.
(cd installed && timeout 120 "$build/bin/davado-scenario" ../tests/fixed.lua --app . --data ../player \
    --allow-errors ../tests/allowed-errors.txt) >hot-fix.log 2>&1 || status=$?
kill "$server"
((status == 0)) || { cat hot-fix.log >&2 && fail "hot-fixes.md: the installed game does not run the fix"; }

# A fix taken in play: the game gets hot-fixes.md's CheckForFix in a release of its own. While the installed game plays
# it, a fix that makes the button green is published as mandatory; the game takes it, and the new HUD is on the screen.
python3 - "$(block --with 'function Game:CheckForFix()')" <<'PY'
import sys
path = "mygame/Assets/Resources/LuaGen64/Lua/Game.lua"
text = open(path).read()
end = text.rindex("\nreturn Game")
open(path, "w").write(text[:end] + "\n" + sys.argv[1].rstrip("\n") + "\n" + text[end:])
PY
eval "$steps"
cat >tests/in-play.lua <<'LUA'
-- Plays the installed game until the shell has published the fix, takes it, and then looks at the new HUD.
local Game, DlgHud = require("Game"), require("DlgHud")
WaitUntil("the characters", function() return Game.player and Game.player.loaded end)
WaitFrames(10)
local fixed = Scenario.Kept("fixed") ~= ""
if fixed then
    Scenario.Screenshot("hot-fix-in-play")
    assert(DlgHud.panel, "the new scripts opened no HUD of their own: the old one is on the screen")
end
-- On the button's disc, off its star.
local x, y = ScreenPoint(DlgHud, "BottomRight/Skill")
x = x + 40
local function Exists(path)
    local file = io.open(path)
    if file then file:close() end
    return file ~= nil
end
if not fixed then
    local before = Scenario.Pixel(x, y)
    assert(before.r > before.g, "the button is not red before the fix")
    Scenario.Keep("fixed", "asked")
    io.open("../playing", "w"):close()
    WaitUntil("the fix to be published", function() return Exists("../published-fix") end)
    Scenario.PlayAgainInNewState()
    Game:CheckForFix()
    WaitUntil("the fix to be taken", function() return false end)
end
assert(package.loaded.HotFixes and IN_PLAY_FIX, "the scripts of the fix do not run")
local after = Scenario.Pixel(x, y)
assert(after.g > after.r, "the old HUD is on the screen: the button is not green")
Click(x - 40, y)
WaitUntil("the cast from the new HUD's button", function() return Game.player:IsPlaying("cast") end)
LUA
echo 'game is null!' >>tests/allowed-errors.txt
rm -f playing published-fix player/sdk.json
"$build/bin/davado-devserver" published --configure player >devserver.log 2>&1 &
server=$!
until [[ -f player/sdk.json ]]; do sleep 0.1; done
(cd installed && timeout 300 "$build/bin/davado-scenario" ../tests/in-play.lua --app . --data ../player \
    --allow-errors ../tests/allowed-errors.txt) >in-play.log 2>&1 &
scenario=$!
until [[ -f playing ]]; do kill -0 "$scenario" 2>/dev/null || break; sleep 0.1; done
sed -i 's/"mColor": \[0.5, 0.1, 0.1, 0.8\]/"mColor": [0.1, 0.5, 0.1, 0.8]/' \
    mygame/Assets/Resources/Interface/Dialog/Phone/DlgHud.template
echo 'IN_PLAY_FIX = true' >>$scripts/HotFixes.lua
eval "$(sed 's/--quiet/--quiet --mandatory/' <<<"$steps")"
touch published-fix
status=0
wait "$scenario" || status=$?
kill "$server"
((status == 0)) || { cat in-play.log >&2 && fail "hot-fixes.md: the game does not take a fix in play"; }
echo "Followed first-game.md to its end, and its hot fixes, at the next start and in play."
