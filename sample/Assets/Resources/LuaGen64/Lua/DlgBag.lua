-- A thousand items, in a list that keeps one screen of cells and fills them again as it scrolls.

local Dialog = require("Dialog")

local ITEM_COUNT = 1000
local QUALITIES = {"[c8c8c8]Plain", "[8fdc7a]Fine", "[7ab8ff]Rare", "[e29bff]Ancient"}
local KINDS = {"sword", "amulet", "potion", "scroll", "ring"}

local DlgBag = {}

function DlgBag:_CS_OnCreate()
    UEDialog.UEDlgButton.New(self.panel, "Close"):SetOnClickCallback(function() Dialog.Close("DlgBag") end)
    self.items = UEDialog.UEDlgRecycleScrollView.New(self.panel, "Items")
    self.items:SetLuaTable(Dialog.WithCallbacks({_CS_GetCellLuaFileName = function() return Dialog.CELL end}))
    self.items:InitView(ITEM_COUNT, function(cell) self:Fill(cell) end, nil)
    self.items:UpdateView(-1)
end

function DlgBag:Fill(cell)
    local index = cell.Index
    self.lastFilled = index
    UEDialog.UEDlgLabel.New(cell, "Text").text =
        ("%d.  %s %s[-]"):format(index + 1, QUALITIES[index % #QUALITIES + 1], KINDS[index % #KINDS + 1])
end

return DlgBag
