-- The map and everybody on it.

local Actor, Player, Session = require("Actor"), require("Player"), require("Session")
local Root, Util, Vector3 = RUDavado.RUDavadoRoot, RUDavado.RUDavadoUtil, Host.Vector3

local MAP = "Assets&Resources&MapRes&Village&Village"
local SUN = Vector3(-0.4, -0.75, 0.55)
local REPORT_SECONDS = 0.1
-- How quickly the others close in on where the server last saw them, per second.
local CATCH_UP = 8

local World = {others = {}}

local function OnGround(x, z)
    return Vector3(x, Root.Scene:GetGroundHeight(Vector3(x, 0, z)), z)
end

function World:Enter(name, position)
    RUDavado.LuaBindUtil.SetOnEnterSceneAction(function()
        Util.SetShadowLvBySetting(2)
        RUDavado.UEShadowManager.GetInstance():OnEnterScene(SUN, true)
        self.player, self.sinceReport = Player.New(name, OnGround(position.x, position.z)), 0
        UpdateBeat:Add(self.Tick, self)
    end, true)
    Util.LoadScene(MAP, 0, false, false)
end

function World:Leave()
    if not self.player then return end
    UpdateBeat:Remove(self.Tick, self)
    for id in pairs(self.others) do self:RemoveOther(id) end
    self.player.actor:Release()
    self.player = nil
    Root.Scene:UnLoadScene(false, 0)
end

function World:SeeOther(id, name, x, z, heading)
    if not self.player then return end
    local other = self.others[id] or Actor.New(name, OnGround(x, z))
    self.others[id], other.goal, other.heading = other, Vector3(x, 0, z), heading
end

function World:RemoveOther(id)
    if self.others[id] then self.others[id]:Release() end
    self.others[id] = nil
end

function World:Tick()
    local seconds = Host.Time.Delta
    self.player:Tick(seconds)
    for _, other in pairs(self.others) do
        local step = Vector3.Lerp(other.position, other.goal, CATCH_UP * seconds)
        other:Place(OnGround(step.x, step.z), other.heading, seconds)
    end

    self.sinceReport = self.sinceReport + seconds
    if self.sinceReport >= REPORT_SECONDS then
        local own = self.player.actor
        Session:SendMove(own.position.x, own.position.z, own.heading)
        self.sinceReport = 0
    end
end

return World
