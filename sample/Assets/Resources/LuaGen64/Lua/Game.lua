-- The game table: the client calls it as its state changes, and the session as the server speaks.

local Dialog, Login, Session = require("Dialog"), require("Login"), require("Session")
local Welcome, World = require("Welcome"), require("World")
local Frame = RUDavado.UEMainFrame

local Game = {name = "Guest"}

function Game:GetSession() return Session end
function Game:InitGame()
    RUDavado.UEKSequencerMan.Instance:Init(nil, nil)
    return Dialog.Init()
end
function Game:SetLoadType() end

function Game:DoStartLogin()
    World:Load(function()
        if not UE.Update.UEUpdate.IsEndUpdate() then UE.Update.UEUpdate.Get():EndUpdate() end
        World:ShowOverview()
        Dialog.Open("DlgLogin")
        if self.problem then require("DlgLogin"):ShowProblem(self.problem) end
    end)
end

function Game:LogIn()
    self.problem = nil
    Login:Enter(self.name, self)
end

function Game:DoStartGame(_, position)
    Dialog.Close("DlgLogin")
    World:Enter(self.ownId, self.name, position)
    if self.welcomed then return Dialog.Open("DlgHud") end
    -- Once a run.
    self.welcomed = true
    Welcome.Play(function() Dialog.Open("DlgHud") end)
end

function Game:DoLogoutGame()
    self.ownId = nil
    Welcome.Stop()
    Session:Disconnect()
    Dialog.Close("DlgBag")
    Dialog.Close("DlgHud")
    World:Leave()
end

-- A logout to the update screen closes the script state, so nothing of the game may outlive it.
function Game:Release()
    self:DoLogoutGame()
    Dialog.Close("DlgLogin")
end

function Game:OnWelcome(id, x, z)
    self.ownId = id
    Frame.Get():StartGame(1, Host.Vector3(x, 0, z))
end

function Game:OnPlayer(...) World:SeeOther(...) end
function Game:OnPlayerLeft(id) World:RemoveOther(id) end
function Game:OnSkill(...) World:SeeSkill(...) end

function Game:OnLinkLost(problem)
    Session:Disconnect()
    self.problem = problem
    if self.ownId then
        Frame.Get():LogoutGame(Frame.LOGOUT_TYPE.BACKLOGIN)
    else
        require("DlgLogin"):ShowProblem(problem)
    end
end

return Game
