-- Opens dialogs, and gives each its script: the module of the dialog's name, over empty callbacks.

local Dialog = {}

local function Manager() return UEDialog.UIManager.Instance end
local function Nothing() end

function Dialog.Init()
    Manager():SetLuaTable({_AddDialogData = Nothing, _RemoveDialogData = Nothing})
    return Manager():Init()
end

-- A dialog is open once at most, so its module is its script.
function Dialog.NewScript(name, panel)
    local script = require(name)
    script.panel = panel
    return setmetatable(script, {__index = function(_, key) return key:sub(1, 4) == "_CS_" and Nothing or nil end})
end

function Dialog.Open(name) Manager():OpenDialog(name, false, true) end
function Dialog.Close(name) Manager():CloseDialog(name, true) end

return Dialog
