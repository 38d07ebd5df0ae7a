-- The game table: the client calls it as its state changes, and the session as the server speaks.

local Login, Session, World = require("Login"), require("Session"), require("World")

local Game = {name = "Guest"}

function Game:GetSession() return Session end
function Game:InitGame() return true end
function Game:SetLoadType() end
function Game:Release() Session:Disconnect() end

function Game:DoStartLogin()
    if not UE.Update.UEUpdate.IsEndUpdate() then UE.Update.UEUpdate.Get():EndUpdate() end
    Login:Enter(self.name, self)
end

function Game:DoStartGame(_, position) World:Enter(self.name, position) end

function Game:DoLogoutGame()
    Session:Disconnect()
    World:Leave()
end

function Game:OnWelcome(id, x, z)
    self.ownId = id
    RUDavado.UEMainFrame.Get():StartGame(1, Host.Vector3(x, 0, z))
end

function Game:OnPlayer(...) World:SeeOther(...) end
function Game:OnPlayerLeft(id) World:RemoveOther(id) end
function Game:OnSkill() end

function Game:OnLinkLost(problem)
    Session:Disconnect()
    Host.Log.Error(problem)
end

return Game
