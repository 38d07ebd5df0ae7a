-- From a fresh installation into the village, round it, out of it and back in.

local DlgLogin, DlgHud, Game, World = require("DlgLogin"), require("DlgHud"), require("Game"), require("World")
local Welcome = require("Welcome")
local Steps = Include("shared/Steps.lua")
local Healthy = Include("shared/HealthyErrors.lua")
for _, step in ipairs({"start", "close", "login", "movie", "language", "disconnect", "refused"}) do
    Scenario.AllowErrors(Healthy[step])
end
local CutScenes, Languages = RUDavado.UEKSequencerMan.Instance, RUDavado.UELanguage
local Key, Vector3 = Host.Key, Host.Vector3

local function WaitForTheLoginDialog()
    WaitUntil("the login dialog", function() return DlgLogin.enter and not DlgLogin.enter.IsNull end)
    WaitFrames(8)
end

local function Label(dialog, path) return UEDialog.UEDlgLabel.New(dialog.panel, path).text end

-- Whether some pixel on a grid over the rectangle between two screen points passes `test`.
local function AnyPixel(low, high, test)
    for x = low.x, high.x, 4 do
        for y = low.y, high.y, 4 do
            if test(Scenario.Pixel(x, y)) then return true end
        end
    end
    return false
end

local function Drag(x, y, byX, byY)
    Scenario.MoveMouse(x, y)
    Scenario.PressMouse(true)
    for step = 0, 11 do
        Scenario.MoveMouse(x + byX * step / 11, y + byY * step / 11)
        WaitFrames(1)
    end
    WaitFrames(4)
    Scenario.PressMouse(false)
    WaitFrames(3)
end

-- `whileLoading` runs once the game has begun, before the player and the villagers are in.
local function LogIn(whileLoading)
    Click(ScreenPoint(DlgLogin, "Enter"))
    if whileLoading then whileLoading() end
    WaitUntil("the player", function() return World.player and World.player.actor.loaded end)
    WaitUntil("the villagers", function() return World.others[3] and World.others[3].loaded end)
    WaitFrames(3)
    return World.player
end

-- The server refuses an empty name. The dialog says so, and lets the player try again.
WaitForTheLoginDialog()
Scenario.Screenshot("login")
-- A screenshot that cannot be written is an error: here its folder would be the picture just taken.
local written, message = pcall(Scenario.Screenshot, "login.png/beside")
assert(not written and message:find("Cannot write the screenshot"), "a failed screenshot passes silently")
Game.name = ""
Click(ScreenPoint(DlgLogin, "Enter"))
WaitUntil("the refusal", function() return DlgLogin.status.text:find("Try again") end)
WaitFrames(8)
Game.name = "Guest"

-- With the game server out of reach, the dialog says so too, and the next try goes through.
local SDK = require("SDK")
local listServers = SDK.SDKGetServersCallBack
SDK.SDKGetServersCallBack = function(sdk, text) listServers(sdk, (text:gsub('"port":%s*%d+', '"port": 1'))) end
Click(ScreenPoint(DlgLogin, "Enter"))
WaitUntil("the message", function()
    return not DlgLogin.status.text:find("refused") and DlgLogin.status.text:find("Try again")
end)
SDK.SDKGetServersCallBack = listServers
WaitFrames(8)

-- The first arrival plays the opening movie over everything, and then the welcome, whose camera sweeps down to the
-- keeper of the well. The HUD comes after both. The movie begins with the game, and its frames pass on the scenario's
-- clock while the village loads in real time, so it is watched at once: on a busy machine it can be over before the
-- villagers are in.
local player = LogIn(function()
    WaitUntil("the movie", function() return Welcome.playing end)
    -- What is captured is the frame before, which may not have had the movie yet.
    WaitFrames(1)
    WaitUntil("the movie's sky", function()
        local sky = Scenario.Pixel(480, 500)
        return sky.b - sky.r > 0.3
    end)
    Scenario.Screenshot("movie")
    assert(Welcome.playing and not Welcome.movieEnded)
end)
assert(World.others[3].name == "小岚")
assert(player.actor:IsPlaying("idle"))
WaitUntil("the end of the movie", function() return Welcome.movieEnded end)
WaitUntil("the welcome", function() return CutScenes:IsPlaying() end)
assert(not DlgHud.panel or IsNull(DlgHud.panel), "the HUD shows during the welcome")
local eye = CutScenes:GetCurSequencer():FindBelow("Eye")
local sweptFrom = eye.Position
WaitSeconds(3.4)
Scenario.Screenshot("welcome")
assert(Vector3.Distance(eye.Position, sweptFrom) > 10, "the camera stays put")
assert(CutScenes:GetCurSequencer().ScreenText.Text == CutScenes:GetString("welcome"))
WaitUntil("the end of the welcome", function() return Welcome.cutSceneEnded end)
assert(not CutScenes:GetCurSequencer() and not CutScenes:IsPlaying())
WaitFrames(3)
assert(DlgHud.panel and not IsNull(DlgHud.panel), "no HUD after the welcome")

-- The skill goes by way of the server, and somebody is hit.
Steps.CastUntilAHit(player, function() assert(#player.path == 0, "a tap on a button starts a walk") end)
WaitFrames(5)
Scenario.Screenshot("village")
WaitUntil("the end of the cast", function() return not player.actor:IsPlaying("cast") end)

-- The rest needs no pictures, and is quicker without these.
RUDavado.RUDavadoUtil.SetBloomBySetting(false)
RUDavado.RUDavadoUtil.SetShadowLvBySetting(0)

-- The well stands straight ahead, and stops the walk.
Scenario.PressKey(Key.W, true)
WaitSeconds(1)
assert(player.actor:IsPlaying("run"))
WaitSeconds(2.6)
Scenario.PressKey(Key.W, false)
local reached = player.actor:Position().z
assert(reached > 6 and reached < 9, "the well did not stop the player, who is at z " .. reached)

-- A path leads round it.
local behind = Vector3(0, 2, 13)
player:WalkTo(behind)
assert(#player.path > 1, "the path does not bend")
WaitUntil("the end of the path", function() return #player.path == 0 end)
assert(Vector3.Distance(player.actor:Position(), behind) < 0.5)

Click(620, 200)
assert(#player.path > 0, "a tap on the ground starts no walk")

-- The bag shows the hero in 3D with motes round him, and rich text.
local DlgBag = require("DlgBag")
Click(ScreenPoint(DlgHud, "TopRight/Bag"))
WaitUntil("the bag's cells", function() return DlgBag.lastFilled end)
WaitUntil("the hero in the bag", function() return DlgBag.hero.loaded end)
WaitFrames(30)
local low, high = {}, {}
low.x, low.y = ScreenPoint(DlgBag, "Hero/Low")
high.x, high.y = ScreenPoint(DlgBag, "Hero/High")
assert(AnyPixel(low, high, function(pixel) return pixel.b > 0.5 and pixel.b - pixel.r > 0.3 end),
    "the hero's blue coat is not in the bag")
-- The motes rise on either side of him, where only they are golden.
local band = (high.x - low.x) / 8
WaitUntil("a mote beside the hero", function()
    local function IsGolden(pixel) return pixel.r > 0.4 and pixel.r - pixel.b > 0.2 end
    return AnyPixel(low, {x = low.x + band, y = high.y}, IsGolden)
        or AnyPixel({x = high.x - band, y = low.y}, high, IsGolden)
end)
assert(DlgBag.about:GetHeight() >= 3 * 22, "the rich text has fewer than three lines")
-- Its card hides the village and the HUD's names: the strip of card between the hero and the list is one colour.
local middle = {}
middle.x, middle.y = ScreenPoint(DlgBag, "Card")
local scale = (high.x - low.x) / 320
local card = Scenario.Pixel(middle.x - 60 * scale, middle.y)
assert(not AnyPixel({x = middle.x - 80 * scale, y = middle.y - 140 * scale},
    {x = middle.x - 45 * scale, y = middle.y + 220 * scale}, function(pixel)
        return math.abs(pixel.r - card.r) + math.abs(pixel.g - card.g) + math.abs(pixel.b - card.b) > 1.5 / 255
    end), "what lies under the bag shows through its card")
Scenario.Screenshot("bag")

-- It makes a screen of cells, and fills more as it is dragged.
local filled = DlgBag.lastFilled
assert(filled < 10)
Drag(600, 160, 0, 220)
assert(DlgBag.lastFilled > filled, "the bag does not scroll")

-- The other language: the fixed labels of the bag and of the HUD change.
local english = Languages.GetCurLanguage() == Languages.LAN_EN
local title, bagButton = DlgBag.title.text, Label(DlgHud, "TopRight/Bag/Caption")
local welcome = CutScenes:GetString("welcome")
Click(ScreenPoint(DlgBag, "Language"))
WaitUntil("the bag in the other language", function() return DlgBag.lastFilled end)
assert(Languages.GetCurLanguage() == (english and Languages.LAN_ZH_CN or Languages.LAN_EN))
assert(DlgBag.title.text == (english and "背包" or "Bag") and DlgBag.title.text ~= title)
assert(Label(DlgHud, "TopRight/Bag/Caption") ~= bagButton)
assert(CutScenes:GetString("welcome") ~= welcome, "the cut-scene's texts stay")
WaitFrames(5)
Scenario.Screenshot("bag-switched")

-- The map is loaded afresh behind the login dialog; the bag is still open at the logout.
local village = Host.SceneObject.Find("Village")

local firstId = World.ownId
Click(ScreenPoint(DlgHud, "TopRight/LogOut"))
WaitForTheLoginDialog()
assert(IsNull(village) and Host.SceneObject.Find("Village"), "the map was not loaded again")
assert(Label(DlgLogin, "Enter/Caption") == (english and "登录" or "Log in"), "the login dialog keeps its language")
player = LogIn()
assert(World.ownId ~= firstId)
assert(not Welcome.playing, "the welcome comes again")

-- The joystick, pulled to the right.
local x, y = ScreenPoint(DlgHud, "BottomLeft/Knob")
Drag(x, y, 40, 0)
assert(player.actor:Position().x > 1, "the joystick does not steer")
assert(not player.actor:IsPlaying("run"), "the player runs on")

-- The pond has music of its own.
WaitUntil("the village's music", function() return Scenario.IsSoundPlaying("Village") end)
assert(not Scenario.IsSoundPlaying("Pond"))
player:WalkTo(Vector3(10, 2, -11))
WaitUntil("the pond's music", function() return Scenario.IsSoundPlaying("Pond") end)
