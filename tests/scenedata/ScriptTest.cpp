// The records as scripts see them: made, shaped, edited, copied and written from Lua.

#include "support/HostTest.h"
#include "support/ScriptFixture.h"

using namespace Testing;

namespace {

// Gives the tests below a script state in which the short vector names already exist, so that each
// test body can be a single Lua chunk. A failing Lua assert raises an error that ends its chunk,
// so the checks after it do not run, and steps inside a chunk may rely on what earlier ones left
// behind. The scripts also need RUDavado, Host, near and IsInstance to be there as globals before
// they run.
class ScriptedRecords : public HostTest {
protected:
    // V and V2 are assigned without local on purpose: a local would end with this chunk, and the
    // separate chunk run by the test body would find nil. EXPECT_TRUE is used because the ASSERT
    // macros return from the enclosing function, which a constructor does not allow. A failure
    // here is recorded but does not stop the test body from running.
    ScriptedRecords() {
        EXPECT_TRUE(lua.Run(R"(
            V, V2 = Host.Vector3, Host.Vector2
        )"));
    }

    // Built after the HostTest base and before the constructor body that uses it, and destroyed
    // before that base. GoogleTest makes a new fixture object for each test, so globals set
    // through this member in one test do not reach the next.
    ScriptFixture lua;
};

// Pins the edge rules of the shapes and what a copy or a reset leaves behind. A copy starts with
// ID 0 and an EventRequire object of its own, so later edits to the source's requirements do not
// show through it. Reset is not the same as a new record: New gives Radius 2, Reset gives Radius
// 0.
TEST_F(ScriptedRecords, RegionsAreShapedTestedScaledCopiedAndReset) {
    // With Length 4 along x and Width 2 along z, the rectangle spans -2 to 2 and -1 to 1. The low
    // edges count as inside and the high ones as outside, while the polygon accepts a point on its
    // z = 4 edge. Polygon corners are 2D, their second number being compared with z.
    // SetScaleValue(6, 4, 2) sets Length from x and Width from z, and splits y evenly into heights
    // -2 and 2. It also refreshes the bounds: x = 2.9 lies beyond the old half length of 2 but
    // within the new one of 3.
    EXPECT_TRUE(lua.Run(R"(
        local region = RUDavado.UEScnDataRegion.New()
        assert(region.DatType == RUDavado.ScnDataType.SDT_REGION and region.Radius == 2)
        region.RegionShape, region.Length, region.Width = RUDavado.REGION_SHAPE.SHAPE_RECT, 4, 2
        assert(region:Is2DRegion() and region:IsPointIn(V(-2, 0, 0)) and region:IsPointIn(V(0, 0, -1)))
        assert(not region:IsPointIn(V(2, 0, 0)) and not region:IsPointIn(V(0, 0, 1)))

        region.MinHeight, region.MaxHeight = 0, 10
        assert(not region:Is2DRegion() and region:GetAABB().Max.y == 10 and not region:IsPointIn(V(0, 11, 0)))
        region:SetScaleValue(V(6, 4, 2))
        assert(region.Length == 6 and region.Width == 2 and region.MaxHeight == 2 and region.MinHeight == -2)
        assert(region:IsPointIn(V(2.9, 1.5, 0)) and not region:IsPointIn(V(2.9, 2.5, 0)))

        local square = RUDavado.UEScnDataRegion.New()
        square.RegionShape = RUDavado.REGION_SHAPE.SHAPE_POLYGON
        square.LstPoints = {V2(0, 0), V2(4, 0), V2(4, 4), V2(0, 4)}
        assert(square:IsPointIn(V(2, 0, 2)) and square:IsPointIn(V(2, 0, 4)))
        assert(not square:IsPointIn(V(5, 0, 2)) and not square:IsPointIn(V(-1, 0, 0)))

        region.ControllerID, region.InitValid, region.EventRequire.PlayerLevel = 7, true, 30
        region.IsControlledBySequencer, region.MaxHoldPlayerNum = true, 12
        region.RegionPKType = RUDavado.REGION_PKTYPE.SANCTUARY
        region.EventRequire.RelLogicReq = RUDavado.RELATION_LOGIC.LOGIC_OR
        region.ID = 5
        local copy = RUDavado.UEScnDataRegion.New()
        copy:CloneData(region)
        assert(copy.ID == 0 and copy.ControllerID == 7 and copy.InitValid and copy.Length == 6)
        assert(copy.IsControlledBySequencer and copy.MaxHoldPlayerNum == 12)
        assert(copy.EventRequire.PlayerLevel == 30 and copy.EventRequire ~= region.EventRequire)
        assert(copy.EventRequire.RelLogicReq == RUDavado.RELATION_LOGIC.LOGIC_OR and copy:IsPointIn(V(2.9, 1.5, 0)))

        region:Reset()
        assert(region.ID == 0 and region.Radius == 0 and region.ControllerID == 0 and not region.InitValid)
        assert(region.EventRequire.PlayerLevel == 0 and region.RegionShape == RUDavado.REGION_SHAPE.SHAPE_CIRCLE)
        assert(region.RegionPKType == RUDavado.REGION_PKTYPE.CAN_PK)
    )"));
}

// The area holds one event object matching its RegionType, and passes containment and bounds on to
// it. The rule to remember when editing is that an event tests points against a stored box:
// changing Position alone does not move it, and BuildBound must follow. CloneData builds a box for
// the copy from the current fields, so a copy can contain a point that its source still rejects,
// as the move to x = 20 shows.
TEST_F(ScriptedRecords, AreaEventsOfEachKindKeepTheirOwnValues) {
    // Masks are one bit per type, so type 2 gives 1 << 2 = 4, and type 3, which has no event,
    // gives 0. The data set "3| 7|x" splits at the bars: the space before 7 is tolerated, x turns
    // into 0, and the list is indexed from 0. Resets differ by kind: water returns to Radius 2 but
    // sound goes to 0, and its box keeps the extent of 2 from the earlier radius. Paths start as
    // nil yet reset to an empty string. AreaTraceInfo.Init clears RegionTypes, so a mask has to be
    // set after Init, not before.
    EXPECT_TRUE(lua.Run(R"(
        local area = RUDavado.UEScnDataArea.New()
        assert(area.RegionType == 0 and IsInstance(area.CurEvent, RUDavado.UESAEShadow))
        assert(RUDavado.UEScnDataArea.RegionType2Mask(2) == 4 and RUDavado.UEScnDataArea.RegionType2Mask(3) == 0)
        assert(RUDavado.UEScnAreaEvent.CreateEvent(3) == nil)

        local water = RUDavado.UEScnAreaEvent.CreateEvent(1)
        near(water.CoolOnStand, 0.6) near(water.CoolOnMove, 0.3)
        assert(water.UsePersonHeight and not water.PlayOnStand and water.EffectPath == nil)
        water.EffectPath, water.PlayOnStand = "Effect&Splash", true
        water.Position = V(0, 0.5, 0)
        water.MinHeight, water.MaxHeight = -1, 1
        assert(not water:Is2DRegion() and water:IsPointIn(V(0, 0.5, 1.5)) and not water:IsPointIn(V(0, 1.5, 0)))
        water.Position = V(9, 0.5, 0)
        assert(water:IsPointIn(V(9, 0.5, 0)) == false, "moving it keeps the old box")
        water:BuildBound()
        assert(water:IsPointIn(V(9, 0.5, 0)))

        area.RegionType, area.CurEvent = 1, water
        local copy = RUDavado.UEScnDataArea.New()
        copy:CloneData(area)
        assert(copy.RegionType == 1 and copy.CurEvent ~= water and copy.CurEvent.EffectPath == "Effect&Splash")
        assert(copy.CurEvent.PlayOnStand)
        assert(copy:IsPointIn(V(9, 0.5, 1)) and copy:GetAABB().center.x == 9)
        -- A copy builds its own box, and takes the person-height flag.
        water.Position, water.UsePersonHeight = V(20, 0.5, 0), false
        local moved = RUDavado.UEScnDataArea.New()
        moved:CloneData(area)
        assert(moved:IsPointIn(V(20, 0.5, 0)) and not area:IsPointIn(V(20, 0.5, 0)))
        assert(moved.CurEvent.UsePersonHeight == false)
        moved.CurEvent.Radius = 7
        moved:Reset()
        assert(moved.RegionType == 0 and moved.CurEvent.Radius == 2)
        water.Position, water.UsePersonHeight = V(9, 0.5, 0), true

        local sound = RUDavado.UEScnAreaEvent.CreateEvent(2)
        assert(sound.Is3DLevel and sound.Volume == 1 and sound:ContainsDataID(0) and sound.AudioPath == nil)
        sound.DataSet = "3| 7|x"
        local ids = sound:GetDataIDs()
        assert(#ids == 3 and ids[0] == 3 and ids[1] == 7 and ids[2] == 0 and not sound:ContainsDataID(5))
        sound.AudioPath, sound.LoopInterval, sound.ActSpecialSoundId = "Audio&Brook", 5, 12
        sound.Volume, sound.Loop, sound.Is3DLevel = 0.25, true, false
        local heard = RUDavado.UEScnAreaEvent.CreateEvent(2)
        heard:CloneData(sound)
        assert(heard.AudioPath == "Audio&Brook" and heard.LoopInterval == 5 and heard:ContainsDataID(7))
        assert(heard.Volume == 0.25 and heard.Loop and not heard.Is3DLevel)
        assert(heard.ActSpecialSoundId == 0, "the footstep sound is not copied")
        sound.Volume, sound.Is3DLevel = 0.5, false
        sound.MinHeight, sound.MaxHeight = -1, 1
        sound:Reset()
        assert(sound.AABB.extents.x == 2, "a reset builds no box")
        assert(sound.Radius == 0 and sound.AudioPath == "" and sound:ContainsDataID(0) and sound.ActSpecialSoundId == 0)
        assert(sound.Volume == 1 and sound.Is3DLevel and sound.DataSet == "0" and #sound:GetDataIDs() == 1)
        water.Radius, water.UsePersonHeight, water.CoolOnStand = 7, false, 4
        water:Reset()
        assert(water.Radius == 2 and water.UsePersonHeight and water.EffectPath == "" and not water.PlayOnStand)
        near(water.CoolOnStand, 0.6)

        local info = RUDavado.AreaTraceInfo.New()
        info.RegionTypes = RUDavado.UEScnDataArea.RegionType2Mask(1)
        assert(info:IsInArea(1) and not info:IsInArea(0))
        info:Init(V(1, 2, 3))
        assert(info.Point.y == 2 and info.RegionTypes == 0 and not info.IsIn)
    )"));
}

// Covers how points and segments stay in step: an open run of n points has n - 1 segments, and
// inserting or removing a point relinks its neighbours. Closing a path is a matter of position, by
// adding a last point where the first one lies. Move samples are derived data that CloneData
// leaves out, so a copy has to generate its own before they can be used.
TEST_F(ScriptedRecords, PathsAreEditedSampledAndCopied) {
    // The second segment runs from z = 0 to z = 10. Bezier with false measures from the tail, so
    // 0.25 means 0.75 from the head: 10 * (3 * 0.75^2 - 2 * 0.75^3) = 8.4375. At a steady speed of
    // 3, its length of 10 takes 10 / 3. GetCurPointSeg returns its two segments after the found
    // flag; for an unknown point such as 9 both come back nil, whatever was passed in. The altered
    // TailIdx is put back to 3 before RemovePoint so that the links match the points again. The
    // four corners of eight draw a Z, and the line from its last corner back to its first passes
    // through the diagonal at (5, 0, 5).
    EXPECT_TRUE(lua.Run(R"(
        local path = RUDavado.UEScnDataBezier.New()
        path:AddPoint(V(0, 0, 0), 0)
        path:AddPoint(V(10, 0, 0), 0)
        path:AddPoint(V(10, 0, 10), 0)
        assert(path:GetPointNum() == 3 and path:GetSegNum() == 2 and not path:IsClosedCurve())
        assert(not path:IsSelfIntersect())
        local first, second = path:GetSegment(0), path:GetSegment(1)
        assert(path:GetNextSeg(first) == second and path:GetPreSeg(first) == nil and path:GetPreSeg(second) == first)

        assert(second:GetHeadPos().x == 10 and second:GetTailPos().z == 10 and second:GetTailSpeed() == 3)
        near(second:Bezier(0.5, true).z, 5) near(second:Bezier(0.25, false).z, 8.4375)
        near(second.Length, 10) near(second.SegTime, 10 / 3) near(second.Acceleration, 0)
        near(second:GetRuntimePos(second.SegTime / 2).z, 5)
        near(second:GetRuntimeDir(1).z, 1)

        path:InsertPoint(V(5, 0, 0), 1)
        assert(path:GetPointNum() == 4 and path:GetSegNum() == 3 and path:GetPoint(1).Pos.x == 5)
        local found, before, after = path:GetCurPointSeg(1, nil, nil)
        assert(found and before.TailIdx == 1 and after.HeadIdx == 1 and after.TailIdx == 2)
        -- The last segment that ends or starts at the point wins; one that none matches keeps what it was given.
        local last = path:GetSegment(2)
        last.TailIdx = 1
        found, before, after = path:GetCurPointSeg(1, nil, nil)
        assert(found and before == last and after == path:GetSegment(1))
        found, before, after = path:GetCurPointSeg(0, last, last)
        assert(found and before == last and after == path:GetSegment(0))
        found, before, after = path:GetCurPointSeg(9, last, last)
        assert(not found and before == nil and after == nil)
        last.TailIdx = 3
        assert(path:RemovePoint(1) and path:GetSegNum() == 2 and not path:RemovePoint(7))

        path:AddPoint(V(0, 0, 10), 0)
        path:AddPoint(V(0, 0, 0), 0)
        assert(path:IsClosedCurve())
        local eight = RUDavado.UEScnDataBezier.New()
        for _, corner in ipairs({V(0, 0, 0), V(10, 0, 0), V(0, 0, 10), V(10, 0, 10)}) do eight:AddPoint(corner, 0) end
        assert(eight:IsSelfIntersect())

        path.PathMoveCurve, path.NextPathID, path.PathMoveCheckRadius = true, 4, 3
        path.LoopType, path.PassMapVail, path.HighAccuracy, path.ParadeCurve = 2, true, true, true
        path.HighAccuracySample, path.DoNotSkip = true, true
        path:GeneratePathMoveSamples()
        assert(#path.LstPathMoveSamples > 2 and #path.LstPathMoveAABBs == #path.LstPathMoveSamples - 1)
        local copy = RUDavado.UEScnDataBezier.New()
        copy:CloneData(path)
        assert(copy:GetPointNum() == 5 and copy.PathMoveCurve and copy.NextPathID == 4)
        assert(copy.LoopType == 2 and copy.PassMapVail and copy.HighAccuracy and copy.ParadeCurve)
        assert(copy.HighAccuracySample)
        assert(not copy.DoNotSkip and copy.PathMoveCheckRadius == 20, "the skip flag and the spacing are not copied")
        assert(copy:GetPoint(0) ~= path:GetPoint(0) and #copy.LstPathMoveSamples == 0)
        near(copy:GetSegment(3).Length, 10)
    )"));
}

// Records are written back to back into one buffer and must be read in the same order and with the
// matching client or server form, since each load starts where the previous one stopped. The
// reading side chooses the class itself, through CreateEvent or New. CloneData on an event copies
// the fields of its own kind but not shared ones such as EventID, whereas loading from bytes does
// restore EventID and the trigger type.
TEST_F(ScriptedRecords, EventsAndRequirementsGoThroughBytesAndCopies) {
    // The writer is closed before the same bytes are opened for reading. The values written differ
    // from the defaults checked just above, for example Amplitude 3 against 1 and Period 25
    // against 20, so a load that left the fields untouched would be noticed. WeakValue goes
    // through near because 0.1 has no exact binary form. The enum STATUS_UNDERWAY is compared as
    // the plain number 1 after the load.
    EXPECT_TRUE(lua.Run(R"(
        local bytes = Host.SharedBytes.New(256)
        local out = RUDavado.UEBinaryFile.New()
        assert(out:OpenWriter(bytes))
        local shake = RUDavado.UESRECameraShake.New()
        assert(shake.EventType == RUDavado.REGION_EVENT_TYPE.EVENT_CAMERA_SHAKE and shake.MaxTime == 400)
        assert(shake.Period == 20 and shake.Amplitude == 1 and shake.Mode == 0, "a random shake by default")
        near(shake.WeakValue, 0.1)
        shake.Amplitude, shake.Period, shake.EventID = 3, 25, 9
        shake.EventTriggerType = RUDavado.REGION_EVENT_TRIGGER_TYPE.LIFE_ONCE
        local music = RUDavado.UEScnRegionEvent.CreateEvent(RUDavado.REGION_EVENT_TYPE.EVENT_PLAY_BACKMUSIC)
        music.BackMusicName, music.TransSecond = "Night", 2
        local need = RUDavado.UEScnRegionEventReq.New()
        need.BuffIDReq, need.NoRepeatReq, need.TaskStatusReq = 77, true, RUDavado.TASK_STATUS.STATUS_UNDERWAY
        assert(shake:SaveForClient(out) and music:SaveForServer(out) and need:Save(out))
        out:Close()

        local input = RUDavado.UEBinaryFile.New()
        assert(input:OpenRead(bytes))
        local shaken = RUDavado.UEScnRegionEvent.CreateEvent(RUDavado.REGION_EVENT_TYPE.EVENT_CAMERA_SHAKE)
        local heard = RUDavado.UESREPlayBackMusic.New()
        local needed = RUDavado.UEScnRegionEventReq.New()
        assert(shaken:LoadForClient(input, 19) and heard:LoadForServer(input, 19) and needed:Load(input, 19))
        assert(shaken.EventID == 9 and shaken.Period == 25 and shaken.Amplitude == 3 and heard.BackMusicName == "Night")
        assert(shaken.EventTriggerType == RUDavado.REGION_EVENT_TRIGGER_TYPE.LIFE_ONCE)
        assert(needed.BuffIDReq == 77 and needed.NoRepeatReq and needed.TaskStatusReq == 1)

        local copy = RUDavado.UESRECameraShake.New()
        copy:CloneData(shaken)
        assert(copy.Amplitude == 3 and copy.EventID == 0, "the shared fields are not copied")
        local other = RUDavado.UEScnRegionEventReq.New()
        other:CloneData(needed)
        assert(other.BuffIDReq == 77 and other.NoRepeatReq)
        needed:Reset()
        assert(needed.BuffIDReq == 0 and not needed.NoRepeatReq)
    )"));
}

// One buffer holds four client forms followed by three server forms, so the server reads also
// prove that the client loads consumed exactly what was saved. The sky control event has no place
// in the server part, and both the saving and the loading loop leave it out; changing one loop
// without the other would shift the records behind it.
TEST_F(ScriptedRecords, CameraAndEnvironmentEventsAreMadeWrittenReadAndCopied) {
    // The "left over" entry shows that loading replaces the animation list instead of adding to
    // it: two names are expected, not three. Fields that a server form lacks stay at the values of
    // the new object, so CameraDist is 0 there although 7 was set. CloneData from a different kind
    // is quietly ignored, and from the same kind it still keeps the target's EventID of 5.
    // Clearing film2's list afterwards leaves reel with its two names. The final Update has no
    // result to check; the call just has to finish without an error.
    EXPECT_TRUE(lua.Run(R"(
        local T = RUDavado.REGION_EVENT_TYPE
        local lock = RUDavado.UESRECameraLock.New()
        assert(lock.EventType == T.EVENT_CAMERA_LOCK and not lock.IsLockCamera and lock.MoveTime == 0)
        lock.IsLockCamera, lock.CameraPos, lock.CameraRotation = true, V(1, 2, 3), V(0, 90, 0)
        lock.IsLockMoveY, lock.CameraDist, lock.MoveTime = true, 7, 0.5
        local film = RUDavado.UESRECameraAnimation.New()
        assert(film.EventType == T.EVENT_CAMERA_ANIMATION and #film.LstAnimation == 0 and not film.StopAnim)
        film.LstAnimation:Add("pan")
        film.LstAnimation:Add("zoom")
        film.StopAnim, film.TransSecond, film.RelateObjID, film.ShowUI, film.ShowShadow = true, 1.5, 12, true, true
        local limits = RUDavado.UESRECameraAndSkyControl.New()
        assert(limits.EventType == T.EVENT_CAMERA_SKY_CONTROL and not limits.IsSkyRotate and limits.RotateSpeed == 0)
        limits.IsCameraControl, limits.CameraFarDis, limits.CameraZRotateAcc = true, 40, 3
        limits.IsSkyRotate, limits.Axis, limits.RotateSpeedForAxis = true, V(0, 1, 0), 0.25
        local weather = RUDavado.UESREChangeEnvironment.New()
        assert(weather.EventType == T.EVENT_CHANGE_ENVIRONMENT and weather.TransSecond == 2)
        assert(weather.RainEffectPath == "" and weather.CameraEffectPath == nil and weather.SkyMatPath == nil)
        assert(weather.BiggestSize == 1.5 and weather.BiggestAlpha == 1 and weather.TextureColor.a == 1)
        assert(weather.DiffuseColor.a == 0 and weather.SceneColor.a == 0)
        weather.IsRaining, weather.RainEffectPath, weather.CameraEffectPath = true, "Effect&Rain", "Effect&Drops"
        weather.TextureEffectType = RUDavado.CAMERA_TEXTURE_EFFECT.TEXTURE_ENLARGE
        weather.SmallestAlpha, weather.SkyMatPath, weather.IsOverrideSkyMat = 0.25, "Sky&Storm", true

        local bytes = Host.SharedBytes.New(1024)
        local out = RUDavado.UEBinaryFile.New()
        assert(out:OpenWriter(bytes))
        for _, event in ipairs({lock, film, limits, weather}) do assert(event:SaveForClient(out)) end
        for _, event in ipairs({lock, film, weather}) do assert(event:SaveForServer(out)) end
        out:Close()

        local input = RUDavado.UEBinaryFile.New()
        assert(input:OpenRead(bytes))
        local lock2, film2 = RUDavado.UESRECameraLock.New(), RUDavado.UESRECameraAnimation.New()
        local limits2, weather2 = RUDavado.UESRECameraAndSkyControl.New(), RUDavado.UESREChangeEnvironment.New()
        film2.LstAnimation:Add("left over")
        for _, event in ipairs({lock2, film2, limits2, weather2}) do assert(event:LoadForClient(input, 19)) end
        assert(lock2.IsLockCamera and lock2.CameraPos == V(1, 2, 3) and lock2.IsLockMoveY and lock2.MoveTime == 0.5)
        assert(#film2.LstAnimation == 2 and film2.LstAnimation[0] == "pan" and film2.LstAnimation[1] == "zoom")
        assert(film2.StopAnim and film2.TransSecond == 1.5 and film2.RelateObjID == 12 and film2.ShowShadow)
        assert(limits2.CameraFarDis == 40 and limits2.IsSkyRotate and limits2.Axis == V(0, 1, 0))
        near(limits2.RotateSpeedForAxis, 0.25)
        assert(weather2.IsRaining and weather2.RainEffectPath == "Effect&Rain" and weather2.SkyMatPath == "Sky&Storm")
        assert(weather2.TextureEffectType == RUDavado.CAMERA_TEXTURE_EFFECT.TEXTURE_ENLARGE)
        near(weather2.SmallestAlpha, 0.25)

        -- The server forms carry no more than the lock's position, the animation's stop and speed, and the texture.
        local lock3, film3 = RUDavado.UESRECameraLock.New(), RUDavado.UESRECameraAnimation.New()
        local weather3 = RUDavado.UESREChangeEnvironment.New()
        for _, event in ipairs({lock3, film3, weather3}) do assert(event:LoadForServer(input, 13)) end
        assert(lock3.CameraPos == V(1, 2, 3) and not lock3.IsLockCamera and lock3.CameraDist == 0)
        assert(#film3.LstAnimation == 2 and not film3.StopAnim and film3.TransSecond == 0 and film3.ShowUI)
        assert(weather3.CameraEffectPath == "Effect&Drops" and weather3.SmallestAlpha == 0)
        assert(weather3.TextureEffectType == RUDavado.CAMERA_TEXTURE_EFFECT.NO_ANIM)
        input:Close()

        local copy = RUDavado.UESRECameraLock.New()
        copy.EventID = 5
        copy:CloneData(limits2)
        assert(not copy.IsLockCamera, "another kind copies nothing")
        copy:CloneData(lock2)
        assert(copy.IsLockCamera and copy.CameraDist == 7 and copy.EventID == 5)
        local reel = RUDavado.UESRECameraAnimation.New()
        reel:CloneData(film2)
        film2.LstAnimation:Clear()
        assert(#reel.LstAnimation == 2, "the copy has a list of its own")
        lock2:Update(0.1)
    )"));
}

// Cloning between kinds behaves differently here from the region events: a dynamic object cloned
// from a creature still takes the base fields Name and DatSet, and keeps its own Scale. Between
// two creatures the creature's own fields are copied as well. In both cases the ID stays 0, so a
// caller has to assign one to the copy.
TEST_F(ScriptedRecords, TheBaseRecordMakesEveryKindAndCopiesNameAndDataSets) {
    // A type without a record class, such as SDT_NUMBER, yields nil, so callers of
    // CreateScnDataByType must check the result. The name and data sets 1 and 3 travel from
    // creature to object by cloning, then to read through the bytes, which shows that the base
    // part is saved along with ConvexKey and Dir. Reset does not bring back the defaults: Scale is
    // 1 in a new object but 0 after Reset, so it has to be set again before reuse.
    EXPECT_TRUE(lua.Run(R"(
        local D = RUDavado.UEScnData
        assert(D.CreateScnDataByType(RUDavado.ScnDataType.SDT_NUMBER) == nil and D.MAX_LAST_DATASET_COUNT == 32)
        local creature = D.CreateScnDataByType(RUDavado.ScnDataType.SDT_CREATURE)
        assert(IsInstance(creature, RUDavado.UEScnDataCreature) and creature.DatType == RUDavado.ScnDataType.SDT_CREATURE)
        creature.ID, creature.Name, creature.DatSet = 4, "owl", {1, 3}
        creature.TriggerRadius, creature.ModPath = 6, "Model&Owl"
        assert(creature:IsDataSet(3) and not creature:IsDataSet(2))

        local object = RUDavado.UEScnDataDynamicObj.New()
        assert(object.Scale == 1)
        object:CloneData(creature)
        assert(object.Name == "owl" and object:IsDataSet(1) and object.ID == 0 and object.Scale == 1)
        local twin = RUDavado.UEScnDataCreature.New()
        twin:CloneData(creature)
        assert(twin.TriggerRadius == 6 and twin.ModPath == "Model&Owl" and twin.ID == 0)

        object.ConvexKey, object.GlobalDisplay, object.Dir = 8, true, V(0, 0, 1)
        local bytes = Host.SharedBytes.New(256)
        local out = RUDavado.UEBinaryFile.New()
        out:OpenWriter(bytes)
        assert(object:SaveClient(out))
        out:Close()
        local input = RUDavado.UEBinaryFile.New()
        input:OpenRead(bytes)
        local read = RUDavado.UEScnDataDynamicObj.New()
        assert(read:LoadClient(input, 3) and read.ConvexKey == 8 and read.GlobalDisplay and read.Dir.z == 1)
        assert(read.Name == "owl" and read:IsDataSet(3))
        read:Reset()
        assert(read.Scale == 0 and read.ConvexKey == 0 and read.Name == "" and not read:IsDataSet(3))
    )"));
}

} // namespace
