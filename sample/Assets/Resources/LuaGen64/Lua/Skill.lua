-- The hero's one skill. Its sound, bolt and hit are data: see apps/davado-recipes/Hero.cpp.

local Util, Vector3 = RUDavado.RUDavadoUtil, Host.Vector3

local Skill = {}
local aim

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
        aim.Position = Vector3(target.x, target.y + 0.05, target.z)
    elseif aim then
        aim:Stop()
        aim = nil
    end
end

function Skill.Cast(caster, target)
    caster:Face(target:Position() - caster:Position())
    caster:Play("cast", target)
end

return Skill
