-- Reads back what the content program wrote, through the client: the ground's heights, the wall, a path round it, and
-- the guard's cast, whose spark makes the other guard play "hit".
-- The error lines of every healthy start of a game without a server or packaged files are no fault.
Scenario.AllowErrors({"UEInGameVersion:IsSmallPackage: ", "LoadFromStreamingAssets error no file : ",
    "UELuaDownLoad.LoadFromResources error: ", "LoadArraignFromFile : ", "UEMultiPackage:LoadTextConfig ",
    "destroy main frame!", "ShutDown thread pool !!! "})
local Game = require("Game")
local Root, Util, Collision, Vector3 = RUDavado.RUDavadoRoot, RUDavado.RUDavadoUtil, RUDavado.UECollision, Host.Vector3
WaitUntil("the field", function() return Game.entered end)
assert(not Root.Scene:IsLoadFailed(), Root.Scene.LoadError)

local function HeightAt(x, z) return 1 + 3 * math.exp(-((x - 12) ^ 2 + (z - 12) ^ 2) / 60) end
-- At the corners of cells the ground has the program's heights exactly; within a cell it is flat between them.
for _, point in ipairs({{0, 0}, {12, 12}, {-20, 6}, {14, 10}}) do
    local height = Root.Scene:GetGroundHeight(Vector3(point[1], 0, point[2]))
    assert(math.abs(height - HeightAt(point[1], point[2])) < 0.001,
        string.format("the height at %g, %g is %g", point[1], point[2], height))
end

-- The wall stands across z = 4 from x = -10 to -2; a walker going north from z = 0 stops at it.
local body = RUDavado.HostMoveCD.New()
body.Extents, body.Center = Vector3(0.4, 0.9, 0.4), Vector3(-6, HeightAt(-6, 0) + 0.91, 0)
for _ = 1, 30 do
    body.VelDirH, body.Speed, body.TimeSec = Vector3(0, 0, 1), 5, 1 / 30
    Collision.HostGroundMove(body)
end
assert(body.Center.z < 3.7 and body.Center.z > 2, "the walker ended at z = " .. body.Center.z)

local function Guard(position)
    local guard = {}
    guard.entity = Util.LoadActorEntity("Assets&Resources&Model&Guard&Guard.mod.bytes", RUDavado.LOADPRIORITY.NORMAL,
        RUDavado.ASSET_STAY_TYPE.USE_LIFE, RUDavado.UEENTITY_LOAD_TYPE.NO_WAITING, function(message)
            guard.loaded = message:IsEntityLoadSuccess()
        end, true, false, 10, false)
    guard.entity.Position = position
    return guard
end
local caster = Guard(Vector3(-6, HeightAt(-6, 0), 0))
local target = Guard(Vector3(-6, HeightAt(-6, 8), 8))
WaitUntil("the guards", function() return caster.loaded and target.loaded end)

-- The way from one guard to the other goes round the wall's end.
local path = assert(Util.FindStraightPath(caster.entity, caster.entity.Position, target.entity.Position), "no path")
local round = false
for i = 1, #path do round = round or path[i].x < -10 or path[i].x > -2 end
assert(#path > 2 and round, "the path does not go round the wall")

local function Playing(guard, action) return guard.entity:IsActionPlaying(Util.GetStringHashCode(action)) end
local request = RUDavado.UEActionParam.New("cast")
request.actNameHashCode, request.restart, request.targetentityid = Util.GetStringHashCode("cast"), true, target.entity.GUID
caster.entity:PlayAction(request)
WaitUntil("the cast", function() return Playing(caster, "cast") end)
WaitUntil("the hit", function() return Playing(target, "hit") end)
