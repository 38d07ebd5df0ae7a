-- What lies over the village: the joystick, the buttons, and everybody's name.

local Dialog, World = require("Dialog"), require("World")
local Frame, Joystick, Vector3 = RUDavado.UEMainFrame, UEDialog.UIJoystick, Host.Vector3

-- Metres above a character's feet.
local NAME_HEIGHT = 2.2
-- A press that travels further than these pixels is a drag.
local TAP_PIXELS = 12

local DlgHud = {}

local function Steer(x, y) World.player.stick = Vector3(x, 0, y) end
local function StopSteering() if World.player then World.player.stick = nil end end

function DlgHud:_CS_OnCreate()
    UEDialog.UEDlgButton.New(self.panel, "BottomRight/Skill"):SetOnClickCallback(function() World:CastAtNearest() end)
    UEDialog.UEDlgButton.New(self.panel, "TopRight/Bag"):SetOnClickCallback(function() Dialog.Open("DlgBag") end)
    UEDialog.UEDlgButton.New(self.panel, "TopRight/LogOut"):SetOnClickCallback(function()
        Frame.Get():LogoutGame(Frame.LOGOUT_TYPE.BACKLOGIN)
    end)
    -- Each label's text and whether it shows, as last set: a crowd's labels mostly keep both from frame to frame.
    self.namePattern, self.names, self.texts, self.shown = UEDialog.UEDlgLabel.New(self.panel, "Name"), {}, {}, {}
    Joystick.On_JoystickMove:Add(Steer)
    Joystick.On_JoystickMoveEnd:Add(StopSteering)
    LateUpdateBeat:Add(self.Tick, self)
end

function DlgHud:_CS_OnRelease()
    Joystick.On_JoystickMove:Remove(Steer)
    Joystick.On_JoystickMoveEnd:Remove(StopSteering)
    LateUpdateBeat:Remove(self.Tick, self)
end

function DlgHud:Tick()
    self:WatchTaps()
    self:PlaceNames()
    if Host.Input.WasKeyPressed(Host.Key.Space) then World:CastAtNearest() end
end

function DlgHud:WatchTaps()
    local point = Host.Input.MousePosition
    if Host.Input.WasMousePressed(0) then self.pressedAt = not Host.EventCamera.Raycast(point) and point end
    if Host.Input.WasMouseReleased(0) and self.pressedAt and (point - self.pressedAt).Magnitude < TAP_PIXELS then
        World.player:WalkToScreenPoint(point)
    end
end

-- Set in place for each name: making them anew would give a crowd's names some hundreds of vectors a frame to collect.
local head, screen = Vector3(), Host.Vector2()

-- Answers the number of names shown, with this one's if it shows.
function DlgHud:PlaceName(actor, camera, shown)
    if not actor.loaded then return shown end
    head.x, head.y, head.z = actor.x, actor.y + NAME_HEIGHT, actor.z
    local x, y, z = camera:WorldToScreenPointFloat3(head)
    if not (z > 0) then return shown end
    shown = shown + 1
    local label = self.names[shown] or self.namePattern:Clone()
    self.names[shown] = label
    if self.texts[shown] ~= actor.name then label.text, self.texts[shown] = actor.name, actor.name end
    screen.x, screen.y = x, y
    local position = self.panel:GetLocalPositionByScreenPosition(screen)
    position.z = 0
    label.localPosition = position
    return shown
end

function DlgHud:PlaceNames()
    local camera = RUDavado.RUDavadoRoot.UECamera
    local shown = self:PlaceName(World.player.actor, camera, 0)
    for _, other in pairs(World.others) do shown = self:PlaceName(other, camera, shown) end
    for index, label in ipairs(self.names) do
        local show = index <= shown
        if self.shown[index] ~= show then label:Show(show); self.shown[index] = show end
    end
end

return DlgHud
