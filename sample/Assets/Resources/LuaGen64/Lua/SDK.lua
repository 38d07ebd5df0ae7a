-- The answers of the publisher's SDK. On a desktop it logs in a guest, and reads the server list from sdk.json.

local SDK = {}

local function Bridge() return UEPlatform.SDKMan.GetInstance() end

-- Calls `done(server)`, or `done(nil, problem)`.
function SDK:LogIn(done)
    self.done = done
    Bridge():Login()
end

function SDK:SDKLoginSuccessSubmitData()
    Bridge():SDKGetServer("", "", "", "", "")
end

function SDK:SDKGetServersCallBack(text)
    local servers = require("cjson.safe").decode(text or "")
    self.done(type(servers) == "table" and servers[1] or nil, "No server is listed.")
end

function SDK:LoginFailCallBack()
    self.done(nil, "The login failed.")
end

-- The sample has no use for the other answers.
return setmetatable(SDK, {__index = function() return function() end end})
