-- Opens dialogs, and gives each its script: the module of the dialog's name, over empty callbacks.

-- `CELL` names the script of a list's cell that does nothing by itself.
local Dialog = {CELL = "Cell"}

local function Manager() return UEDialog.UIManager.Instance end
local function Nothing() end

function Dialog.Init()
    Manager():SetLuaTable({_AddDialogData = Nothing, _RemoveDialogData = Nothing})
    return Manager():Init()
end

function Dialog.WithCallbacks(script)
    return setmetatable(script, {__index = function(_, key) return key:sub(1, 4) == "_CS_" and Nothing or nil end})
end

-- A dialog is open once at most, so its module is its script.
function Dialog.NewScript(name, panel)
    local script = name == Dialog.CELL and {} or require(name)
    script.panel = panel
    return Dialog.WithCallbacks(script)
end

function Dialog.Open(name) Manager():OpenDialog(name, false, true) end
function Dialog.Close(name) Manager():CloseDialog(name, true) end

return Dialog
