-- The player's own character: the joystick, the keys or a tap steer it, the map stops it, and the camera follows.

local Actor = require("Actor")
local Root, Collision = RUDavado.RUDavadoRoot, RUDavado.UECollision
local Input, Key, Vector3 = Host.Input, Host.Key, Host.Vector3

local SPEED = 5
local HALF_HEIGHT = 0.9
local HALF_SIZE = Vector3(0.4, HALF_HEIGHT, 0.4)
local CAMERA_OFFSET = Vector3(0, 4.6, -8)
local LOOK_ABOVE = Vector3(0, 2, 0)
local ARRIVED = 0.25

local Player = {}
Player.__index = Player

function Player.New(name, position)
    local body = RUDavado.HostMoveCD.New()
    body.Extents = HALF_SIZE
    body.Center = position + Vector3(0, HALF_SIZE.y + 0.01, 0)
    return setmetatable({actor = Actor.New(name, position), body = body, path = {}}, Player)
end

function Player:WalkTo(goal)
    self.path = RUDavado.RUDavadoUtil.FindStraightPath(self.actor.entity, self.actor:Position(), goal) or {}
end

function Player:WalkToScreenPoint(point)
    local trace = RUDavado.UERayTrace.New()
    trace.ray, trace.traceDist = Root.UECamera.Camera:ScreenPointToRay(Vector3(point.x, point.y, 0)), 200
    if Root.Scene:RayTraceTerrain(trace) then self:WalkTo(trace.HitPos) end
end

local function Axis(less, more)
    return (Input.IsKeyHeld(more) and 1 or 0) - (Input.IsKeyHeld(less) and 1 or 0)
end

-- A unit vector on the ground, or nil to stand still.
function Player:Direction()
    local steered = self.stick or Vector3(Axis(Key.A, Key.D), 0, Axis(Key.S, Key.W))
    if steered.SqrMagnitude > 0 then
        self.path = {}
        return steered.Normalized
    end
    local position = self.actor:Position()
    while self.path[1] do
        local ahead = (self.path[1] - position):WithY(0)
        if ahead.Magnitude > ARRIVED then return ahead.Normalized end
        table.remove(self.path, 1)
    end
end

function Player:Tick(seconds)
    local direction, body = not self.actor:IsPlaying("cast") and self:Direction(), self.body
    body.VelDirH, body.Speed, body.TimeSec = direction or Vector3.Zero, direction and SPEED or 0, seconds
    Collision.HostGroundMove(body)

    if direction then self.actor:Face(direction) end
    local center = body.Center
    self.actor:Place(center.x, center.y - HALF_HEIGHT, center.z, self.actor.heading, seconds)
    -- Shadows are drawn for those who are near this point.
    local position = self.actor:Position()
    Root.HostPlayerPos = position
    self:MoveCamera(position)
end

function Player:MoveCamera(position)
    local eye, look = position + CAMERA_OFFSET, LOOK_ABOVE - CAMERA_OFFSET
    Root.UECamera:SetMainCameraPositionFloat3(eye.x, math.max(eye.y, Root.Scene:GetGroundHeight(eye) + 1), eye.z)
    Root.UECamera:SetMainCameraForwardFloat3(look.x, look.y, look.z)
end

return Player
