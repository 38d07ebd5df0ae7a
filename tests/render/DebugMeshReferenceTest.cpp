#include "render/debug/UEDebugMeshRender.h"
#include "support/PackedContent.h"
#include "support/StageTest.h"

using namespace RUDavado;
using namespace Testing;

namespace {

/// A running engine over its packed content, in bundle mode, where a hull's material comes from the resource manager.
class DebugMeshReferenceTest : public Packed<StageTest> {
protected:
    // The packer wants something of the game's own.
    DebugMeshReferenceTest() { AddContent("Data/Empty.bytes", ""); }
};

TEST_F(DebugMeshReferenceTest, AHullHoldsOneReferenceToItsMaterialUntilItGoesAlsoWhenItGoesFirst) {
    ASSERT_TRUE(Pack());
    const List<Vector3> triangle{{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}};
    const List<int> indices{0, 1, 2};
    const auto references = [] { return LoadedAssets::Now().References(UEDebugMeshRender::MatPath); };
    const auto lit = [] { return CountPixels(Draw(), testing::Not(Shows(Color::Black()))); };
    for (const bool arrived : {false, true}) {
        SCOPED_TRACE(arrived);
        const auto hull = New<UEDebugMeshRender>();
        hull->CreateMesh(triangle, indices, {});
        if (arrived) {
            RunFrames(10);
            // Made again, the hull gives up the first mesh and its claim.
            hull->CreateMesh(triangle, indices, {});
            RunFrames(10);
            EXPECT_EQ(references(), 1);
            ASSERT_TRUE(hull->MeshObj()->GetComponent<MeshRenderer>()->SharedMaterial());
            EXPECT_GT(lit(), 100);
        }
        hull->Destroy();
        RunFrames(10);
        EXPECT_EQ(references(), 0);
    }
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
