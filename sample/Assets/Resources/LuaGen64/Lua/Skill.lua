-- What a skill looks like: the caster swings, a bolt flies to the target, and bursts on it.

local Util, Vector3 = RUDavado.RUDavadoUtil, Host.Vector3

local BOLT, BURST = "Assets&Resources&Effect&Bolt.template", "Assets&Resources&Effect&Burst.template"
local CHEST = Vector3(0, 1.2, 0)
local SWING_SECONDS, BURST_SECONDS, FLASH_SECONDS = 0.35, 0.8, 0.3
local BOLT_SPEED = 12

local Skill = {}

-- Each is a routine that is resumed once a frame, and the effect that it shows.
local casts = {}
local aim

local function Show(cast, template, position)
    if cast.effect then Util.CacheEntity(cast.effect) end
    cast.effect = template and Util.LoadEntity(template, RUDavado.LOADPRIORITY.HIGH, RUDavado.ASSET_STAY_TYPE.USE_LIFE,
        RUDavado.UEENTITY_LOAD_TYPE.NO_WAITING, nil, true, false, 0, false)
    if cast.effect then cast.effect.Position = position end
end

local function Wait(seconds)
    while seconds > 0 do seconds = seconds - coroutine.yield() end
end

local function Play(cast, caster, target)
    caster:Face(target.position - caster.position)
    caster:Play("cast")
    Wait(SWING_SECONDS)

    local position = caster.position + CHEST
    Show(cast, BOLT, position)
    repeat
        local step = BOLT_SPEED * coroutine.yield()
        position = Vector3.MoveTowards(position, target.position + CHEST, step)
        cast.effect.Position = position
    until Vector3.Distance(position, target.position + CHEST) <= step

    target:Play("hit")
    if target.loaded then target.entity:Highlight(FLASH_SECONDS, 0) end
    Show(cast, BURST, position)
    Wait(BURST_SECONDS)
    Show(cast, nil)
    return true
end

local function NewAim()
    local request = RUDavado.UEAimParam.New(RUDavado.AIM_TYPE.CIRCULAR)
    request.AimPathName = "Assets&Resources&Effect&Program&Prefabs&Aim.template"
    request.Radius, request.EdgeWidth = 0.8, 0.08
    request.BackGroundColor, request.EdgeColor = Host.Color(1, 0.8, 0.4, 0.25), Host.Color(1, 0.85, 0.4, 1)
    return Util.GetAim(request)
end

-- Marks the ground under the one whom the player's next skill would strike, or under nobody.
function Skill.AimAt(target)
    if target then
        aim = aim or NewAim()
        aim.Position = target.position + Vector3(0, 0.05, 0)
    elseif aim then
        aim:Stop()
        aim = nil
    end
end

function Skill.Cast(caster, target)
    local cast = {}
    casts[cast] = coroutine.wrap(function() return Play(cast, caster, target) end)
end

function Skill.Tick(seconds)
    for cast, resume in pairs(casts) do
        if resume(seconds) then casts[cast] = nil end
    end
end

function Skill.StopAll()
    Skill.AimAt(nil)
    for cast in pairs(casts) do Show(cast, nil) end
    casts = {}
end

return Skill
