-- One character in the world: the player's own, or somebody else's.

local Util, Vector3, Quaternion = RUDavado.RUDavadoUtil, Host.Vector3, Host.Quaternion

local MODEL = "Assets&Resources&Model&Hero&Hero.mod.bytes"
local CHARACTER_LAYER = 10
local TURN_DEGREES_PER_SECOND = 720

local Actor = {}
Actor.__index = Actor

function Actor.New(name, position)
    local self = setmetatable({name = name, position = position, heading = 0}, Actor)
    self.entity = Util.LoadActorEntity(MODEL, RUDavado.LOADPRIORITY.NORMAL, RUDavado.ASSET_STAY_TYPE.USE_LIFE,
        RUDavado.UEENTITY_LOAD_TYPE.NO_WAITING, function(message)
            if message:IsEntityLoadSuccess() then self.loaded, self.entity.HasShadow = true, true end
        end, true, false, CHARACTER_LAYER, false)
    self.entity.Position = position
    return self
end

function Actor:Release()
    Util.CacheEntity(self.entity)
end

function Actor:Place(position, heading, seconds)
    self.position, self.heading = position, heading
    self.entity.Position = position
    self.entity.Rotation = Quaternion.RotateTowards(self.entity.Rotation, Quaternion.Euler(0, heading, 0),
        TURN_DEGREES_PER_SECOND * seconds)
end

return Actor
