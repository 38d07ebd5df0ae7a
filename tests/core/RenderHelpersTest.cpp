/*
 * Checks helpers that draw a sweep mask, measure and list the renderers of a hierarchy, copy their
 * materials and show a debug box. The measuring tests build a small tree under a root placed at x
 * = 10, so that a result relative to the root differs from one in world space. GetGameObjectBounds
 * and GetGameObjectAABB follow different rules for the same tree, and the tests pin both down.
 */
#include "collision/geometry/AABB.h"
#include "core/UEGameObjectUtil.h"
#include "core/UESysUtil.h"
#include "host/render/LineRenderer.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "host/render/Texture.h"
#include "support/HostTest.h"
#include "support/ScriptFixture.h"

using namespace RUDavado;
using Testing::IsAt;

namespace {

using RenderHelpers = Testing::HostTest;

/// The top row first, "#" for the mask.
std::string DrawMask(int size, float angle) {
    const Ref<Texture> texture = New<Texture>(size, size);
    UEMathUtil::CalMaskTex(texture, Color::Red(), Color::Blue(), angle);
    std::string picture;
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x)
            picture += texture->GetPixel(x, y) == Color::Red() ? '#' : '.';
        picture += y > 0 ? " " : "";
    }
    return picture;
}

TEST_F(RenderHelpers, TheMaskSweepsClockwiseFromTheTop) {
    // At 45 degrees the pixels on the diagonal already count as reached, so the rows hold 4, 3, 2
    // and 1. Angles are not wrapped: -5 draws nothing, and 630, a full turn and 270 more, fills
    // the square instead of three quarters of it.
    EXPECT_EQ(DrawMask(8, 45), "....#### ....###. ....##.. ....#... ........ ........ ........ ........");
    EXPECT_EQ(DrawMask(4, 90), "..## ..## .... ....");
    EXPECT_EQ(DrawMask(4, 89.7f), "..## ..## .... ....") << "a quarter not quite reached";
    EXPECT_EQ(DrawMask(4, 270), "..## ..## #### ####");
    EXPECT_EQ(DrawMask(2, -5), ".. ..");
    EXPECT_EQ(DrawMask(2, 359.995f), "## ##");
    EXPECT_EQ(DrawMask(2, 630), "## ##");
}

TEST_F(RenderHelpers, MeasuresListsAndCopiesAHierarchysRenderers) {
    const Handle<SceneObject> root = SceneObject::Create("root");
    root->OwnTransform().Position({10, 0, 0});
    root->AddComponent<LineRenderer>()->positions = {{0, 0, 0}, {0, 99, 0}};
    // The line's points, up to y = 99, are not measured. What remains is an empty box at the
    // world's origin, less the root's 10.
    EXPECT_THAT(UEGameObjectUtil::GetGameObjectBounds(root).center, IsAt(-10, 0, 0));

    const auto effect = SceneObject::Create("effect", root->GetTransform())->AddComponent<MeshRenderer>();
    effect->mesh = Mesh::Cube();
    effect->materials = {nullptr, New<Material>()};
    effect->OwnObject().Layer(9);
    effect->OwnObject().SetActive(false);
    const auto skin = SceneObject::Create("skin", root->GetTransform())->AddComponent<SkinnedMeshRenderer>();
    skin->LocalBounds(Bounds({0, 1, 0}, {2, 2, 2}));

    // The cube counts although it is inactive, and spans -0.5 to 0.5 around the root. The skin's
    // own box is taken as if it stood at the origin: x from -1 to 1, less 10, is -11 to -9.
    // Together they reach from -11 to 0.5.
    const Bounds box = UEGameObjectUtil::GetGameObjectBounds(root);
    EXPECT_THAT(box.Min(), IsAt(-11, -0.5f, -1));
    EXPECT_THAT(box.Max(), IsAt(0.5f, 2, 1));
    // Relative to where the measured object stands in the world, not under its parent.
    EXPECT_THAT(UEGameObjectUtil::GetGameObjectBounds(skin->GetSceneObject()).center, IsAt(-10, 1, 0));
    // The line renderer is left out of the list, and the null material gets no copy.
    EXPECT_EQ(UEGameObjectUtil::GetGameObjectRenderer(root).Count(), 2);
    EXPECT_THAT(UEGameObjectUtil::CloneMaterials(root).value(),
                testing::ElementsAre(testing::Ne(effect->materials[1])));
}

TEST_F(RenderHelpers, ATurnedMeshGivesAnUprightBoxAlsoToScripts) {
    const Handle<SceneObject> root = SceneObject::Create("root");
    root->AddComponent<MeshRenderer>()->mesh = Mesh::Cube();
    root->OwnTransform().Position({10, 0, 0});
    // Half a turn swaps the signs of the cube's x and z corners, yet the extents must come out
    // positive.
    root->OwnTransform().EulerAngles({0, 180, 0});
    const auto effect = SceneObject::Create("effect", root->GetTransform())->AddComponent<SkinnedMeshRenderer>();
    effect->LocalBounds(Bounds({0, 0, 0}, {9, 9, 9}));
    effect->OwnObject().Layer(8);

    Testing::ScriptFixture lua;
    lua.Set("root", root);
    ASSERT_TRUE(lua.Run("box = RUDavado.AABB.New(); RUDavado.UEGameObjectUtil.GetGameObjectAABB(root, box)"));
    EXPECT_THAT(lua.Eval<Vector3>("box.Extents"), IsAt(0.5f, 0.5f, 0.5f));

    // A box that already reaches 5 each way ends at 0.5, so the method replaces what it is given
    // and does not add to it.
    AABB used;
    used.Merge({-5, -5, -5}, {5, 5, 5});
    UEGameObjectUtil::GetGameObjectAABB(root, used);
    EXPECT_THAT(used.Extents(), IsAt(0.5f, 0.5f, 0.5f));
}

TEST_F(RenderHelpers, AFlatFirstBoxGivesWayToTheNextAndSkinsMergeTheirOwnBoxes) {
    const Handle<SceneObject> root = SceneObject::Create("root");
    root->OwnTransform().Position({10, 0, 0});
    root->AddComponent<SkinnedMeshRenderer>()->LocalBounds(Bounds({0, 5, 0}, {2, 0, 2}));
    const auto body = SceneObject::Create("body", root->GetTransform())->AddComponent<SkinnedMeshRenderer>();
    body->LocalBounds(Bounds({0, 0, 0}, {1, 1, 1}));

    const Bounds box = UEGameObjectUtil::GetGameObjectBounds(root);
    EXPECT_THAT(box.Size(), IsAt(1, 1, 1));
    EXPECT_THAT(box.center, IsAt(-10, 0, 0));
    // Unlike the bounds, the box takes in the flat one too, in the skins' own space.
    AABB aabb;
    // x and z from -1 to 1 and the top at 5 come from the flat skin, the bottom at -0.5 from the
    // body. The root's 10 is not subtracted here.
    UEGameObjectUtil::GetGameObjectAABB(root, aabb);
    EXPECT_THAT(aabb.Mins(), IsAt(-1, -0.5f, -1));
    EXPECT_THAT(aabb.Maxs(), IsAt(1, 5, 1));
}

TEST_F(RenderHelpers, ADebugBoxLastsOneFrame) {
    UESysUtil::DrawDebugDimension({1, 2, 3}, UEMathUtil::BoundOriginType::BOT_LEFT_BOTTOM, {10, 0, 0}, Color::Red());
    const auto edges = Objects::FindComponents<LineRenderer>();
    ASSERT_EQ(edges.Count(), 12);
    // The given point is the box's lowest corner, so this upright edge stands at x = 10 + 1 and z
    // = 0 + 3 and rises by the height of 2.
    EXPECT_THAT(edges[10]->positions, testing::ElementsAre(IsAt(11, 0, 3), IsAt(11, 2, 3)));
    RunFrames();
    EXPECT_FALSE(edges[0]);
}

} // namespace
