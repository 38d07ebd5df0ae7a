-- Steps of the sample's game that several scenarios take. `Include("shared/Steps.lua")` answers this table.
local DlgHud, World = require("DlgHud"), require("World")

local Steps = {}

-- Taps the skill button, runs `afterTheTap` if given, and waits until the player casts and somebody is hit.
function Steps.CastUntilAHit(player, afterTheTap)
    Click(ScreenPoint(DlgHud, "BottomRight/Skill"))
    if afterTheTap then afterTheTap() end
    WaitUntil("the cast", function() return player.actor:IsPlaying("cast") end)
    WaitUntil("the hit", function()
        for _, other in pairs(World.others) do
            if other:IsPlaying("hit") then return true end
        end
    end)
end

return Steps
