/*
 * Tests the player's movement, the box and point sweeps, the camera traces and the move log
 * against a shaped ground and a few box brushes. The fixture holds one Lua state per test; its
 * global player is made by Spawn and carried from one script call to the next, so the order of
 * calls within a test matters. Run drives that player frame by frame and checks after each frame
 * that it is not inside anything. Other tests fill a MoveTraceInfo or an EnvTraceInfo themselves,
 * often from a table whose expected numbers follow from where the brush faces stand.
 */
#include "MapTest.h"
#include "client/RUDavadoRoot.h"
#include "collision/brush/ConvexData.h"
#include "collision/move/UECollision.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Shader.h"
#include "support/CountAllocations.h"
#include "support/ScriptFixture.h"

using namespace Testing;

namespace {

/// A script's player: a box 0.8 wide and 1.8 high, moved 30 times a second.
class Movement : public MapTest {
protected:
    Movement() {
        // Flat ground at y = 0 is the default; a test that needs another shape calls LoadGround
        // again before it spawns the player.
        LoadGround(Flat);
        // Extents are half sizes, so the feet are 0.9 below the centre. Spawn drops the box from a
        // height of 15 and starts it where it lands. Run takes a direction of any length but zero
        // speed changes: it is normalized and walked at 4 m/s, so 30 frames cover at most 4 m on
        // the level. The check in Run sets no Delta, and asks only whether the box starts solid
        // where it now stands.
        EXPECT_TRUE(lua.Run(R"(
            V, Collision = Host.Vector3, RUDavado.UECollision
            function Spawn(x, z)
                player = RUDavado.HostMoveCD.New()
                player.Extents, player.TimeSec = V(0.4, 0.9, 0.4), 1 / 30
                local landed, place = Collision.VertAABBTrace(V(x, 15, z), player.Extents)
                assert(landed)
                player.Center = place
            end
            function Run(dx, dz, frames)
                player.VelDirH, player.Speed = V(dx, 0, dz).Normalized, 4
                for frame = 1, frames do
                    Collision.HostGroundMove(player)
                    local here = RUDavado.EnvTraceInfo.New()
                    here.Start, here.Extent, here.TerStart = player.Center, player.Extents, Feet()
                    Collision.CollideWithEnv(here)
                    assert(not here.StartSolid, "ended inside something")
                end
                return Feet()
            end
            function Feet() return player.Center - V(0, 0.9, 0) end
        )"));
    }

    // Evaluates any script that yields a vector, not only the Lua function of the same name.
    // Movement done by the script stays in effect for the next call.
    Vector3 Feet(std::string_view script) { return lua.Eval<Vector3>(script); }
    static auto IsAbout(float x, float y, float z) { return IsNear(Vector3(x, y, z), 0.01f); }

    ScriptFixture lua;
};

TEST_F(Movement, ClimbsALowStepAndStopsAtAHighOne) {
    // Each brush is centred at y = 0, so its half height is also the height of its top: 0.3 for
    // the first step and 0.6 for the second. Both have their near face at x = 10 - 8 = 2.
    Place({BoxCollide(1, {10, 0, 0}, {8, 0.3f, 2}), BoxCollide(2, {10, 0, 10}, {8, 0.6f, 2})});
    EXPECT_NEAR(Feet("Spawn(0, 0) return Run(1, 0, 60)").y, 0.3f, 0.01f);
    // Sixty frames at 4 m/s are 8 m when nothing holds the box back; passing 7 shows that the step
    // cost it little.
    EXPECT_TRUE(lua.Eval<bool>("player.CanStay and player.OnSurface and player.Center.x > 7"));
    // The box is held with its centre half a width before the face: 2 - 0.4 = 1.6.
    EXPECT_THAT(Feet("Spawn(0, 10) return Run(1, 0, 60)"), IsAbout(1.6f, 0, 10));
    // GetClipVel returns three numbers, and Lua keeps just the first of them in a comparison, so
    // this looks at x, the direction of the walk.
    EXPECT_TRUE(lua.Eval<bool>("player.Blocked and player:GetClipVel() == 0"));
}

TEST_F(Movement, OneMoveFollowsTheRulesOfTheGroundAndOfTheAir) {
    // Move makes a new player each time, so no case inherits speed or contact from the one before.
    // The setup runs after the defaults and right before the move, which lets it override any of
    // them. Setting TPNormal by hand makes the box count as standing; Airborne takes that contact
    // away and lifts the box.
    ASSERT_TRUE(lua.Run(R"(
        -- One move of a tenth of a second, standing on flat ground and wishing for 5 m/s along x.
        function Move(setup)
            Spawn(0, 0)
            ground = player.Center.y
            player.TPNormal, player.VelDirH, player.Speed, player.TimeSec = V(0, 1, 0), V(1, 0, 0), 5, 0.1
            player:ClearClipVel()
            setup(player)
            Collision.HostGroundMove(player)
        end
        function Airborne(height) player:ResetCDInfo() player.Center = player.Center + V(0, height, 0) end
    )"));
    // Ground and air differ in several rows. In 0.01 s on the ground the box gains 0.5, which is
    // 10 * 5 * 0.01, and in the air with a wish of 10 it gains 1, by the same sum. A speed of 8
    // along x drops to the wished 5 on the ground but stays 8 in the air. A fall of 60 is cut to
    // 50 before the last half of gravity is added, giving -50.49. The probe for the ground finds
    // it from 0.07 up and misses it from 0.1.
    const struct {
        const char* setup;
        // A Lua expression that must come out as a number. Rows that check a condition as well
        // fold it in, with a value such as -1 for failure that the expected number cannot match.
        const char* result;
        float expected;
    } cases[] = {
        {"", "player.Center.x", 0.5f},
        {"", "player.ActualVel.x", 5},
        {"player:ResetCDInfo() player:SetClipVelY(6)", "player.ActualVel.x", 4},
        {"player.TimeSec = 0.01", "player.ClipVel.x", 0.5f},
        {"player.ClipVel = V(8, 0, 0)", "player.ClipVel.x", 5},
        {"player.Speed = 0.05", "player.Center.x", 0.005f},
        {"player.SlopeThresh = 1", "player.ClipVel.y < -0.4 and 1 or 0", 1},
        {"", "player.ClipVel.x + player.ClipVel.y", 5},
        {"", "(player.CanStay and player.OnSurface) and player.Center.y - ground or -1", 0},
        {"player.SlopeThresh = 1", "player.CanStay and 1 or 0", 1},
        {"player.Speed = 0", "(player.Blocked and player.ClipVel.Magnitude == 0) and player.MoveDist or -1", 0},
        // Rising from the ground: no probe, so the contact is gone, and only the second half of gravity counts.
        {"player:SetClipVelY(6)", "player.TPNormal.Magnitude == 0 and player.ClipVel.y", -0.5f * 9.81f * 0.1f},
        {"player:ResetCDInfo() player:SetClipVelY(6)", "player.ClipVel.y", 6 - 9.81f * 0.1f},
        {"player:ResetCDInfo() player:SetClipVelY(6)", "player.ClipVel.x", 4},
        {"Airborne(100) player.ClipVel = V(0, -60, 0)", "player.ClipVel.y", -50 - 0.5f * 9.81f * 0.1f},
        {"Airborne(100) player.Speed, player.TimeSec = 10, 0.01", "player.ClipVel.x", 1},
        {"Airborne(0.05) player.Speed, player.TimeSec = 0, 0.001", "player.OnSurface and player.TPNormal.y", 1},
        {"Airborne(0.07) player.Speed, player.TimeSec = 0, 0.001", "player.OnSurface and 1 or 0", 1},
        {"Airborne(0.1) player.TPNormal, player.Speed, player.TimeSec = V(0, 1, 0), 0, 0.001", "player.TPNormal.y", 0},
        {"Airborne(100) player.ClipVel = V(8, 0, 0)", "player.ClipVel.x", 8},
        {"player:ResetCDInfo() player:SetClipVelY(6) player.Gravity = 20", "player.ClipVel.y", 6 - 20 * 0.1f},
        // Rising at 1 m/s or less, the box still looks for the ground under it.
        {"player:ResetCDInfo() player.ClipVel, player.Speed, player.TimeSec = V(0, 1, 0), 0, 0.001",
         "player.OnSurface and 1 or 0", 1},
        {"player:ResetCDInfo() player.ClipVel, player.Speed, player.TimeSec = V(0, 1.5, 0), 0, 0.001",
         "player.OnSurface and 1 or 0", 0},
        {"Airborne(0.1) player.Speed, player.TimeSec = 0, 0.001", "player.OnSurface and 1 or 0", 0},
    };
    for (const auto& c : cases) {
        // The setup becomes the body of a function that Move calls, and the result is read from
        // the global player once the move is over. The script is printed on failure, since the
        // rows have no names.
        const std::string script = fmt::format("Move(function(player) {} end) return {}", c.setup, c.result);
        EXPECT_NEAR(lua.Eval<float>(script), c.expected, 1e-3f) << script;
    }

    // A move that ends inside a brush is undone, velocity and all, and the box is taken to stand.
    Place({BoxCollide(9, {20, 1, 20}, Vector3::One())});
    // The brush spans 19 to 21 in x and z and 0 to 2 in y, so the box starts in its middle.
    // FullGroundMove hands back the velocity it was given, (1, -2, 0), while HostGroundMove on the
    // same spot reports Blocked and clears the player's velocity. The two results are checked
    // apart because they differ.
    EXPECT_TRUE(lua.Run(R"(
        local mv = RUDavado.MoveTraceInfo.New()
        mv.Start, mv.Extent, mv.Velocity, mv.TimeSec = V(20, 1, 20), V(0.4, 0.9, 0.4), V(1, -2, 0), 0.1
        mv.Slope, mv.Gravity, mv.MaxFallSpd = 0.707, 9.81, -50
        Collision.FullGroundMove(mv)
        assert(mv.End == V(20, 1, 20), tostring(mv.End))
        assert(mv.Velocity == V(1, -2, 0), tostring(mv.Velocity))
        assert(mv.TPNormal == V(0, 1, 0), tostring(mv.TPNormal))
        Move(function(p) p.Center, p.ClipVel = V(20, 1, 20), V(1, -2, 0) end)
        assert(player.Blocked and player.ClipVel.Magnitude == 0, "a blocked box keeps no velocity")
    )"));

    // Works on the player left by the last Move. The getters return three separate numbers instead
    // of a vector, which is why they are unpacked into x, y and z. ResetCDInfo clears the contact
    // normal and the three flags but leaves the velocity, so ClearClipVel is checked after it.
    EXPECT_TRUE(lua.Run(R"(
        player.ClipVel, player.TPNormal, player.Extents = V(1, 2, 3), V(0, 1, 0), V(0.4, 0.9, 0.4)
        player:ClearClipVelXZ()
        local x, y, z = player:GetClipVel()
        assert(x == 0 and y == 2 and z == 0, "the vertical speed stays")
        player:SetClipVelY(5)
        assert(player.ClipVel == V(0, 5, 0), "a vertical speed is set, not added")
        x, y, z = player:GetTPNormal()
        assert(x == 0 and y == 1 and z == 0)
        x, y, z = player:GetExtents()
        assert(math.abs(y - 0.9) < 1e-6)
        x, y, z = player:GetCenter()
        assert(V(x, y, z) == player.Center)
        player.Blocked, player.OnSurface, player.CanStay = true, true, true
        player:ResetCDInfo()
        assert(player.TPNormal.Magnitude == 0 and not (player.Blocked or player.OnSurface or player.CanStay))
        player:ClearClipVel()
        assert(player.ClipVel.Magnitude == 0)
    )"));
}

TEST_F(Movement, ALowSteepFaceCanBeSteppedOntoAndAWallCannot) {
    // The box stands at the origin, with the steep face at its +x side.
    const struct {
        // The first two brushes have their face at x = 0.5, 0.1 from the box's side at 0.4; they
        // differ in height, 0.3 against 2, with a step height of 0.5. The third has its face at
        // 0.95, 0.55 from that side. The fourth stands across the heading, with its face at z =
        // 0.7.
        const char* name;
        Ref<UECollide> brush;
        Vector3 heading; ///< the box's velocity
        bool walkable;
    } cases[] = {
        {"a step lower than the step height", BoxCollide(1, {1.5f, 0, 0}, {1, 0.3f, 2}), {2, 0, 0}, true},
        {"a wall", BoxCollide(1, {1.5f, 0, 0}, {1, 2, 2}), {2, 0, 0}, false},
        {"a wall just over half a metre away", BoxCollide(1, {1.95f, 0, 0}, {1, 2, 2}), {0, 0, 2}, false},
        {"a wall ahead, beside the step", BoxCollide(1, {0, 0, 1.7f}, {2, 2, 1}), {0, 0, 2}, false},
        // Its face rises by 4 in 3 towards +x and passes 0.3 above the ground at x = 1.
        {"a steep slope rising ahead", BoxCollide(1, {0.65f, -1, 0}, {2, 0.5f, 2}, {0, 0, 53.13f}), {2, 0, 0}, false},
    };
    for (const auto& c : cases) {
        // Place adds to what the store already holds, so the brush of the previous case has to go
        // first.
        store->UnLoad();
        Place({c.brush});
        const auto mv = New<MoveTraceInfo>();
        mv->Extent = {0.4f, 0.9f, 0.4f};
        mv->StepHeight = 0.5f;
        mv->Slope = 0.707f;
        mv->AbsVelocity = c.heading;
        // The last argument is the normal of the steep face. It points to -x, back at the box,
        // because the face is on the box's +x side.
        EXPECT_EQ(UECollision::CheckLowSteepSlope(*mv, {0, 0.91f, 0}, Vector3::Left()), c.walkable) << c.name;
    }

    // A slope whose face is exactly as steep as the box can stand is walkable.
    EnvTraceInfo into;
    // Uses the steep slope that the last case left in place. The start is 0.5, one step height,
    // above the position tested below, so the sweep meets the slope's face and not the ground.
    into.Start = {0.3f, 1.41f, 0};
    into.Extent = {0.4f, 0.9f, 0.4f};
    into.TerStart = into.Start - Vector3(0, 0.9f, 0);
    into.Delta = {0.6f, 0, 0};
    into.CheckFlag = ConvexData::CHFLAG_SKIP_MOVETRACE;
    ASSERT_TRUE(UECollision::CollideWithEnv(into));
    // Makes sure that the steep face was hit: its normal has a y of about 0.6, while flat ground
    // would give 1.
    ASSERT_LT(into.HitNormal.y, 0.707f);
    const auto mv = New<MoveTraceInfo>();
    mv->Extent = {0.4f, 0.9f, 0.4f};
    mv->StepHeight = 0.5f;
    // Taking the limit from the measured normal, and not writing 0.6, makes the two equal to the
    // last bit, so the test really is about the boundary.
    mv->Slope = into.HitNormal.y;
    mv->AbsVelocity = {2, 0, 0};
    EXPECT_TRUE(UECollision::CheckLowSteepSlope(*mv, {0.3f, 0.91f, 0}, Vector3::Left()));
}

TEST_F(Movement, SlidesAlongATurnedWallIntoACorner) {
    // The wall's face runs through (5, 0) towards larger x and z; the second wall closes it off at z = 8.
    Place(
        {BoxCollide(1, {5 + std::sqrt(0.5f), 0, 0}, {0.5f, 5, 20}, {0, 45, 0}), BoxCollide(2, {0, 0, 9}, {20, 5, 1})});
    // Seventy frames are about 9.3 m of walking, enough to reach the wall and slide, but not to
    // reach the second wall.
    const Vector3 sliding = Feet("Spawn(0, 0) return Run(1, 0, 70)");
    EXPECT_GT(sliding.z, 1);
    // The face is the line x - z = 5. The box touches it with the corner at x + 0.4, z - 0.4, so
    // its centre keeps x - z at 5 - 0.8 = 4.2.
    EXPECT_NEAR(sliding.x - sliding.z, 5 - 0.8f, 0.01f);
    // Goes on from where the first run ended. The second wall holds the centre at z = 8 - 0.4 =
    // 7.6, and the first then gives x = 7.6 + 4.2 = 11.8.
    EXPECT_THAT(Feet("return Run(1, 0, 300)"), IsAbout(11.8f, 0, 7.6f));
}

TEST_F(Movement, TheSlideMoveClipsItsVelocityAgainstWhatItMeets) {
    // A wall whose face stands at x = 4.5, a second one across it at z = 4.2, and flat ground at y = 0. Beyond them
    // an overhang leans over the ground: its face, x = 16.25 - 0.75 y, looks down and back at the box.
    // Each move lasts a tenth of a second.
    Place({BoxCollide(1, {5, 0, 0}, {0.5f, 5, 20}), BoxCollide(2, {0, 0, 4.7f}, {20, 5, 0.5f}),
           BoxCollide(3, {20, 0, 15}, {3, 5, 3}, {0, 0, 36.87f})});
    const Vector3 up(0, 1, 0);
    // The first row, traced: the wall stops the centre at 4.5 - 0.4 = 4.1, which is 1.1 m away and
    // takes 0.055 s at 20 m/s. By then z is 3 * 0.055 = 0.165. The clip cuts the speed along z to
    // 0.6, and the other 0.045 s add 0.027, giving 0.192. The -0.001 in x is the small push off
    // the face. In the last row 6.4 is 10 * 0.8 * 0.8, where 0.8 is the sine between the two
    // faces.
    const struct {
        const char* name;
        Vector3 normal; ///< the ground under the box at the start
        Vector3 start;  ///< the box's centre
        Vector3 velocity;
        Vector3 expected; ///< the velocity after the slide
        Vector3 end;
        // Compared with the y of a normal, so 1 puts flat ground exactly at the limit. A box
        // already standing there still counts as standing and keeps its 3 m/s along the wall,
        // while one that lands there is treated as on a steep face and keeps a fifth: 3 becomes
        // 0.6.
        float slope = 0.707f;
        const char* logged = ""; ///< lines of the move log
    } cases[] = {
        // An airborne box keeps a fifth of its speed along a steep face, and all of its vertical speed.
        {"airborne into the wall",
         {},
         {3, 3, 0},
         {20, -2, 3},
         {-0.001f, -2, 0.2f * 3},
         {4.1f, 2.8f, 0.192f},
         0.707f,
         "\nTry 0 into 1plane branch\n"},
        {"standing, into the wall",
         up,
         {3, 3, 0},
         {20, 0, 3},
         {-0.001f, 0, 3},
         {4.1f, 3, 0.3f},
         0.707f,
         "\nTry 0 into other branch curvel:"},
        {"standing at the very slope, into the wall", up, {3, 3, 0}, {20, 0, 3}, {-0.001f, 0, 3}, {4.1f, 3, 0.3f}, 1},
        {"airborne onto the walkable ground", {}, {0, 1.5f, 0}, {3, -20, 0}, {3, 0.001f, 0}, {0.3f, 0.901f, 0}},
        {"airborne onto ground at the very slope",
         {},
         {0, 1.5f, 0},
         {3, -20, 0},
         {0.6f, 0.001f, 0},
         {0.132f, 0.901f, 0},
         1},
        // The clip leaves a push of 0.001 away from the wall, turning the box back by more than 105 degrees.
        {"standing, all but straight into the wall",
         up,
         {3, 3, 0},
         {20, 0, 0.003f},
         {},
         {4.1f, 3, 0},
         0.707f,
         "\nTry 0 break at dtp<limit\n"},
        {"too slow to move",
         {},
         {0, 3, 0},
         {5e-4f, 0, 0},
         {},
         {0, 3, 0},
         0.707f,
         "\nTry 0 small delta break\nclear vel when all fraction==0\n"},
        {"airborne, just short of the wall", {}, {4.05f, 3, 0}, {20, 0, 0}, {-0.001f, 0, 0}, {4.1f, 3, 0}},
        {"starting inside the wall",
         up,
         {4.6f, 3, 0},
         {1, 0, 0},
         {},
         {4.6f, 3, 0},
         0.707f,
         "\nTry 0 start solid return\n"},
        // The second pass starts from the velocity that the first one left.
        {"airborne, into the wall and down onto the ground",
         {},
         {4, 1.2f, 0},
         {20, -20, 0},
         {-0.001f, 0.001f, 0},
         {4.1f, 0.901f, 0}},
        {"standing, along the wall into the corner", up, {3, 3, 3}, {20, 0, 10}, {}, {4.1f, 3, 3.8f}},
        // The ground's clip keeps its push away from the wall, and so stays out of it.
        {"standing, along the wall down onto the ground",
         up,
         {4.09f, 0.9022f, 0},
         {20, -4, 10},
         {-0.001f, 0.001f, 10},
         {4.1f, 0.9f, 0.0055f}},
        // Clipped by the overhang into the ground, and by the ground into the overhang: the box runs along the crease,
        // slowed by the sine of the angle between them.
        {"standing, into the overhang",
         up,
         {13.5f, 0.9002f, 15},
         {20, 0, 10},
         {0, 0, 6.4f},
         {14.5f, 0.9f, 15.5f},
         0.707f,
         "\nTry 1 when numplanes==2 newvel:"},
    };
    for (const auto& c : cases) {
        const auto mv = New<MoveTraceInfo>();
        mv->Start = c.start;
        mv->Extent = {0.4f, 0.9f, 0.4f};
        mv->Velocity = c.velocity;
        mv->TimeSec = 0.1f;
        mv->Slope = c.slope;
        mv->TPNormal = c.normal;
        // The log and its switch are static and shared by all moves. It is cleared before the move
        // so that the text of the previous case cannot satisfy this one, and switched off again
        // before anything is checked.
        UECollision::MoveLog = true;
        UECollision::ClearMoveLogMsg();
        UECollision::TrySlideMove(*mv);
        UECollision::MoveLog = false;
        // The tolerance is a tenth of the 0.001 push off a surface, so a missing push, or one with
        // the wrong sign, fails the case.
        EXPECT_THAT(mv->Velocity, IsNear(c.expected, 1e-4f)) << c.name;
        EXPECT_THAT(mv->End(), IsNear(c.end, 1e-3f)) << c.name;
        const std::string transcript = UECollision::GetMoveLogMsg();
        EXPECT_THAT(transcript, testing::HasSubstr(c.logged)) << c.name;
        EXPECT_THAT(transcript, testing::HasSubstr("\nTry 0 start:")) << c.name;
        // A box that starts solid or is too slow stops before it gets a result, so the line is
        // expected only where the box has moved.
        if (c.end != c.start)
            EXPECT_THAT(transcript, testing::HasSubstr("\nTry 0 result end:")) << c.name;
    }
}

TEST_F(Movement, ASweepRecordReportsOnlyItsLatestSweep) {
    // A brush flagged 2 standing on the ground, and one whose top is level with it.
    Place({BoxCollide(1, {5, 2, 0}, Vector3::One(), {}, 2), BoxCollide(2, {10, -1, 10}, Vector3::One())});
    // One record serves all the sweeps below, so a field that a sweep failed to reset would show
    // in the next result.
    EnvTraceInfo sweep;
    const auto run = [&](const Vector3& start, const Vector3& delta) {
        sweep.Start = start;
        sweep.Extent = {0.5f, 0.5f, 0.5f};
        sweep.Delta = delta;
        sweep.TerStart = start - Vector3(0, 0.5f, 0);
        sweep.CheckFlag = 4;
        const bool hit = UECollision::CollideWithEnv(sweep);
        // In order: whether anything was hit, what it was (0 nothing, 1 the ground, 2 a brush),
        // the part of the move covered, whether it started solid, and the flag of the brush.
        return fmt::format("{} {} {:.3f} {} {}", hit, sweep.HitEnv, sweep.Fraction, sweep.StartSolid, sweep.ClsFlag);
    };
    // The brush's face is at x = 4 and the box's side at 0.5, so it covers 3.5 of 9 metres, or
    // 0.389.
    EXPECT_EQ(run({0, 2, 0}, {9, 0, 0}), "true 2 0.389 false 2");
    EXPECT_EQ(run({5, 2, 0}, {9, 0, 0}), "true 2 0.000 true 2");
    // A miss right after a start inside the brush: the solid mark, the brush's flag and the zero
    // fraction must all be gone.
    EXPECT_EQ(run({0, 2, 9}, {3, 0, 0}), "false 0 1.000 false 0");
    EXPECT_EQ(run({5, 2, 0}, {9, 0, 0}), "true 2 0.000 true 2");
    // The box's underside is at 1.5, and both the ground and the top of the second brush are at 0,
    // so each is met after 1.5 / 4 = 0.375.
    EXPECT_EQ(run({10, 2, 10}, {0, -4, 0}), "true 1 0.375 false 0") << "on a tie the ground stays";
    EXPECT_EQ(sweep.HitNormal, Vector3::Up());
    // Its feet under the ground and its top in the brush: both start solid, at 0, and the ground still stays.
    EXPECT_EQ(run({10, 0.4f, 10}, {0, -4, 0}), "true 1 0.000 true 0") << "on a start-solid tie the ground stays";
}

TEST_F(Movement, APointSweepStopsOnlyWhereItMeetsTheGroundFromAbove) {
    // Ground that rises by 0.005 a metre along x, too gently for a point moving along x to miss it.
    LoadGround([](float x, float) { return 0.005f * x; });
    // At x = 1 the ground is 0.005 high, so a plain division gives 1.995 / 4 = 0.49875 for the
    // first row, and the sweep stops just short of that. Starting 0.01 up and moving along x, the
    // point meets the rise at x = 2, a fifth of its way. A start 0.00005 under the ground still
    // gets out upwards, but one 0.001 under it is solid.
    const struct {
        const char* name;
        Vector3 start;
        Vector3 delta;
        const char* expected; ///< hit, start-solid, fraction
    } cases[] = {
        {"down onto it", {1, 2, 1}, {0, -4, 0}, "true false 0.498"},
        {"stopping short of it", {0, 2, 0}, {0, -1, 0}, "false false"},
        {"up from just under it", {0, -0.00005f, 0}, {0, 1, 0}, "false false"},
        {"from under it", {0, -0.001f, 0}, {0, 1, 0}, "true true 0.000"},
        {"along it, into the rise", {0, 0.01f, 0}, {10, 0, 0}, "true false 0.200"},
    };
    for (const auto& c : cases) {
        float fraction;
        Vector3 normal;
        bool solid;
        const bool hit = UECollision::CollideWithHMap(c.start, c.delta, fraction, normal, solid);
        // The fraction is compared only on a hit; for a miss the text holds just the two flags.
        EXPECT_EQ(hit ? fmt::format("{} {} {:.3f}", hit, solid, fraction) : fmt::format("{} {}", hit, solid),
                  c.expected)
            << c.name;
    }

    // A window wholly off the map finds no ground and gives no normal; a map that is not loaded is no ground at all.
    float fraction;
    Vector3 normal;
    bool solid;
    EXPECT_FALSE(UECollision::CollideWithHMap({100, 5, 100}, {1, -10, 0}, fraction, normal, solid));
    EXPECT_EQ(normal, Vector3());
    // Comes last, because no ground is left after it. The start at y = -1 would lie under the
    // ground if the map were still loaded, so a leftover height would show up here.
    terrain->UnLoad();
    EXPECT_FALSE(UECollision::CollideWithHMap({0, -1, 0}, {0, -1, 0}, fraction, normal, solid));
}

// Needs no fixture: the function works only on the vectors it is given. The part of the velocity
// along the normal is taken out and replaced by 0.001 away from the surface, whichever way it
// pointed, unless it was tiny to begin with. A bounce of 1.5 turns -2 into -2 + 1.5 * 2 = 1. A
// bounce of 3 would give 4, but it is held to the same 1.
TEST(Collision, ClipVelocityTakesOutTheSurfaceAndPushesOffIt) {
    const Vector3 up(0, 1, 0);
    const struct {
        const char* name;
        Vector3 velocity;
        float bounce;
        Vector3 expected;
    } cases[] = {
        {"along the surface", {1, 0, 0}, 1, {1, 0, 0}},
        {"all but along the surface", {1, 0.0005f, 0}, 1, {1, 0.0005f, 0}},
        {"slightly away from it", {1, 0.05f, 0}, 1, {1, 0.001f, 0}},
        {"slightly into it", {1, -0.05f, 0}, 1, {1, 0.001f, 0}},
        {"straight away from it", {0, 1, 0}, 1, {0, 0.001f, 0}},
        {"standing still", {}, 1, {}},
        {"straight into it, bouncing", {0, -2, 0}, 1.5f, {0, 1, 0}},
        {"straight into it, bouncing more than it may", {0, -2, 0}, 3, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        Vector3 clipped;
        UECollision::ClipVelocity(c.velocity, up, c.bounce, 5, clipped);
        EXPECT_THAT(clipped, IsNear(c.expected, 1e-5f)) << c.name;
    }
}

TEST_F(Movement, TheStepMoveClimbsOnlyWhatItCanStandOn) {
    // A step 0.3 high whose face stands at x = 2; a low ceiling at z = 10; a wall at z = -10; at z = 20 a platform 0.3
    // high that ends at x = 2, under a ceiling 2.2 high.
    Place({BoxCollide(1, {3, 0, 0}, {1, 0.3f, 2}), BoxCollide(2, {1, 1.95f, 10}, {0.5f, 0.05f, 0.5f}),
           BoxCollide(3, {3, 0, -10}, {1, 5, 2}), BoxCollide(4, {1, 0, 20}, {1, 0.3f, 1}),
           BoxCollide(5, {2, 2.25f, 20}, {2, 0.05f, 1})});
    // Each box wishes to cover 10 * 0.1 = 1 m. On the step its centre ends at 0.3 + 0.9 = 1.2.
    // With a step height of 0.2 it cannot rise over the 0.3 step and stops at 2 - 0.4 = 1.6. The
    // ceiling at z = 10 has its underside at 1.9 and leaves the 1.8 high box only 0.1 to rise, yet
    // it still gets its full metre.
    const struct {
        const char* name;
        Vector3 start;
        Vector3 end;
        float speed; ///< what is left of 10 m/s along x
        float stepHeight = 0.5f;
        // No normal has a y above 1, so 1.01 makes every surface too steep, even a level one,
        // while 1 still accepts a level top.
        float slope = 0.707f;
        const char* logged = ""; ///< a line of the move log
    } cases[] = {
        {"onto the step", {1, 0.9f, 0}, {2, 1.2f, 0}, 10, 0.5f, 0.707f, "\nStepUpMove after forward move: End:"},
        {"onto a step top at the very slope", {1, 0.9f, 0}, {2, 1.2f, 0}, 10, 0.5f, 1},
        // Sent back from a top it cannot stand on, it keeps the speed that the slide left it.
        {"onto a step top steeper than the slope", {1, 0.9f, 0}, {1, 0.9f, 0}, 10, 0.5f, 1.01f},
        {"against a step higher than it can climb", {1, 0.9f, 0}, {1.6f, 0.9f, 0}, 0, 0.2f},
        {"under a ceiling", {1, 0.9f, 10}, {2, 0.9f, 10}, 10},
        {"in the air against a wall", {1, 3, -10}, {1.6f, 3, -10}, 0},
        // Lifted only 0.1 under the ceiling, the box is set down only 0.1 past the platform's edge.
        {"off a platform under a ceiling", {1.5f, 1.201f, 20}, {2.5f, 1.201f, 20}, 10},
        {"inside the step", {3, 0.9f, 0}, {3, 0.9f, 0}, 10, 0.5f, 0.707f, "StepUpMove up start solid"},
    };
    for (const auto& c : cases) {
        const auto mv = New<MoveTraceInfo>();
        mv->Start = c.start;
        mv->Extent = {0.4f, 0.9f, 0.4f};
        mv->Velocity = {10, 0, 0};
        mv->TimeSec = 0.1f;
        // Starts every box as standing, including those in the air.
        mv->TPNormal = {0, 1, 0};
        mv->StepHeight = c.stepHeight;
        mv->Slope = c.slope;
        UECollision::MoveLog = true;
        UECollision::ClearMoveLogMsg();
        UECollision::StepUpMove(*mv);
        UECollision::MoveLog = false;
        EXPECT_THAT(UECollision::GetMoveLogMsg(), testing::HasSubstr(c.logged)) << c.name;
        EXPECT_THAT(mv->End(), IsNear(c.end, 1e-3f)) << c.name;
        EXPECT_NEAR(mv->Velocity.x, c.speed, 1e-3f) << c.name;
    }
}

TEST_F(Movement, BoxesAreSweptAndDroppedOntoWhatIsBelow) {
    // A brush over the ground, and two off the map, where there is no ground: one flat and deep, one tilted.
    Place({BoxCollide(1, {5, 2, 0}, Vector3::One()), BoxCollide(2, {110, -1.7f, 0}, Vector3::One()),
           BoxCollide(3, {120, -0.5f, 0}, {2, 0.2f, 2}, {0, 0, 20})});
    // Box returns where a swept box ends and the part of the move it covered; Drop returns where a
    // box comes to rest and the normal under it. Adding 0 to normal.x turns a negative zero into a
    // plain one, which would otherwise print as -0.000.
    ASSERT_TRUE(lua.Run(R"(
        function Box(center, delta)
            local hit, finish, fraction = Collision.AABBTrace(center, V.One, delta)
            return string.format("%s %.3f %.3f %.3f %.3f", tostring(hit), finish.x, finish.y, finish.z, fraction)
        end
        function Drop(center)
            local hit, place, normal = Collision.VertAABBTrace(center, V(0.4, 0.9, 0.4))
            return string.format("%s %.3f %.3f %.3f %.3f %.3f", tostring(hit), place.x, place.y, place.z, normal.x + 0, normal.y)
        end
    )"));
    // With half sizes of 1 the box stops at 4 - 1 = 3, a third of its 9 metres.
    EXPECT_EQ(lua.Eval<std::string>("Box(V(0, 2, 0), V(9, 0, 0))"), "true 3.000 2.000 0.000 0.333");
    EXPECT_EQ(lua.Eval<std::string>("Box(V(5, 2, 0), V(9, 0, 0))"), "true 5.000 2.000 0.000 0.000");
    EXPECT_EQ(lua.Eval<std::string>("Box(V(0, 2, 5), V(9, 0, 0))"), "false 9.000 2.000 5.000 1.000");

    // A landed box rests 0.001 above the surface: 0 + 0.9 + 0.001.
    EXPECT_EQ(lua.Eval<std::string>("Drop(V(20, 3, 0))"), "true 20.000 0.901 0.000 0.000 1.000");
    EXPECT_EQ(lua.Eval<std::string>("Drop(V(20, 200, 0))"), "true 20.000 0.901 0.000 0.000 1.000");
    // The feet start at -0.4, under the ground, so nothing is hit. The place still comes back as a
    // centre 0.9 above the ground, with no normal, so a caller has to look at the first result.
    EXPECT_EQ(lua.Eval<std::string>("Drop(V(20, 0.5, 0))"), "false 20.000 0.900 0.000 0.000 0.000");
    // Off the map the probe reaches half a metre below the ground's level of 0, and no further.
    EXPECT_EQ(lua.Eval<std::string>("Drop(V(110, 0.9, 0))"), "false 110.000 0.900 0.000 0.000 0.000");
    // select picks the third result, the normal. The brush is tilted by 20 degrees, so the
    // normal's y is cos 20, about 0.94, and the tilted top lies within the half metre that the
    // probe reaches.
    EXPECT_NEAR(lua.Eval<float>("return select(3, Collision.VertAABBTrace(V(120, 0.9, 0), V(0.4, 0.9, 0.4))).y"),
                std::cos(20 * Math::DegToRad), 1e-3f);
}

TEST_F(Movement, WalksUpAGentleSlopeAndRefusesASteepOne) {
    // Level for x below 0. Beyond it the side with z > 0 rises by 0.8 a metre, with a normal whose
    // y is about 0.78, and the other by 1.2, with about 0.64. These lie on either side of the
    // 0.707 used as a limit elsewhere in these tests.
    LoadGround([](float x, float z) { return std::max(x, 0.0f) * (z > 0 ? 0.8f : 1.2f); });
    // Ninety frames are 12 m, of which 2 lead up to the foot of the slope.
    EXPECT_GT(Feet("Spawn(-2, 10) return Run(1, 0, 90)").y, 5);
    EXPECT_LT(Feet("Spawn(-2, -10) return Run(1, 0, 90)").y, 0.01f);
    EXPECT_TRUE(log.Contains("StepUpMove dest pos cannot stay"));
    // The player still stands at the foot of the steep side, so a single frame is enough to be
    // refused again, this time with the move log on.
    EXPECT_THAT(lua.Eval<std::string>("Collision.MoveLog = true Run(1, 0, 1) Collision.MoveLog = false "
                                      "return Collision.GetMoveLogMsg()"),
                testing::HasSubstr("\nStepUpMove dest pos cannot stay, back to origin\n"));
}

TEST_F(Movement, JumpsOnlyOnceTheContactIsClearedAndLands) {
    // The upward speed alone does not lift a box that still has its contact: it is clipped against
    // the ground.
    EXPECT_LT(Feet("Spawn(0, 0) Run(1, 0, 5) player:SetClipVelY(6) return Run(1, 0, 10)").y, 0.01f);
    // Eighteen frames are 0.6 s, close to the 6 / 9.81 = 0.61 s that the rise takes, so the feet
    // are near the top of the jump at v * v / 2g = 1.83 m.
    EXPECT_NEAR(Feet("player:ResetCDInfo() player:SetClipVelY(6) return Run(1, 0, 18)").y, 36 / (2 * 9.81f), 0.01f);
    EXPECT_FALSE(lua.Eval<bool>("player.OnSurface"));
    // The whole flight takes about 1.22 s, and the two runs together last 1.43 s, so the box has
    // landed by now.
    EXPECT_NEAR(Feet("return Run(1, 0, 25)").y, 0, 0.01f);
    EXPECT_TRUE(lua.Eval<bool>("player.CanStay"));
}

TEST_F(Movement, NeverEndsInsideAnythingOnARoughMap) {
    LoadGround([](float x, float z) { return 2 + Hills(x, z) / 3; });
    // Centres lie up to 20 m out and between 1 and 3 m high, around the ground's mean height of 2,
    // so that brushes stick out of the ground and hang over it.
    for (uint32_t id = 0; id < 60; ++id)
        store->AddTerrData(BoxCollide(id, RandomPoint({20, 1, 20}) + Vector3(0, 2, 0), {1.5f, 0.6f, 0.8f},
                                      RandomPoint({40, 180, 40})));
    // The brushes went straight into the store, so the map is rebuilt once here, not sixty times
    // in the loop.
    brushes->ResetCollisionMap();
    // The real check is the assertion that Run makes after every frame. Each leg heads for a point
    // within 15 m of the middle in x and z, which keeps the player on the map, and each fourth leg
    // starts with a jump. Forty legs of one second could cover about 160 m on the level; asking
    // for 60 rules out a player that is merely stuck.
    EXPECT_GT(lua.Eval<float>(R"(
        Spawn(0, 0)
        local walked = 0
        for leg = 1, 40 do
            if leg % 4 == 0 then player:ResetCDInfo() player:SetClipVelY(5) end
            local from = Feet()
            walked = walked + (Run(15 * math.cos(leg) - from.x, 15 * math.sin(leg * 1.7) - from.z, 30) - from).Magnitude
        end
        return walked
    )"),
              60);
}

TEST_F(Movement, TheLogHoldsTheLatestMoveOnlyWhileItIsOn) {
    const auto transcript = lua.Eval<std::string>(R"(
        Spawn(0, 0)
        player.TimeSec = 0.25
        Collision.MoveLog = true
        Run(1, 0, 3)
        Collision.MoveLog = false
        return Collision.GetMoveLogMsg()
    )");
    // Three moves were made, yet the text begins with the inputs of a single one: each logged move
    // starts the log afresh.
    EXPECT_THAT(transcript, testing::StartsWith("mv.Start = new Vector3("));
    for (const char* line : {"\nmv.TimeSec = 0.25f;\nmv.Velocity = new Vector3(", "\nFullGroundMove:  start: ",
                             "\nDo WalkMove --------------------------------------------\nTrySlideMove  OriVel:",
                             "\nRetrieveSupportPlane Can Support\n", "\nMoveTraceInfo.mEnd = (",
                             "\nGroundTraceInfo.mEnd = (", "\nmv.End = ("})
        EXPECT_THAT(transcript, testing::HasSubstr(line));
    EXPECT_THAT(transcript, testing::EndsWith(")\n"));
    EXPECT_THAT(transcript, testing::HasSubstr("RetrieveSupportPlane  collide: True start:"));
    EXPECT_THAT(transcript, testing::Not(testing::HasSubstr("JumpFallMove")));
    // A move made with the log off neither adds to the text nor clears it.
    EXPECT_EQ(lua.Eval<std::string>("Run(1, 0, 1) return Collision.GetMoveLogMsg()"), transcript);
    // The cosine of 105 degrees, the turn beyond which a slide gives up.
    EXPECT_NEAR(lua.Eval<float>("Collision.DTP_LIMIT"), -0.258819f, 1e-6f);
}

TEST_F(Movement, EachBranchOfAGroundMoveWritesItsLine) {
    Place({BoxCollide(9, {20, 1, 20}, Vector3::One())});
    // Logged returns the text and the record; the extra brackets around some calls below keep only
    // the text. The wished speed of 0.005 is small on purpose, so that a standing box with no
    // velocity takes the branch for too slow a walk.
    ASSERT_TRUE(lua.Run(R"(
        function Logged(setup)
            local mv = RUDavado.MoveTraceInfo.New()
            mv.Extent, mv.TimeSec, mv.Slope, mv.Gravity, mv.MaxFallSpd = V(0.4, 0.9, 0.4), 0.5, 0.707, 9.81, -50
            mv.WishDir, mv.WishSpd, mv.Accel, mv.StepHeight = V(0, 0, 1), 0.005, 10, 0.5
            setup(mv)
            Collision.MoveLog = true
            Collision.FullGroundMove(mv)
            Collision.MoveLog = false
            return Collision.GetMoveLogMsg(), mv
        end
    )"));
    // The inputs first, as lines to paste into a replay, then a line feed of the log's own.
    EXPECT_THAT(
        lua.Eval<std::string>("return (Logged(function(mv) mv.Start, mv.Velocity = V(1, 5, 0.5), V(0.25, -1, 2) end))"),
        testing::StartsWith("mv.Start = new Vector3(1f, 5f, 0.5f);\nmv.WishDir = new Vector3(0f, 0f, 1f);\n"
                            "mv.TimeSec = 0.5f;\nmv.Velocity = new Vector3(0.25f, -1f, 2f);\n"
                            "mv.TPNormal = new Vector3(0f, 0f, 0f);\n\nFullGroundMove:  start: "));
    // A contact normal set in the setup selects the walk, and its absence the fall. The standing
    // box has its feet 0.01 above the ground, within reach of the support probe; the log rounds
    // its 0.91 to 0.9.
    const struct {
        const char* name;
        const char* setup;
        const char* line;
    } cases[] = {
        {"falling", "mv.Start = V(1, 5, 0.5)", "\nDo JumpFallMove --------------------------------------------\n"},
        {"falling", "mv.Start = V(1, 5, 0.5)", "\nRetrieveSupportPlane Cannot Support\n"},
        {"standing and wishing for too little", "mv.Start, mv.TPNormal = V(1, 0.91, 0.5), V(0, 1, 0)",
         "\nWalkMove too small vel\n"},
        {"standing", "mv.Start, mv.TPNormal = V(1, 0.91, 0.5), V(0, 1, 0)",
         "\nRetrieveSupportPlane  collide: True start:(1.0, 0.9, 0.5) Delta:(0.0, -0.1, 0.0) Fraction:"},
        {"inside a brush", "mv.Start = V(20, 1, 20)", "\nRetrieveSupportPlane Fail\n"},
    };
    for (const auto& c : cases) {
        const std::string script = fmt::format("return (Logged(function(mv) {} end))", c.setup);
        EXPECT_THAT(lua.Eval<std::string>(script), testing::HasSubstr(c.line)) << c.name;
    }
    // Too small a walk keeps no velocity at all.
    EXPECT_TRUE(
        lua.Eval<bool>("local _, mv = Logged(function(mv) mv.Start, mv.TPNormal = V(1, 0.91, 0.5), V(0, 1, 0) end) "
                       "return mv.Velocity == V(0, 0, 0)"));
}

TEST_F(Movement, EachFlagLetsOnlyItsOwnTraceThrough) {
    // A brush flagged 4 is skipped by moving boxes, one flagged 8 by rays and one flagged 16 by
    // the camera. Each flag is tried against all three traces, which shows that the other two
    // still stop.
    for (const uint32_t flag : {4, 8, 16}) {
        store->UnLoad();
        Place({BoxCollide(1, {5, 2, 0}, Vector3::One(), {}, flag)});
        EXPECT_EQ(lua.Eval<bool>("Collision.AABBTrace(V(0, 2, 0), V.One, V(9, 0, 0))"), flag != 4);
        // A miss comes back as -1, so a test for more than 0 tells a hit from a miss.
        EXPECT_EQ(DistanceToBrush({0, 2, 0}, {9, 0, 0}) > 0, flag != 8);
        EXPECT_EQ(lua.Eval<bool>("Collision.CameraTrace(V(0, 2, 0), V(9, 0, 0), 0, 0, 0, 0)"), flag != 16);
    }
}

TEST_F(Movement, TheCameraStopsAtWallsAndKeepsOffTheGround) {
    Place({BoxCollide(1, {5, 2, 0}, Vector3::One())});
    // The point (7, -3, 7) is a fallback from the caller, placed far from the paths below so that
    // its use is easy to recognise. Camera keeps only the point; CameraText shows the hit flag and
    // the fraction too.
    ASSERT_TRUE(lua.Run(R"(
        function Camera(start, delta)
            local hit, x, y, z = Collision.CameraTrace(start, delta, 7, -3, 7, 1)
            return V(x, y, z)
        end
        function CameraText(start, delta)
            local hit, x, y, z, fraction = Collision.CameraTrace(start, delta, 7, -3, 7, 0.5)
            return string.format("%s %.3f %.3f %.3f %.3f", tostring(hit), x, y, z, fraction)
        end
    )"));
    // The face is at x = 4 and the camera stays 0.2 off it. The fraction below is reduced to
    // match: 3.8 / 9.
    EXPECT_THAT(Feet("Camera(V(0, 2, 0), V(9, 0, 0))"), IsAbout(3.8f, 2, 0));
    EXPECT_NEAR(lua.Eval<float>("return select(5, Collision.CameraTrace(V(0, 2, 0), V(9, 0, 0), 7, -3, 7, 1))"),
                3.8f / 9, 1e-4f);
    EXPECT_EQ(lua.Eval<std::string>("CameraText(V(0, 2, 0), V(0, 0, 3))"), "false 0.000 2.000 3.000 1.000");
    // The numbers fit a ground that counts as 0.2 higher. The path is 0.2 up at x = 3, and 0.2 /
    // cos 45 = 0.283 back along it leads to (2.8, 0.4).
    EXPECT_THAT(Feet("Camera(V(0, 3.2, 0), V(4, -4, 0))"), IsAbout(2.8f, 0.4f, 0))
        << "0.2 from the slope, along its normal";
    // The camera is 0.1 from that raised level, less than the 0.2 it would be pulled back, so the
    // fraction stops at 0.
    EXPECT_EQ(lua.Eval<std::string>("CameraText(V(0, 0.3, 0), V(0, -1, 0))"), "true 0.000 0.300 0.000 0.000")
        << "pulled back no further than its start";
    EXPECT_THAT(Feet("Camera(V(0, 5, 0), V(0, -10, 0))"), IsAbout(0, 0.4f, 0));
    // The start is under the ground, so the answer is the caller's point, lifted from -3 to 0.2
    // above the ground.
    EXPECT_THAT(Feet("Camera(V(0, -1, 0), V(0, 1, 0))"), IsAbout(7, 0.2f, 7)) << "the caller's point, raised";
    EXPECT_THAT(Feet("select(2, Collision.AnimCameraTrace(V(0, -0.1, 9), V(0, 0, 0)))"), IsAbout(0, 0.2f, 9));
    EXPECT_THAT(Feet("select(2, Collision.AnimCameraTrace(V(0, -0.6, 9), V(0, 0, 0)))"), IsAbout(0, 0.2f, 9))
        << "it comes down from 0.9 above its start";
    // A roof that movers pass through stops the camera on its way down.
    Place({BoxCollide(3, {0, 2.5f, 20}, {0.5f, 0.1f, 0.5f}, {}, 4)});
    // The trace starts at 2 + 0.9 = 2.9, above the roof's top at 2.6, and stops 0.2 over it.
    EXPECT_THAT(Feet("select(2, Collision.AnimCameraTrace(V(0, 2, 20), V(0, 0, 0)))"), IsAbout(0, 2.8f, 20));
    // A grazing hit pulls back as if its cosine were 0.1: by 0.2 / 0.1 / 10 of the move.
    EXPECT_THAT(Feet("Camera(V(0, 0.3, 0), V(10, -0.2, 0))"), IsAbout(3, 0.24f, 0));
    // A box dropped off the map is probed to half a metre below the ground's level, and lands on a brush there.
    Place({BoxCollide(2, {100, -1.4f, 0}, Vector3::One())});
    EXPECT_TRUE(lua.Eval<bool>("(Collision.VertAABBTrace(V(100, 0.9, 0), V(0.4, 0.9, 0.4)))"));

    RUDavadoRoot::InitRoot(RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES, LOG_TYPE::LOG_FILE_AND_CONSOLE, false);
    ASSERT_TRUE(lua.Run("Collision.SetRolePos(V(0, 0, 8), 1)"));
    // The role's z and the second argument arrive unchanged as 8 and 1, while x and y, given as 0,
    // arrive as 0.5.
    EXPECT_EQ(Shader::Globals()->GetVector("_CenterPos"), Vector4(0.5f, 0.5f, 8, 1));
}

TEST_F(Movement, TracesAndMovesAllocateNothingOnceWarm) {
    Place({BoxCollide(1, {3, 0, 0}, {1, 5, 9}, {0, 20, 0})});
    HostMoveCD player;
    UERayTrace pick;
    // Sets every input of the player again, so that both calls run the same frames. In 40 frames
    // it could cover 8 m, enough to reach the turned wall and slide along it.
    const auto play = [&] {
        player.Center = {0, 1, 0};
        player.Extents = Vector3::One() * 0.5f;
        player.VelDirH = Vector3::Right();
        player.Speed = 4;
        player.TimeSec = 0.05f;
        player.ClearClipVel();
        player.ResetCDInfo();
        for (int frame = 0; frame < 40; ++frame)
            UECollision::HostGroundMove(player);
        // The second ray runs only if the first one hits, so a true result proves that both were
        // traced.
        return terrain->RayTraceTerrain({-9, 5, 0}, {20, -9, 3}, 1, pick) && brushes->RayTrace({}, {9, 1, 0}, pick);
    };
    // The first call may allocate while buffers grow; only the second, identical one is measured.
    ASSERT_TRUE(play());
    const int64_t before = Allocations();
    play();
    EXPECT_EQ(Allocations(), before);
}

} // namespace
