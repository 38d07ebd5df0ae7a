-- From a fresh installation into the game.

local Game = require("Game")

WaitUntil("the server's welcome", function() return Game.ownId end)
WaitUntil("the villagers", function() return Game.players[3] end)
assert(Game.players[3] == "小岚")
