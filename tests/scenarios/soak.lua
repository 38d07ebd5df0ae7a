-- Rounds of login, the village, a fight, the bag in both languages and a logout, each round with the next way of
-- logging out, and after each round the counts of what the client holds.
--
-- A round is compared with the last earlier one, from the settled round on, that ended with the same way of logging
-- out: the count of objects may not have grown by more than a few, the counts of assets, script references, threads
-- and descriptors must be equal, and from the fifth round on resident memory may have grown by 5 % at most (but for
-- the address sanitizer, which keeps freed memory back). The short form, which CI plays,
-- has 6 rounds and compares the sixth with the first. DAVADO_SOAK=full plays 50 and compares each from the tenth on
-- with one of the fifth to the ninth; DAVADO_SOAK_ROUNDS sets another number. Each round's counts go to the standard
-- error, and with DAVADO_SOAK_REPORT=FILE to the end of FILE too.
--
-- A logout to the update screen closes the script state, so the runner plays this file again in the next one, and
-- the rounds so far are kept across with `Scenario.Keep`.

local DlgLogin, DlgHud, DlgBag = require("DlgLogin"), require("DlgHud"), require("DlgBag")
local Game, World, Welcome = require("Game"), require("World"), require("Welcome")
local Frame, Languages = RUDavado.UEMainFrame, RUDavado.UELanguage
local Json = require("cjson")
local Steps = Include("shared/Steps.lua")
local Healthy = Include("shared/HealthyErrors.lua")
for _, step in ipairs({"start", "close", "login", "movie", "language", "disconnect", "refused", "restart"}) do
    Scenario.AllowErrors(Healthy[step])
end

local FULL = os.getenv("DAVADO_SOAK") == "full"
local ROUNDS = tonumber(os.getenv("DAVADO_SOAK_ROUNDS") or "") or FULL and 50 or 6
local SETTLED = FULL and 5 or 1
local REPORT = os.getenv("DAVADO_SOAK_REPORT")
-- Real seconds a round may take, with the start; the sanitizers slow a round down several times over.
local ROUND_SECONDS = Scenario.HasAddressSanitizer() and 240 or 60
Scenario.TimeLimit = 120 + ROUNDS * ROUND_SECONDS
-- How many objects a round may differ by without a leak: frames that were still on their way, and what a character
-- back in the pool keeps of the action or effect it last played.
local OBJECT_NOISE = 8
-- Memory grows over the first rounds, as caches fill and the allocator finds its size.
local WARM_ROUND = 5
-- How much resident memory may grow, as a part of that after the round compared with.
local MEMORY_SPREAD = 0.05
local State, Logout = Frame.CLIENT_STATE, Frame.LOGOUT_TYPE

local function IsOpen(dialog) return dialog.panel and not IsNull(dialog.panel) end

local function WaitForTheLoginDialog()
    WaitUntil("the login dialog", function()
        return Frame.Get().ClientState == State.GAMELOGIN and DlgLogin.enter and not DlgLogin.enter.IsNull
    end)
    WaitFrames(8)
end

-- The values at whole-number keys that `luaL_ref` gave out and that are not yet given back; a freed one holds the
-- number of the next free one.
local function ScriptReferences()
    local count = 0
    for _, value in pairs(debug.getregistry()) do
        if type(value) ~= "number" then count = count + 1 end
    end
    return count
end

local function Counts()
    -- The runner keeps the log's errors until the end, which would show as growth.
    local faults = Scenario.Faults()
    assert(faults == "", "the log holds faults:\n" .. faults)
    Scenario.ForgetErrors()
    -- What scripts dropped, and then what the host frees between frames.
    for _ = 1, 3 do
        collectgarbage("collect")
        WaitFrames(2)
    end
    return {
        objects = Scenario.LiveObjects(),
        assets = Scenario.LoadedAssets(),
        references = ScriptReferences(),
        threads = Scenario.Threads(),
        descriptors = Scenario.Descriptors(),
        residentKilobytes = Scenario.ResidentKilobytes(),
        heapKilobytes = math.floor(Scenario.HeapKilobytes()),
        scriptKilobytes = math.floor(collectgarbage("count")),
    }
end

-- Into the village, past the welcome of a first arrival in this script state.
local function LogIn(fromTheDialog)
    if fromTheDialog then
        Click(ScreenPoint(DlgLogin, "Enter"))
    else
        Game:LogIn()
    end
    WaitUntil("the player", function() return World.player and World.player.actor.loaded end)
    WaitUntil("the villagers", function() return World.others[3] and World.others[3].loaded end)
    if Welcome.playing then
        -- A click skips the movie.
        WaitUntil("the end of the movie", function()
            Click(480, 270)
            return Welcome.movieEnded
        end)
        WaitUntil("the end of the welcome", function() return Welcome.cutSceneEnded end)
    end
    WaitUntil("the HUD", function() return IsOpen(DlgHud) end)
    WaitFrames(3)
    return World.player
end

local function Fight(player)
    Steps.CastUntilAHit(player)
    WaitUntil("the end of the cast", function() return not player.actor:IsPlaying("cast") end)
end

-- The bag, in both languages, and closed again.
local function OpenTheBag()
    Click(ScreenPoint(DlgHud, "TopRight/Bag"))
    WaitUntil("the bag's cells", function() return DlgBag.lastFilled end)
    WaitUntil("the hero in the bag", function() return DlgBag.hero.loaded end)
    local language = Languages.GetCurLanguage()
    for _ = 1, 2 do
        Click(ScreenPoint(DlgBag, "Language"))
        WaitUntil("the bag in the other language", function() return DlgBag.lastFilled and DlgBag.hero.loaded end)
    end
    assert(Languages.GetCurLanguage() == language)
    Click(ScreenPoint(DlgBag, "Close"))
    WaitUntil("the bag to close", function() return not DlgBag.hero end)
end

-- Each way of logging out, and where it leaves the client. A round ends with the next one, so that the settled
-- round and the last one end with the same way when their distance is a multiple of the number of ways.
local LOGOUTS = {
    {name = "to the update screen", restarts = true, Leave = function() Frame.Get():LogoutGame(Logout.EXIT) end},
    {name = "to the choice of role", Leave = function() Frame.Get():LogoutGame(Logout.RESELROLE) end},
    {name = "to reconnect", reconnects = true, Leave = function() Frame.Get():LogoutGame(Logout.RECONNECT) end},
    {name = "by the SDK", Leave = function() UEPlatform.SDKMan.GetInstance():SDKLogout() end},
    {name = "by the HUD's button", Leave = function() Click(ScreenPoint(DlgHud, "TopRight/LogOut")) end},
}

local function LogoutOf(round) return LOGOUTS[(round - 1) % #LOGOUTS + 1] end

local function Kept(name)
    local text = Scenario.Kept(name)
    return text ~= "" and Json.decode(text) or nil
end

local function Report(round, counts)
    local line = ("soak: round %d, after logging out %s: %s"):format(round, LogoutOf(round).name, Json.encode(counts))
    io.stderr:write(line, "\n")
    if REPORT then
        local file = assert(io.open(REPORT, "a"))
        file:write(line, "\n")
        file:close()
    end
end

-- Compares the round with the last earlier one from the settled round on that ended the same way.
local function Check(round, counts)
    local rounds = Kept("rounds") or {}
    rounds[round] = counts
    Scenario.Keep("rounds", Json.encode(rounds))
    Report(round, counts)
    local base = SETTLED + (round - SETTLED) % #LOGOUTS
    if round <= base or round < SETTLED then return end
    local settled = rounds[base]
    local function Compare(name, holds)
        assert(holds(counts[name], settled[name]), ("after round %d there are %s %s, and after round %d there were %s")
            :format(round, counts[name], name, base, settled[name]))
    end
    Compare("objects", function(now, before) return now <= before + OBJECT_NOISE end)
    for _, name in ipairs({"assets", "references", "threads", "descriptors"}) do
        Compare(name, function(now, before) return now == before end)
    end
    if base >= WARM_ROUND and not Scenario.HasAddressSanitizer() then
        Compare("residentKilobytes", function(now, before) return now <= before * (1 + MEMORY_SPREAD) end)
    end
end

-- The rounds that a script state before this one played.
local played = tonumber(Scenario.Kept("played")) or 0
local reconnecting = false
WaitForTheLoginDialog()
if played > 0 then Check(played, Counts()) end

for round = played + 1, ROUNDS do
    local player = LogIn(not reconnecting)
    Fight(player)
    OpenTheBag()

    local logout = LogoutOf(round)
    Scenario.Keep("played", tostring(round))
    if logout.restarts then
        Scenario.PlayAgainInNewState()
        logout.Leave()
        WaitUntil("the scripts to start again", function() return false end)
    end
    logout.Leave()
    reconnecting = logout.reconnects
    if reconnecting then
        WaitUntil("the state of reconnecting", function()
            return Frame.Get().ClientState == State.RECONNECT and not World.player
        end)
    else
        WaitForTheLoginDialog()
    end
    Check(round, Counts())
end
