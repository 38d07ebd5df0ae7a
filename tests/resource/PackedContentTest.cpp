/*
 * Checks, with an actor's content packed into bundles, that asset records and their references go
 * again once nobody uses them. Content of a test's own has to be added before Pack, and what is
 * loaded goes only when FreeUnused runs. The actor test compares snapshots of the loaded assets,
 * so it measures the change the actor made.
 */
#include "support/PackedContent.h"
#include "resource/UEAsset.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UECompressedAssetMan.h"
#include "resource/bundle/UEDLCMan.h"
#include "support/ActorTest.h"

namespace RUDavado {
namespace {

using namespace Testing;

class PackedContent : public Packed<ActorTest> {};

TEST_F(PackedContent, AnActorComesFromTheBundlesAndGoesAgainWhenReleased) {
    ASSERT_TRUE(Pack());
    const LoadedAssets before = LoadedAssets::Now();
    const Ref<UEActorEntity> actor = LoadActor();
    const LoadedAssets loaded = LoadedAssets::Now();
    EXPECT_GT(loaded.References(Hero::kModel), 0);
    EXPECT_EQ(RUDavadoRoot::ResMgr()->GetBundleName(Hero::kModel), "Model.bundle");

    Pool()->CacheEntity(actor);
    Pool()->ReleaseInfo();
    FreeUnused();
    EXPECT_EQ(LoadedAssets::Now(), before);
    // `loaded` is a snapshot, so it still counts the four meshes although the actor has gone.
    EXPECT_EQ(loaded.Kind("mesh") - before.Kind("mesh"), 4) << "body, head, hair and sword";

    // What went is read from its bundle again. The model data's record stays, parsed, for the game's life.
    const Ref<UEActorEntity> again = LoadActor();
    EXPECT_FALSE(again->LoadingFailed());
    EXPECT_EQ(LoadedAssets::Now().references, loaded.references);
    EXPECT_EQ(LoadedAssets::Now().Kind("mesh"), loaded.Kind("mesh"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(PackedContent, ADataFileThatDoesNotParseIsAnsweredNullAndGoesInTheNextPass) {
    AddContent("AttackAction/Cut.att.bytes", "cut");
    ASSERT_TRUE(Pack());
    const std::string name = "Assets&Resources&AttackAction&Cut.att.bytes";
    const Ref<UECompressedAssetMan> records = RUDavadoRoot::ResMgr()->DLCMan()->CompressedAssetMan();
    // The second request meets the record the first one left. Neither may add to its count, or
    // FreeUnused below would have to keep the record.
    for (int request = 0; request < 2; ++request)
        EXPECT_FALSE(RUDavadoRoot::ResMgr()->GetAsset(name, ASSET_STAY_TYPE::USE_LIFE));
    ASSERT_TRUE(records->GetLoadedAsset(name));
    EXPECT_EQ(records->GetLoadedAsset(name)->GetReference(), 0) << "nobody holds what nobody got";
    FreeUnused();
    EXPECT_FALSE(records->GetLoadedAsset(name));
}

} // namespace
} // namespace RUDavado
