-- The map and everybody on it.

local Actor, Player, Session, Skill = require("Actor"), require("Player"), require("Session"), require("Skill")
local Welcome = require("Welcome")
local Root, Util, Vector3 = RUDavado.RUDavadoRoot, RUDavado.RUDavadoUtil, Host.Vector3

local MAP = "Assets&Resources&MapRes&Village&Village"
local SUN = Vector3(-0.4, -0.75, 0.55)
local VILLAGE_MUSIC, POND_MUSIC = "Assets&Resources&Audio&Village.ogg", "Assets&Resources&Audio&Pond.ogg"
local MUSIC_CHANNEL, FADE_SECONDS = 0, 1
local REPORT_SECONDS = 0.1
-- How quickly the others close in on where the server last saw them, per second.
local CATCH_UP = 8

local World = {others = {}}
-- Where the others' ground is asked for, set in place: a new vector for each of a crowd in each frame would be garbage.
local groundPoint = Vector3(0, 0, 0)

local function OnGround(x, z)
    return Vector3(x, Root.Scene:GetGroundHeight(Vector3(x, 0, z)), z)
end

local function SetUpLight()
    Root.Scene.LightMan.SunDir = SUN
    Util.SetShadowLvBySetting(2)
    RUDavado.UEShadowManager.GetInstance():OnEnterScene(SUN, true)

    local effects = Root.UECamera.ImageEffect
    effects.bloomThreshhold, effects.bloomIntensity = 0.8, 0.2
    Util.SetBloomBySetting(true)
end

-- The map is also the backdrop of the login dialog. It is loaded afresh on each return to that dialog.
function World:Load(done)
    -- A load adds to what the scene holds, so the last map goes first.
    if self.loaded then Root.Scene:UnLoadScene(false, 0) end
    self.loaded = false
    RUDavado.LuaBindUtil.SetOnEnterSceneAction(function()
        self.loaded = true
        SetUpLight()
        done()
    end, true)
    Util.LoadScene(MAP, 0, false, false)
end

function World:ShowOverview()
    Root.UECamera:SetMainCameraPositionFloat3(-14, 14, -22)
    Root.UECamera:SetMainCameraForwardFloat3(14, -8, 28)
end

function World:Enter(id, name, position)
    self.ownId, self.sinceReport = id, 0
    self.player = Player.New(name, OnGround(position.x, position.z))
    UpdateBeat:Add(self.Tick, self)
end

function World:Leave()
    if not self.player then return end
    UpdateBeat:Remove(self.Tick, self)
    Skill.AimAt(nil)
    for id in pairs(self.others) do self:RemoveOther(id) end
    self.player.actor:Release()
    self.player, self.music = nil, nil
    Root.SoundMan:StopChannelMusic(MUSIC_CHANNEL)
end

function World:Find(id)
    return self.player and id == self.ownId and self.player.actor or self.others[id]
end

function World:NearestId()
    local nearest, least = nil, math.huge
    local own = self.player.actor
    for id, other in pairs(self.others) do
        local dx, dy, dz = other.x - own.x, other.y - own.y, other.z - own.z
        local squared = dx * dx + dy * dy + dz * dz
        if squared < least then nearest, least = id, squared end
    end
    return nearest
end

-- Asks the server. The skill shows when the server passes it on.
function World:CastAtNearest()
    local nearest = self:NearestId()
    if nearest and not self.player.actor:IsPlaying("cast") then Session:SendCast(nearest) end
end

function World:SeeSkill(casterId, targetId)
    local caster, target = self:Find(casterId), self:Find(targetId)
    if caster and target then Skill.Cast(caster, target) end
end

function World:SeeOther(id, name, x, z, heading)
    if not self.player then return end
    local other = self.others[id] or Actor.New(name, OnGround(x, z))
    self.others[id], other.goalX, other.goalZ, other.heading = other, x, z, heading
end

function World:RemoveOther(id)
    if self.others[id] then self.others[id]:Release() end
    self.others[id] = nil
end

-- The pond is the map's only region.
function World:ChooseMusic()
    local music = Util.BuildPosInRegions(self.player.actor:Position()) and POND_MUSIC or VILLAGE_MUSIC
    if music == self.music then return end
    self.music = music
    Root.SoundMan:PlayChannelBackGroundMusic(music, MUSIC_CHANNEL, FADE_SECONDS, FADE_SECONDS, 0)
end

function World:Tick()
    local seconds = Host.Time.Delta
    -- The welcome has the camera, and the player waits.
    if not Welcome.playing then self.player:Tick(seconds) end
    self:ChooseMusic()
    local scene, share, point = Root.Scene, math.min(CATCH_UP * seconds, 1), groundPoint
    for _, other in pairs(self.others) do
        local x, z = other.x + (other.goalX - other.x) * share, other.z + (other.goalZ - other.z) * share
        point.x, point.z = x, z
        other:Place(x, scene:GetGroundHeight(point), z, other.heading, seconds)
    end
    Skill.AimAt(not Welcome.playing and self.others[self:NearestId()] or nil)

    self.sinceReport = self.sinceReport + seconds
    if self.sinceReport >= REPORT_SECONDS then
        local own = self.player.actor
        Session:SendMove(own.x, own.z, own.heading)
        self.sinceReport = 0
    end
end

return World
