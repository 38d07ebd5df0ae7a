-- The link to the game server. apps/davado-devserver/GameServer.h describes each frame.

local Stream, Octets = VORN.Common.OctetsStream, VORN.Common.Octets

local CHALLENGE, KEY_EXCHANGE, RESPONSE, REFUSED = 1, 2, 3, 4
local WELCOME, PLAYER, PLAYER_LEFT, MOVE, CAST, SKILL = 10, 11, 12, 13, 14, 15
local CONNECTED, DONE = 1, 0
local QUIET_SECONDS = 30

-- `listener` gets OnWelcome, OnPlayer, OnPlayerLeft, OnSkill and OnLinkLost.
local Session = {}

local function Link() return VORN.VornLinkClient.GetInstance() end

local function Send(type, payload)
    local frame = Stream.New()
    frame:compact_uint32(type)
    frame:marshal_Octets(payload)
    Link():SendProtocolData(frame)
end

function Session:Connect(server, name, password, listener)
    self.name, self.password, self.listener = name, password, listener
    VORN.IO.State.InitState = VORN.IO.State.New(QUIET_SECONDS,
        {CHALLENGE, KEY_EXCHANGE, REFUSED, WELCOME, PLAYER, PLAYER_LEFT, SKILL})
    return Link():Connect(server.host, server.port)
end

function Session:Disconnect()
    self.listener = nil
    Link():Disconnect()
    -- Frames that came before the end must not reach the next link's handlers.
    Link():CleanUnHandledProtocol()
end

function Session:SendMove(x, z, heading)
    Send(MOVE, Stream.New():marshal_float(x):marshal_float(z):marshal_float(heading))
end

function Session:SendCast(targetId)
    Send(CAST, Stream.New():marshal_int(targetId))
end

local handlers = {
    [CHALLENGE] = function(self, nonce)
        local response = Stream.New()
        response:marshal_string_single(self.name)
        response:marshal_Octets(Link():GenResponseParam(self.name, self.password, nonce).response)
        Send(RESPONSE, response)
    end,
    [KEY_EXCHANGE] = function(_, nonce) Send(KEY_EXCHANGE, Link():GenKeyExchangeNonce(nonce, true)) end,
    [REFUSED] = function(self) self.listener:OnLinkLost("The server refused the login.") end,
    [WELCOME] = function(self, data)
        self.listener:OnWelcome(data:unmarshal_int(), data:unmarshal_float(), data:unmarshal_float())
    end,
    [PLAYER] = function(self, data)
        self.listener:OnPlayer(data:unmarshal_int(), data:unmarshal_string_single(),
            data:unmarshal_float(), data:unmarshal_float(), data:unmarshal_float())
    end,
    [PLAYER_LEFT] = function(self, data) self.listener:OnPlayerLeft(data:unmarshal_int()) end,
    [SKILL] = function(self, data) self.listener:OnSkill(data:unmarshal_int(), data:unmarshal_int()) end,
}

-- The engine calls these two.

function Session:ProcessProtocol(type, frame)
    frame:uncompact_uint32()
    if self.listener then handlers[type](self, frame:unmarshal_OctetsStream()) end
    return DONE
end

function Session:OnNetworkEvent(code)
    if code ~= CONNECTED and self.listener then self.listener:OnLinkLost("The connection was lost.") end
end

Octets.SINGLE_CHARSET = Host.Encoding.Utf8

return Session
