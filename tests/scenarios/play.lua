-- From a fresh installation into the village, and round it.

local World = require("World")
local Key, Vector3 = Host.Key, Host.Vector3

local function WaitForTheVillage()
    WaitUntil("the player", function() return World.player and World.player.actor.loaded end)
    WaitUntil("the villagers", function() return World.others[3] and World.others[3].loaded end)
    return World.player
end

local player = WaitForTheVillage()
assert(World.others[3].name == "小岚")
WaitSeconds(0.5)
Scenario.Screenshot("village")

-- The well stands straight ahead, and stops the walk.
Scenario.PressKey(Key.W, true)
WaitSeconds(3.6)
Scenario.PressKey(Key.W, false)
local reached = player.actor.position.z
assert(reached > 6 and reached < 9, "the well did not stop the player, who is at z " .. reached)

-- A path leads round it.
local behind = Vector3(0, 2, 13)
player:WalkTo(behind)
assert(#player.path > 1, "the path does not bend")
WaitUntil("the end of the path", function() return #player.path == 0 end)
assert(Vector3.Distance(player.actor.position, behind) < 0.5)

Click(620, 200)
assert(#player.path > 0, "a tap on the ground starts no walk")
