-- Calls every member that scripts reach with nil, wrong types, destroyed objects, not-a-number and huge values, once
-- the player is in the village. Each call must end in a result or in a script error, never in a signal. The current
-- folder is the data folder, and the only paths given are inside it. docs/robustness.md tells more.
--
-- The short form, which CI runs, gives each argument in turn the first odd value of each kind (nil, a wrong type, not a
-- number, a huge number, a destroyed object); DAVADO_WALK=full gives each argument every odd value there is.
-- DAVADO_WALK_TRACE=1 prints each call before it is made, so that the last line names the one that failed, and
-- DAVADO_WALK_ONLY=PATTERN walks only the members whose "Class.Member" has that Lua pattern.

-- The errors up to the village and at the end; the walk forgets those that it provokes itself.
local Healthy = Include("shared/HealthyErrors.lua")
for _, step in ipairs({"start", "close", "login", "movie", "disconnect"}) do Scenario.AllowErrors(Healthy[step]) end

-- Members that reach for the network are called with any text, so the walk runs only in a network of its own.
if os.getenv("DAVADO_ISOLATED") ~= "1" then
    Scenario.Skip("this machine gives it no network of its own (see tools/scenario.sh)")
end

local full = os.getenv("DAVADO_WALK") == "full"
local trace = os.getenv("DAVADO_WALK_TRACE") == "1"
local only = os.getenv("DAVADO_WALK_ONLY")

-- Members whose job is to end the program, or to restart the client and with it the script state that the walk runs
-- in.
local kLeftOut = {}
for _, name in ipairs({
    "Host.Application.Quit",
    "RUDavado.UEMainFrame.AndroidExit", "RUDavado.UEMainFrame.Awake", "RUDavado.UEMainFrame.LogoutGame",
    "RUDavado.UEMainFrame.OnDestroy", "RUDavado.UEMainFrame.OnInitDLCError", "RUDavado.UEMainFrame.SetClientState",
    "RUDavado.UEMainFrame.StartInit", "RUDavado.UEMainFrame.StartLogoState", "UE.Update.UEUpdate.StartUpdate",
    -- The boxes of fatal errors, whose button quits.
    "UE.Update.UEUpdate.OnClickNoneWifiUpdate", "UE.Update.UEUpdate.ShowInitGameErr",
    "UE.Update.UEUpdate.ShowInitResErr",
}) do kLeftOut[name] = true end
-- The same in any class: the platform's ways to end or restart the application.
local kLeftOutEverywhere = { ExitGame = true, ExitGameSuccessCallBack = true, SDKAppReStart = true }
-- The walk's own tools.
local kOwnClasses = { Scenario = true, BoundMember = true }

local nan, huge = 0 / 0, math.huge
local long = string.rep("x", 70000)

-- In the village, where the world's classes have values of their own.
local DlgLogin, World = require("DlgLogin"), require("World")
WaitUntil("the login dialog", function() return DlgLogin.enter and not DlgLogin.enter.IsNull end)
WaitFrames(8)
local enter = UEDialog.UEUITools.WorldToScreenPoint(UEDialog.UEDlgGameObject.New(DlgLogin.panel, "Enter").position)
Click(enter.x, enter.y)
WaitUntil("the player", function() return World.player and World.player.actor.loaded end)
WaitUntil("the villagers", function() return World.others[3] and World.others[3].loaded end)
WaitFrames(3)

local function ClassAt(path)
    local value = _G
    for part in path:gmatch("[^.]+") do
        local ok, next = pcall(function() return value[part] end)
        if not ok or next == nil then return nil end
        value = next
    end
    return value
end

local calls, failures, unreached = 0, 0, 0
local function Try(what, f, ...)
    if trace then io.stderr:write(what, "\n") end
    calls = calls + 1
    local ok, result = pcall(f, ...)
    if not ok then failures = failures + 1 end
    assert(not Host.Application.QuitRequested, what .. " quit the game")
    return ok, result
end

-- Objects to call members on: fresh ones, those the game holds, and whatever calls answer. Only fresh ones are given as
-- arguments, since a game object there may be the root one, whose destruction shuts the client down.
local instances, fresh, known = {}, {}, {}
local function Keep(value, isFresh)
    if type(value) == "userdata" and not known[value] and not IsNull(value) then
        known[value] = true
        instances[#instances + 1] = value
        if isFresh then fresh[#fresh + 1] = value end
    end
end

local members = {}
for _, member in Scenario.BoundMembers():Items() do
    local name = member.owner .. "." .. member.name
    local leftOut = kOwnClasses[member.owner] or kLeftOut[name] or kLeftOutEverywhere[member.name]
    if not leftOut and not member.takesAddress and (not only or name:find(only)) then
        local parameters = {}
        for _, kind in member.parameters:Items() do parameters[#parameters + 1] = kind end
        members[#members + 1] = {
            owner = member.owner, name = member.name, kind = member.kind, isStatic = member.isStatic,
            writable = member.writable, parameters = parameters,
        }
    end
end

local classes, classNames = {}, {}
for _, member in ipairs(members) do
    if not classes[member.owner] then
        classes[member.owner] = ClassAt(member.owner) or false
        classNames[#classNames + 1] = member.owner
    end
end

local destroyed = {}
local goneObject = Host.SceneObject.Create("gone")
Host.Objects.DestroyNow(goneObject)
destroyed[1] = goneObject

local function InstancesOf(class, most, among)
    local found = {}
    for _, value in ipairs(among or instances) do
        if #found == most then break end
        local ok, is = pcall(IsInstance, value, class)
        if ok and is and not IsNull(value) then found[#found + 1] = value end
    end
    return found
end

local function DestroyedOf(class)
    for _, value in ipairs(destroyed) do
        local ok, is = pcall(IsInstance, value, class)
        if ok and is then return value end
    end
    return goneObject
end

-- A value of the kind that a parameter asks for, so that the odd one beside it gets past the others.
local function Plausible(kind)
    if kind == "bool" then return true end
    if kind == "number" or kind == "enum" then return 1 end
    if kind == "string" then return "walk" end
    if kind == "type" then return Host.SceneObject end
    if kind == "list" or kind == "map" or kind == "lua" then return {} end
    if kind == "function" then return function() end end
    local class = kind:match("^record (.+)$") or kind:match("^object (.+)$")
    if class and classes[class] then
        if kind:sub(1, 6) == "record" then
            local ok, value = pcall(classes[class].New)
            if ok then return value end
        end
        return InstancesOf(classes[class], 1, fresh)[1]
    end
    return nil
end

local vector = Host.Vector3(1, 2, 3)
-- Odd values by kind; the short form takes the first of each.
local hostile = setmetatable({}, {
    __index = function() error("walk") end,
    __newindex = function() error("walk") end,
    __len = function() error("walk") end,
})
local many = {}
for index = 1, 100000 do many[index] = index end
local kOdd = {
    { n = 1, nil },
    { n = 6, {}, "walk/inner.txt", true, function() error("walk") end, vector, hostile },
    { n = 3, nan, -nan, -0.0 },
    { n = 9, 1e308, -huge, huge, 2 ^ 63, -2 ^ 63, 2 ^ 31, -1, long, many },
    { n = 2, "destroyed", Host.SceneObject },
}

local function OddValues(kind)
    local values = { n = 0 }
    for _, group in ipairs(kOdd) do
        for index = 1, full and group.n or 1 do
            local value = group[index]
            if value == "destroyed" then value = DestroyedOf(classes[kind:match("^object (.+)$") or ""]) end
            values.n = values.n + 1
            values[values.n] = value
        end
    end
    return values
end

local function Arguments(parameters)
    local arguments = { n = #parameters }
    for index, kind in ipairs(parameters) do arguments[index] = Plausible(kind) end
    return arguments
end

-- One of each class where there is a way to one, and one destroyed one of each component class. Calls destroy some of
-- those they are given, so each pass gathers them afresh.
local function Gather()
    for _, name in ipairs(classNames) do
        local class = classes[name]
        if class then
            Keep(select(2, Try(name .. ".New()", class.New)), true)
            -- A destroyed asset, where the class is one.
            local made, doomed = pcall(class.New)
            if made and type(doomed) == "userdata" and pcall(Host.Objects.DestroyNow, doomed) and IsNull(doomed) then
                destroyed[#destroyed + 1] = doomed
            end
            local ok, found = Try("FindComponents " .. name, Host.Objects.FindComponents, class, true)
            if ok and found then
                for index = 0, math.min(found.Count, 2) - 1 do Keep(found[index]) end
            end
            -- Each on an object of its own, since a component may take its object down with it.
            local owner = Host.SceneObject.Create("walk " .. name)
            local added, component = pcall(owner.AddComponent, owner, class)
            if added and component then
                Keep(component, true)
                local doomed = Host.SceneObject.Create("doomed")
                local made, gone = pcall(doomed.AddComponent, doomed, class)
                Host.Objects.DestroyNow(doomed)
                if made and gone then destroyed[#destroyed + 1] = gone end
            end
        end
    end
    -- Classes that are made only with arguments get plausible ones.
    for _, member in ipairs(members) do
        local class = classes[member.owner]
        if member.kind == "constructor" and class and #member.parameters > 0 and not InstancesOf(class, 1)[1] then
            local arguments = Arguments(member.parameters)
            Keep(select(2, Try(member.owner .. ".New(plausible)", function()
                return class.New(unpack(arguments, 1, arguments.n))
            end)), true)
        end
    end
    WaitFrames(1)
end

-- Calls `call(arguments)` with plausible arguments, with none, with one too many, and with each odd value in each
-- place.
local function Vary(what, parameters, call)
    local plausible = Arguments(parameters)
    Try(what .. "()", call, { n = 0 })
    Try(what .. "(plausible)", call, plausible)
    local extra = Arguments(parameters)
    extra.n = extra.n + 1
    extra[extra.n] = long
    Try(what .. "(one too many)", call, extra)
    for place, kind in ipairs(parameters) do
        local odd = OddValues(kind)
        for index = 1, odd.n do
            local arguments = Arguments(parameters)
            arguments[place] = odd[index]
            Try(string.format("%s(%d: odd %d)", what, place, index), call, arguments)
        end
    end
end

local function Selves(class)
    local selves = InstancesOf(class, full and 3 or 1)
    local odd = { n = 5, nil, 42, "walk", vector, DestroyedOf(class) }
    return selves, odd
end

local function WalkMember(member, class)
    local what = member.owner .. "." .. member.name
    if member.kind == "constructor" then
        return Vary(what, member.parameters, function(arguments)
            return class.New(unpack(arguments, 1, arguments.n))
        end)
    end
    local variable = member.kind == "field" or member.kind == "property"
    if member.isStatic then
        if variable then
            Try(what, function() return class[member.name] end)
            if member.writable then
                Vary(what .. " =", member.parameters, function(arguments) class[member.name] = arguments[1] end)
            end
        else
            local f = class[member.name]
            Vary(what, member.parameters, function(arguments) Keep(f(unpack(arguments, 1, arguments.n))) end)
        end
        return
    end
    local selves, oddSelves = Selves(class)
    if not selves[1] then
        -- No value of the class came to hand; its members are still called on odd selves below.
        unreached = unreached + 1
        if trace then io.stderr:write(what, ": no value to call it on\n") end
    end
    local f
    for _, self in ipairs(selves) do
        if variable then
            Try(what, function() Keep(self[member.name]) end)
            if member.writable then
                Vary(what .. " =", member.parameters, function(arguments) self[member.name] = arguments[1] end)
            end
        else
            f = f or select(2, pcall(function() return self[member.name] end))
            Vary(what, member.parameters, function(arguments) Keep(f(self, unpack(arguments, 1, arguments.n))) end)
        end
    end
    -- A destroyed object or a value of another class in the place of self.
    if not variable and not f then
        local gone = oddSelves[5]
        f = select(2, pcall(function() return gone[member.name] end))
    end
    if not variable and type(f) == "function" then
        local arguments = Arguments(member.parameters)
        for index = 1, oddSelves.n do
            Try(what .. " on odd self " .. index, f, oddSelves[index], unpack(arguments, 1, arguments.n))
        end
    end
    if variable and selves[1] then
        local gone = oddSelves[5]
        Try(what .. " of a destroyed one", function() return gone[member.name] end)
    end
end

-- Statics first, since what they answer gives the members of values something to work on.
for _, pass in ipairs({ true, false }) do
    Gather()
    local owner
    for _, member in ipairs(members) do
        local class = classes[member.owner]
        if class and member.isStatic == pass then
            if member.owner ~= owner then
                WaitFrames(1)
                assert(not Host.Application.QuitRequested, "the game quit after the members of " .. tostring(owner))
                owner = member.owner
            end
            WalkMember(member, class)
        end
    end
end

io.stderr:write(string.format(
    "walked %d members of %d classes: %d calls, %d of them errors; %d members had no value to call them on\n",
    #members, #classNames, calls, failures, unreached))
-- What a call set going may take some frames to show.
WaitFrames(60)
Scenario.ForgetErrors()
