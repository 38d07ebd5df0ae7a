// The boxes, planes and sweeps as scripts use them.

#include "MapTest.h"
#include "support/ScriptFixture.h"

using namespace Testing;

namespace {

// Sets up the map from C++, through MapTest's LoadGround and Place, and checks it from Lua: a
// failed assert in a script makes Run fail, and with it the test. Googletest builds a new fixture
// for each test, so script globals never pass from one test to another.
class Scripted : public MapTest {
protected:
    // V and C are globals on purpose: a local would end with this chunk, and each test runs its
    // own chunk later. The check is an EXPECT because an ASSERT returns from its function, which a
    // constructor does not allow.
    Scripted() {
        EXPECT_TRUE(lua.Run(R"(
            V, C = Host.Vector3, RUDavado.UECollision
            NearTolerance = 1e-3
        )"));
    }

    // As a member of the derived class, the script state is built after MapTest's members and
    // destroyed before them.
    ScriptFixture lua;
};

// Bounds are traced by hand. The cloud spans z 0..2; merging the box, z -1..1, makes it -1..2,
// centre 0.5, and Extend(1) takes its y half size from 2 to 3. AddVertex is followed by
// CompleteCenterExts before Center is read, and a changed Center by CompleteMinsMaxs before Mins:
// 5 - 2 = 3. The 24 edge entries are two for each of 12 edges. The plank lies diagonally, so (4,
// 0) is inside its axis-aligned bounds yet outside the fitted box, which tells a turned fit from a
// plain one.
TEST_F(Scripted, BoxesAreBuiltMergedAndTested) {
    EXPECT_TRUE(lua.Run(R"(
        local box = RUDavado.AABB.New(V(-1, 0, -1), V(1, 2, 1))
        assert(box.Center.y == 1 and box.Extents.x == 1 and box.Mins.y == 0 and box.Maxs.z == 1)
        assert(box:IsPointIn(V(1, 2, 1)) and not box:IsPointIn(V(1.05, 0, 0)) and box:IsPointIn(V(1.05, 0, 0), 0.1))
        local inner = RUDavado.AABB.New(V(-0.5, 0.5, -0.5), V(0.5, 1.5, 0.5))
        assert(box:IsAABBIn(inner) and not inner:IsAABBIn(box) and not box:IsAABBIn(nil))

        local cloud = RUDavado.AABB.New()
        cloud:Build({V(3, 0, 0), V(-1, 4, 2)})
        assert(cloud.Mins.x == -1 and cloud.Maxs.y == 4 and cloud.Center.z == 1)
        cloud:Merge(box)
        assert(cloud.Mins.z == -1 and cloud.Center.z == 0.5)
        cloud:Extend(1)
        assert(cloud.Maxs.x == 4 and cloud.Extents.y == 3)
        local low, high = RUDavado.AABB.ExpandAABB(V(0, 0, 0), V(0, 0, 0), box)
        assert(low.x == -1 and high.y == 2 and low.y == 0)

        local corners, edges = {}, {}
        box:GetVertices(corners, edges, true)
        assert(#corners == 8 and #edges == 24)
        local grown = RUDavado.AABB.New()
        grown:AddVertex(V(2, 2, 2))
        grown:AddVertex(V(-2, 0, 0))
        grown:CompleteCenterExts()
        assert(grown.Center.x == 0 and grown.Extents.y == 1)
        grown.Center = V(5, 5, 5)
        grown:CompleteMinsMaxs()
        assert(grown.Mins.x == 3 and RUDavado.AABB.Epsilon > 0)

        local obb = RUDavado.OBB.New()
        obb:Build(box)
        assert(obb.ExtY.y == 1 and obb:IsPointIn(V(0.9, 1.9, -0.9)) and not obb:IsPointIn(V(0, 2.5, 0)))
        local plank = RUDavado.OBB.New()
        plank:Build({V(0, 0, 0), V(4, 4, 0), V(0.5, -0.5, 0), V(4.5, 3.5, 0), V(0, 0, 0.2), V(4, 4, 0.2)})
        assert(plank:IsPointIn(V(2, 2, 0.1)) and not plank:IsPointIn(V(4, 0, 0.1)))
        local around = RUDavado.AABB.New()
        around:Build(plank)
        assert(around.Maxs.x >= 4.499 and around.Mins.y <= -0.499 and around.Maxs.x < 4.6, "the corners of the fit")
    )"));
}

// The order of the three points picks the side the normal faces: (1, 0, 0) cross (0, 0, -1) is +y,
// and swapping the last two would turn it down. Distance is normal · point - Dist, so height 3
// gives 3 - 1 = 2. A fitted plane may face either way, hence the math.abs. SetNV scales its normal
// to length 1 before taking Dist, or Dist would be 6 and not 3.
TEST_F(Scripted, PlanesMeasureProjectAndCut) {
    EXPECT_TRUE(lua.Run(R"(
        local floor = RUDavado.HalfSpace.New(V(0, 1, 0), V(1, 1, 0), V(0, 1, -1))
        assert(floor.Normal.y == 1 and floor.Dist == 1)
        near(floor:Dist2Plane(V(5, 3, 5)), 2)
        assert(floor:Outside(V(0, 2, 0)) and floor:Inside(V(0, 0, 0)) and floor:OnPlane(V(7, 1, 7)))
        assert(floor:GetPorjectPos(V(3, 5, 3)).y == 1)
        local _, at = floor:IntersectLineSeg(V(2, 0, 2), V(2, 4, 2))
        near(at.y, 1) near(at.x, 2)
        local missed, nowhere = floor:IntersectLineSeg(V(0, 2, 0), V(0, 3, 0))
        assert(nowhere.y == 0)

        local fitted = RUDavado.HalfSpace.New()
        assert(RUDavado.HalfSpace.BestFitPlane({V(0, 2, 0), V(4, 2, 0), V(0, 2, 4), V(4, 2, 4)}, fitted, 0.01))
        near(math.abs(fitted.Normal.y), 1) near(fitted:Dist2Plane(V(9, 2, 9)), 0)
        fitted:Inverse()
        fitted:SetNV(V(0, 0, 2), V(0, 0, 3))
        assert(fitted.Normal.z == 1 and fitted.Dist == 3)
    )"));
}

// The ground is at height 0, so a fall of 4 from 2 hits at 0.5. With TerStart at the box's
// underside, 1.5, the ground is met at 1.5 / 4; TerStart has to move whenever Start does. In the
// walk, each End becomes the next Start, and the rest of mv carries over from step to step.
TEST_F(Scripted, SweepsMeetTheGroundAndTheBrushes) {
    LoadGround(Flat);
    // The near face is at x = 4, so a sweep with half size 0.5 stops with its centre just short of
    // 3.5, and the walker, half size 0.4, short of 3.6. The later sweep at z = 9 passes well clear
    // of it.
    Place({BoxCollide(1, {5, 2, 0}, Vector3::One(), {}, 2)});
    EXPECT_TRUE(lua.Run(R"(
        local hit, fraction, normal, solid = C.CollideWithHMap(V(0, 2, 0), V(0, -4, 0))
        assert(hit and not solid and normal.y > 0.99)
        near(fraction, 0.5)
        hit, fraction, normal, solid = C.CollideWithHMap(V(0, -1, 0), V(1, 0, 0))
        assert(hit and solid and fraction == 0)

        local sweep = RUDavado.EnvTraceInfo.New()
        sweep.Start, sweep.Extent, sweep.Delta = V(0, 2, 0), V(0.5, 0.5, 0.5), V(9, 0, 0)
        sweep.TerStart, sweep.CheckFlag = V(0, 1.5, 0), 4
        assert(C.CollideWithEnv(sweep) and sweep.HitEnv == 2 and sweep.ClsFlag == 2 and not sweep.StartSolid)
        assert(sweep.HitNormal.x == -1 and sweep.Fraction < 3.5 / 9 and sweep.Fraction > 3.4 / 9)
        sweep.Delta, sweep.Start, sweep.TerStart = V(0, -4, 0), V(0, 2, 9), V(0, 1.5, 9)
        assert(C.CollideWithEnv(sweep) and sweep.HitEnv == 1 and sweep.HitNormal.y > 0.99)
        near(sweep.Fraction, 1.5 / 4)

        local mv = RUDavado.MoveTraceInfo.New()
        mv.Start, mv.Extent, mv.TimeSec = V(0, 0.5, 0), V(0.4, 0.5, 0.4), 0.25
        mv.WishDir, mv.WishSpd, mv.Accel, mv.Gravity = V(1, 0, 0), 4, 10, 9.81
        mv.TPNormal, mv.Slope, mv.StepHeight, mv.MaxFallSpd = V(0, 1, 0), 0.7, 0.3, -50
        for step = 1, 12 do
            C.FullGroundMove(mv)
            mv.Start = mv.End
        end
        assert(mv.End.x > 2 and mv.End.x < 3.6 and mv.TPNormal.y > 0.99, tostring(mv.End))
        near(mv.End.y, 0.5)
        assert(mv.Velocity.y == 0 and mv.AbsVelocity.x > 0)
    )"));
}

// Both forms go into one buffer, Save first and SaveCBD second, and must be read back in that
// order, LoadCHF and then LoadCBD. The first brings back hulls and brushes, the second brushes
// alone. An index past the end is harmless: GetConvexData gives nil and RemoveConvexHullData
// leaves the count as it was.
TEST_F(Scripted, AHullObjectIsWrittenAndReadBack) {
    const Ref<UECollide> box = BoxCollide(3, {0, 0, 0}, Vector3::One());
    lua.Set("box", box);
    EXPECT_TRUE(lua.Run(R"(
        assert(box:GetConvexHullDataNum() == 1 and box:GetCDBrushNum() == 1 and box:GetVetexNum(0) == 8)
        assert(box.DataFlag == 0 and box:GetConvexData(1) == nil)
        local bytes = Host.SharedBytes.New(4096)
        local out = RUDavado.UEBinaryFile.New()
        assert(out:OpenWriter(bytes) and box:Save(out) and box:SaveCBD(out))
        out:Close()

        local input = RUDavado.UEBinaryFile.New()
        input:OpenRead(bytes)
        local hulls, brushes = RUDavado.UECollide.New(), RUDavado.UECollide.New()
        assert(hulls:LoadCHF(input, 2) and brushes:LoadCBD(input, 2))
        assert(hulls.ID == 3 and hulls:GetConvexHullDataNum() == 1 and hulls:GetCDBrushNum() == 1)
        assert(brushes:GetConvexHullDataNum() == 0 and brushes:GetCDBrushNum() == 1)
        assert(hulls:GetBound():IsPointIn(V(0.9, 0.9, 0.9)) and brushes:GetBound():IsPointIn(V(0.9, 0.9, 0.9)))

        local spare = RUDavado.UECollide.New()
        spare:AddConvexHullData(hulls:GetConvexData(0))
        spare:Transform()
        assert(spare:GetCDBrushNum() == 1)
        spare:RemoveConvexHullData(0)
        spare:RemoveConvexHullData(5)
        assert(spare:GetConvexHullDataNum() == 0)
        assert(RUDavado.UETerrData.CreateTerrData(RUDavado.TERRAINDATA_TYPE.CONVEX_HULL).TDatType == 0)
        assert(RUDavado.UETerrData.CreateTerrData(RUDavado.TERRAINDATA_TYPE.COLLIDE_WALL) == nil)
    )"));
}

} // namespace
