-- One character in the world: the player's own, or somebody else's.

local Util, Vector3 = RUDavado.RUDavadoUtil, Host.Vector3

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
    local self = setmetatable({name = name, heading = 0}, Actor)
    -- Kept as numbers, with the way it faces, so that a crowd's frame needs few calls into the engine.
    self.x, self.y, self.z = position.x, position.y, position.z
    self.entity = Util.LoadActorEntity(MODEL, RUDavado.LOADPRIORITY.NORMAL, RUDavado.ASSET_STAY_TYPE.USE_LIFE,
        RUDavado.UEENTITY_LOAD_TYPE.NO_WAITING, function(message)
            if not message:IsEntityLoadSuccess() then return end
            self.loaded, self.entity.HasShadow = true, true
            self:Play("idle")
        end, true, false, layer or CHARACTER_LAYER, false)
    self.entity.Position = position
    -- A cached entity may come back turned.
    self.yaw = self.entity.Rotation.EulerAngles.y
    return self
end

-- Where it stands, as a vector, for what needs one.
function Actor:Position()
    return Vector3(self.x, self.y, self.z)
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

-- Stands it at a point on the ground and turns it towards `heading`, in degrees about the vertical, as far as it turns
-- in `seconds`.
function Actor:Place(x, y, z, heading, seconds)
    local dx, dz, least = x - self.x, z - self.z, RUNNING_SPEED * seconds
    local moves = dx * dx + dz * dz > least * least
    if moves and not self:IsPlaying("run") then self:Play("run") end
    if not moves and self:IsPlaying("run") then self.entity:StopActionByName("run") end

    self.x, self.y, self.z, self.heading = x, y, z, heading
    self.entity:SetPosFloat3(x, y, z)
    self:Turn(heading, TURN_DEGREES_PER_SECOND * seconds)
end

-- By at most `degrees`, the shorter way round. Most of a crowd faces where it goes already.
function Actor:Turn(heading, degrees)
    local left = (heading - self.yaw + 180) % 360 - 180
    if left == 0 then return end
    self.yaw = math.abs(left) <= degrees and heading or self.yaw + (left > 0 and degrees or -degrees)
    local half = math.rad(self.yaw) / 2
    self.entity:SetRotationFloat3(0, math.sin(half), 0, math.cos(half))
end

return Actor
