-- The first script that the client runs. The engine finds everything else through this table.

local Main = {}

function Main.NewGame() return require("Game") end
function Main.ReleaseGame() require("Game"):Release() end
function Main.GetLogin() return require("Login") end
function Main.GetSDK() return require("SDK") end
function Main.NewDlgObjectBase(name, panel) return require("Dialog").NewScript(name, panel) end

function GetLuaMain() return Main end
