-- The smallest game that shows a map: no server, no dialogs.
local Main = {}

function Main.NewGame() return require("Game") end
function Main.ReleaseGame() end
function Main.GetLogin() return require("Login") end
function Main.GetSDK() return {} end

function GetLuaMain() return Main end
