-- The sample's two languages. A dialog's fixed labels take their texts from Config/Language/static_label.txt, or
-- from its variant in Language_EN, when the dialog is made; so a switch makes the open dialogs again.

local Languages, Dialog = RUDavado.UELanguage, require("Dialog")

local Language = {}

function Language.Current() return Languages.GetCurLanguage() end

-- Reads the text tables of the current language.
function Language.Load()
    UEDialog.UIManager.Instance:GetLocalizeMan():Init()
    RUDavado.UEKSequencerMan.Instance:Init(nil, nil)
end

-- Switches to the other language, and makes the dialogs of `names` again, in that order.
function Language.Switch(names)
    Languages.SetCurLanguage(Language.Current() == Languages.LAN_EN and Languages.LAN_ZH_CN or Languages.LAN_EN)
    Language.Load()
    for index = #names, 1, -1 do Dialog.Close(names[index]) end
    for _, name in ipairs(names) do Dialog.Open(name) end
end

return Language
