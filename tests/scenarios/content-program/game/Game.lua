-- Loads the map "Field" and says when it is there.
local Game = {}

function Game:GetSession() return {} end
function Game:InitGame() return UEDialog.UIManager.Instance:Init() end
function Game:SetLoadType(type) end
function Game:Release() end

function Game:DoStartLogin()
    RUDavado.LuaBindUtil.SetOnEnterSceneAction(function()
        UE.Update.UEUpdate.Get():EndUpdate()
        Game.entered = true
    end, true)
    RUDavado.RUDavadoUtil.LoadScene("Assets&Resources&MapRes&Field&Field", 0, false, false)
end

function Game:DoStartGame(id, position) end
function Game:DoLogoutGame(type) end

return Game
