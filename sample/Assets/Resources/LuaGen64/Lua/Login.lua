-- The way from the login dialog to the server.

local SDK, Session = require("SDK"), require("Session")

-- The development server's default. A real game sends the SDK's token.
local PASSWORD = "guest"

local Login = {}

function Login:InitLogin() end
function Login:StartLoginState() end
function Login:OnEndLoginState() end
function Login:Tick() end

function Login:Enter(name, listener)
    SDK:LogIn(function(server, problem)
        if not server then return listener:OnLinkLost(problem) end
        if not Session:Connect(server, name, PASSWORD, listener) then
            listener:OnLinkLost("The server does not answer.")
        end
    end)
end

return Login
