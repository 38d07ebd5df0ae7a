-- Two hundred of the sample's characters in the village, all fighting: they walk, cast the hero's skill at one another
-- with its bolts, bursts, hit actions and sounds, and the HUD names each of them. It measures the frames and prints
-- their time, and that of the main thread's processor, in milliseconds.
--
-- tools/crowd.sh runs it. The crowd stands in for what the game server would send: each one's place ten times a
-- second, and the skills that they cast. DAVADO_CROWD sets the number of characters, DAVADO_CROWD_FRAMES that of the
-- frames measured, and DAVADO_PERF_CONTROL names the control pipe of a `perf record` to switch on while it measures.

local DlgHud, Game, World = require("DlgHud"), require("Game"), require("World")
local DlgLogin = require("DlgLogin")
local Vector3 = Host.Vector3

-- What a healthy start, login and end of the sample write at error level; any other error line fails the run.
local Healthy = Include("../tests/scenarios/shared/HealthyErrors.lua")
for _, step in ipairs({"start", "close", "login", "movie", "disconnect"}) do Scenario.AllowErrors(Healthy[step]) end

local COUNT = tonumber(os.getenv("DAVADO_CROWD") or "200")
local MEASURED_FRAMES = tonumber(os.getenv("DAVADO_CROWD_FRAMES") or "300")
local WARM_UP_SECONDS = 4
-- The field they fight on, in front of the place where the player arrives and facing the camera.
local LEFT, RIGHT, NEAR, FAR = -12, 12, -4, 16
local WALK_METRES_PER_SECOND = 3
local REPORT_FRAMES = 3
local CAST_SECONDS, LEAST_CAST_INTERVAL, MOST_CAST_INTERVAL = 1, 2, 5
local REACH = 10
local FIRST_ID = 100000

math.randomseed(27)

local function AnyPlace()
    return LEFT + math.random() * (RIGHT - LEFT), NEAR + math.random() * (FAR - NEAR)
end

-- Into the village without the welcome, which would hold the camera.
WaitUntil("the login dialog", function() return DlgLogin.enter and not DlgLogin.enter.IsNull end)
WaitFrames(8)
Game.welcomed = true
Click(ScreenPoint(DlgLogin, "Enter"))
WaitUntil("the player", function() return World.player and World.player.actor.loaded end)
WaitUntil("the HUD", function() return DlgHud.panel and not IsNull(DlgHud.panel) end)

local fighters = {}
for index = 1, COUNT do
    local x, z = AnyPlace()
    local fighter = {id = FIRST_ID + index, name = "Fighter " .. index, x = x, z = z, heading = 0, castUntil = 0}
    fighter.toX, fighter.toZ = AnyPlace()
    fighter.nextCast = LEAST_CAST_INTERVAL + math.random() * (MOST_CAST_INTERVAL - LEAST_CAST_INTERVAL)
    fighters[index] = fighter
    World:SeeOther(fighter.id, fighter.name, x, z, 0)
end
WaitUntil("the crowd", function()
    for _, fighter in ipairs(fighters) do
        local actor = World.others[fighter.id]
        if not (actor and actor.loaded) then return false end
    end
    return true
end)

local casts, seconds = 0, 0

local function Walk(fighter, step)
    local dx, dz = fighter.toX - fighter.x, fighter.toZ - fighter.z
    local distance = math.sqrt(dx * dx + dz * dz)
    if distance < step then
        fighter.toX, fighter.toZ = AnyPlace()
        return
    end
    fighter.x, fighter.z = fighter.x + dx / distance * step, fighter.z + dz / distance * step
    fighter.heading = math.deg(math.atan2(dx, dz))
end

-- Somebody else within reach, or nobody after a few tries.
local function ChooseTarget(fighter)
    for _ = 1, 4 do
        local other = fighters[math.random(COUNT)]
        local dx, dz = other.x - fighter.x, other.z - fighter.z
        if other ~= fighter and dx * dx + dz * dz < REACH * REACH then return other, dx, dz end
    end
end

local function Cast(fighter)
    fighter.nextCast = seconds + LEAST_CAST_INTERVAL + math.random() * (MOST_CAST_INTERVAL - LEAST_CAST_INTERVAL)
    local target, dx, dz = ChooseTarget(fighter)
    if not target then return end
    fighter.castUntil, fighter.heading = seconds + CAST_SECONDS, math.deg(math.atan2(dx, dz))
    World:SeeSkill(fighter.id, target.id)
    casts = casts + 1
end

local frame = 0
local function Fight()
    local delta = Host.Time.Delta
    seconds, frame = seconds + delta, frame + 1
    for _, fighter in ipairs(fighters) do
        -- One stands still while casting.
        if seconds >= fighter.castUntil then Walk(fighter, WALK_METRES_PER_SECOND * delta) end
        if seconds >= fighter.nextCast then Cast(fighter) end
    end
    if frame % REPORT_FRAMES == 0 then
        for _, fighter in ipairs(fighters) do
            World:SeeOther(fighter.id, fighter.name, fighter.x, fighter.z, fighter.heading)
        end
    end
end

local function FightFor(frames)
    for _ = 1, frames do
        Fight()
        coroutine.yield()
    end
end

FightFor(math.ceil(WARM_UP_SECONDS * 30))
Scenario.Screenshot("crowd")

local control = os.getenv("DAVADO_PERF_CONTROL")
local function TellPerf(command)
    if not control then return end
    local pipe = assert(io.open(control, "w"))
    pipe:write(command, "\n")
    pipe:close()
end

local walls, threads = {}, {}
local castsBefore = casts
TellPerf("enable")
local wall, thread = Scenario.WallSeconds(), Scenario.ThreadSeconds()
for index = 1, MEASURED_FRAMES do
    Fight()
    coroutine.yield()
    local nowWall, nowThread = Scenario.WallSeconds(), Scenario.ThreadSeconds()
    walls[index], threads[index] = (nowWall - wall) * 1000, (nowThread - thread) * 1000
    wall, thread = nowWall, nowThread
end
TellPerf("disable")

-- The scripts' compiled code has no file either: tell the profile where it lies, so that it is not taken for Mesa's.
if control then
    local traces = assert(io.open(control .. ".traces", "w"))
    local util = CompiledCode
    for trace = 1, 65535 do
        local code, address = util.tracemc(trace)
        if code then traces:write(string.format("%x %x\n", address, address + #code)) end
    end
    traces:close()
end

local function Summary(list)
    local sorted, sum = {}, 0
    for index, value in ipairs(list) do sorted[index], sum = value, sum + value end
    table.sort(sorted)
    local function At(share) return sorted[math.max(1, math.ceil(share * #sorted))] end
    return string.format("mean %.1f  median %.1f  90%% %.1f  most %.1f", sum / #sorted, At(0.5), At(0.9), At(1))
end

local hit = 0
for _, fighter in ipairs(fighters) do
    if World.others[fighter.id]:IsPlaying("hit") then hit = hit + 1 end
end
io.stderr:write(string.format("crowd: %d characters, %d frames, %d casts while measured, %d being hit at the end\n",
    COUNT, MEASURED_FRAMES, casts - castsBefore, hit))
io.stderr:write("crowd: frame ms          " .. Summary(walls) .. "\n")
io.stderr:write("crowd: main thread ms    " .. Summary(threads) .. "\n")
assert(casts > castsBefore, "nobody cast")
