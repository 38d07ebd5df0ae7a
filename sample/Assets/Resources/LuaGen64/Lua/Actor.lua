-- One character in the world: the player's own, or somebody else's.

local Util, Vector3, Quaternion = RUDavado.RUDavadoUtil, Host.Vector3, Host.Quaternion

local MODEL = "Assets&Resources&Model&Hero&Hero.mod.bytes"
local CHARACTER_LAYER = 10
local TURN_DEGREES_PER_SECOND = 720
-- Metres a second, below which it stands.
local RUNNING_SPEED = 0.1

local Actor = {}
Actor.__index = Actor

-- Each action's hash, worked out once: a crowd asks for them every frame.
local hashes = setmetatable({}, {__index = function(known, action)
    known[action] = Util.GetStringHashCode(action)
    return known[action]
end})

-- `layer` is that of the characters unless given.
function Actor.New(name, position, layer)
    local self = setmetatable({name = name, position = position, heading = 0}, Actor)
    self.entity = Util.LoadActorEntity(MODEL, RUDavado.LOADPRIORITY.NORMAL, RUDavado.ASSET_STAY_TYPE.USE_LIFE,
        RUDavado.UEENTITY_LOAD_TYPE.NO_WAITING, function(message)
            if not message:IsEntityLoadSuccess() then return end
            self.loaded, self.entity.HasShadow = true, true
            self:Play("idle")
        end, true, false, layer or CHARACTER_LAYER, false)
    self.entity.Position = position
    return self
end

function Actor:Release()
    self.loaded = false
    Util.CacheEntity(self.entity)
end

-- An action with an attack needs `target`.
function Actor:Play(action, target)
    if not self.loaded then return end
    local request = RUDavado.UEActionParam.New(action)
    request.actNameHashCode, request.restart = hashes[action], true
    request.targetentityid = target and target.entity.GUID or 0
    self.entity:PlayAction(request)
end

function Actor:IsPlaying(action)
    return self.loaded and self.entity:IsActionPlaying(hashes[action])
end

function Actor:Face(direction)
    self.heading = math.deg(math.atan2(direction.x, direction.z))
end

function Actor:Place(position, heading, seconds)
    local moves = (position - self.position):WithY(0).Magnitude > RUNNING_SPEED * seconds
    if moves and not self:IsPlaying("run") then self:Play("run") end
    if not moves and self:IsPlaying("run") then self.entity:StopActionByName("run") end

    self.position, self.heading = position, heading
    self.entity.Position = position
    self.entity.Rotation = Quaternion.RotateTowards(self.entity.Rotation, Quaternion.Euler(0, heading, 0),
        TURN_DEGREES_PER_SECOND * seconds)
end

return Actor
