-- The bag: the hero in 3D with motes rising round him, a few lines of rich text, the switch of language, and a
-- thousand items in a list that keeps one screen of cells and fills them again as it scrolls.

local Actor, Dialog, Language = require("Actor"), require("Dialog"), require("Language")
local Vector3, Quaternion = Host.Vector3, Host.Quaternion

local ITEM_COUNT = 1000
local QUALITIES = {"[c8c8c8]Plain", "[8fdc7a]Fine", "[7ab8ff]Rare", "[e29bff]Ancient"}
local KINDS = {"sword", "amulet", "potion", "scroll", "ring"}
-- Only the 3D-texture camera draws this layer.
local STAGE_LAYER = 13
-- Metres from that camera, and half the hero's height.
local STAGE_DISTANCE, HALF_HEIGHT = 15, 0.95
local TURN_DEGREES_PER_SECOND = 40
local ABOUT = "*#img=star#* [ffcc66]%s[-]\n[8fdc7a]Health[-] 120   [7ab8ff]Mana[-] 80\n[c8c8c8]Carries[-] [b]%d[/b] things"

local DlgBag = {}

function DlgBag:_CS_OnCreate()
    UEDialog.UEDlgButton.New(self.panel, "Close"):SetOnClickCallback(function() Dialog.Close("DlgBag") end)
    UEDialog.UEDlgButton.New(self.panel, "Language"):SetOnClickCallback(function()
        Language.Switch({"DlgHud", "DlgBag"})
    end)
    self.title = UEDialog.UEDlgLabel.New(self.panel, "Title")
    self.about = UEDialog.UEDlgRichLabel.New(self.panel, "About")
    self.about:SetText(ABOUT:format(require("Game").name, ITEM_COUNT))

    self.view = UEDialog.UEDlg3DTextureView.New(self.panel, "Hero")
    self.hero = Actor.New("", Vector3.Zero, STAGE_LAYER)
    self.heading = 180
    UEDialog.UEDlgGameObject.New(self.panel, "Sparkles"):AddEffect("Sparkle.template", function(effect)
        if effect and effect:IsLoadSuccess() then self.sparkles = effect end
    end)

    self.items = UEDialog.UEDlgRecycleScrollView.New(self.panel, "Items")
    self.items:SetLuaTable(Dialog.WithCallbacks({_CS_GetCellLuaFileName = function() return Dialog.CELL end}))
    self.items:InitView(ITEM_COUNT, function(cell) self:Fill(cell) end, nil)
    self.items:UpdateView(-1)
    UpdateBeat:Add(self.Tick, self)
end

function DlgBag:_CS_OnRelease()
    UpdateBeat:Remove(self.Tick, self)
    self.hero:Release()
    self.hero, self.sparkles, self.lastFilled = nil, nil, nil
end

-- The hero stands in the middle of the view, as far from the camera as makes him fill it, and turns.
function DlgBag:Tick()
    local low, high = self.view.bottomLeft.position, self.view.topRight.position
    local middle = UEDialog.UEUITools.WorldToScreenPoint((low + high) * 0.5)
    local ray = UEDialog.DlgRoot.Instance.Camera3DTexture:ScreenPointToRay(Vector3(middle.x, middle.y, 0))
    self.heading = self.heading + TURN_DEGREES_PER_SECOND * Host.Time.Delta
    self.hero.entity.Position = ray.origin + ray.direction * STAGE_DISTANCE - Vector3(0, HALF_HEIGHT, 0)
    self.hero.entity.Rotation = Quaternion.Euler(0, self.heading, 0)
end

function DlgBag:Fill(cell)
    local index = cell.Index
    self.lastFilled = index
    UEDialog.UEDlgLabel.New(cell, "Text").text =
        ("%d.  %s %s[-]"):format(index + 1, QUALITIES[index % #QUALITIES + 1], KINDS[index % #KINDS + 1])
end

return DlgBag
