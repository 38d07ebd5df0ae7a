/*
 * Counts the references and live objects that actors, aims and element looks hold, and checks that
 * they are given back. Each test calls Pack() before it loads anything. Three tests then take a
 * LoadedAssets snapshot, use and release something, and compare the end with that snapshot; the
 * other two look at a renderer's property block and at the stay type of loaded clips. The
 * comparisons depend on order: users go back to their pool or manager first, those are emptied
 * next, and FreeUnused runs last.
 */
#include "attack/effect/UEEffect.h"
#include "attack/effect/UEEffectParam.h"
#include "attack/effect/UEEffectPool.h"
#include "attack/shake/UEShakeParam.h"
#include "client/RUDavadoUtil.h"
#include "entity/aim/UEAim.h"
#include "entity/aim/UEAimMan.h"
#include "host/reflect/EnumNames.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Renderer.h"
#include "model/animation/UEAnimationParam.h"
#include "render/material/MaterialParam.h"
#include "render/material/UEMaterialMan.h"
#include "resource/UEAsset.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UECompressedAssetMan.h"
#include "resource/bundle/UEDLCMan.h"
#include "support/ActorTest.h"
#include "support/PackedContent.h"

namespace {

using namespace RUDavado;
using namespace Testing;

/// The hero and an effect that stays until it is given back, packed and loaded in bundle mode.
class ReferenceCountTest : public Packed<ActorTest> {
protected:
    // Effects and reference counts use this form of the path with '&', while the content itself is
    // added as Effect/Orb.template.
    static inline const std::string kOrb = "Assets&Resources&Effect&Orb.template";

    // Added in the constructor, so that the orb exists by the time a test body calls Pack().
    ReferenceCountTest() { AddContent("Effect/Orb.template", R"({"name": "Orb", "children": [{"name": "Glow"}]})"); }

    /// Gives the actor an effect, a shake and a highlight, whose texture is still on its way. Answers the effect's id.
    static uint32_t Decorate(const Ref<UEActorEntity>& actor) {
        UEEffectParam effect(kOrb);
        effect.BindPoint = "HH_RightHandWeapon";
        const uint32_t id = actor->AddEffect(effect);
        // The shake must still be running when the actor is given back. With so long a MaxTime it
        // cannot have ended by itself in the few frames that pass, so a still actor afterwards
        // means that the shake was removed.
        UEShakeParam shake;
        shake.MaxTime = 10000;
        shake.Amplitude = 0.5f;
        actor->ShakeEntity(shake);
        MaterialParam highlight(actor);
        highlight.MatType = UEMaterialType::HighLight;
        highlight.Continued = true;
        // FIRE decides which texture is loaded: GiveBackAndRequestAgain later expects one
        // reference to HuoTexPath.
        highlight.HighLightParam.highLightType = HIT_ELEMENT_TYPE::FIRE;
        actor->SetMaterial(highlight);
        return id;
    }

    /// Nothing of an earlier use is left on the actor.
    static void ExpectFresh(const Ref<UEActorEntity>& actor, uint32_t formerEffect) {
        EXPECT_FALSE(actor->GetEffectByID(formerEffect));
        EXPECT_FALSE(actor->MaterialMan()->GetMaterial(static_cast<int>(UEMaterialType::HighLight)));
        // A leftover shake would move the object only while frames run, so the position is read
        // after two of them.
        RunFrames(2);
        EXPECT_THAT(actor->GameObject()->GetTransform()->Position(), IsAt(0, 0, 0)) << "no shake";
    }

    /// Gives one actor back while it loads and after, and requests it each time again.
    void GiveBackAndRequestAgain() {
        // Nothing waits for the load here, so the decorations and the give-back below reach an
        // actor that is still loading.
        const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(Hero::kModel));
        const uint32_t id = actor->GUID();
        uint32_t effect = Decorate(actor);
        Pool()->CacheEntity(actor);
        // Getting the same object back shows that the pool reused it; with another actor the
        // checks below would prove nothing. A failed ASSERT leaves only this helper, and the
        // calling test goes on.
        ASSERT_EQ(LoadActor(), actor) << "given back mid-load";
        EXPECT_EQ(actor->GUID(), id);
        ExpectFresh(actor, effect);

        // The new id replaces the first round's, so that ExpectFresh looks for the effect that was
        // added last.
        effect = Decorate(actor);
        RunFrames(3);
        const LoadedAssets decorated = LoadedAssets::Now();
        // One reference, although the same effect and highlight were already requested once in the
        // aborted load. Had that load kept its reference, the count would be 2.
        EXPECT_EQ(decorated.References(kOrb), 1);
        EXPECT_EQ(decorated.References(HighLightParam::HuoTexPath), 1);
        Pool()->CacheEntity(actor);
        ASSERT_EQ(LoadActor(), actor) << "given back after the load";
        EXPECT_EQ(actor->GUID(), id);
        ExpectFresh(actor, effect);
        // Cached actors and effects may still hold assets, so both pools are emptied before
        // FreeUnused; the other way round, what they let go of would still be loaded when the
        // caller compares.
        Pool()->CacheEntity(actor);
        Pool()->ReleaseInfo();
        UEEffectPool::Current()->ReleaseInfo();
        FreeUnused();
    }
};

TEST_F(ReferenceCountTest, AnActorGivenBackAndReleasedLeavesNoObjectOrReference) {
    ASSERT_TRUE(Pack());
    const LoadedAssets start = LoadedAssets::Now();
    // The first round fills the free lists that outlive a use.
    GiveBackAndRequestAgain();
    EXPECT_EQ(LoadedAssets::Now(), start);

    // Counted after the first round, since objects kept in free lists are no leak. The second
    // round finds those lists filled, so one object more at its end is one that nobody gave back.
    const int64_t objects = Object::LiveObjectCount();
    GiveBackAndRequestAgain();
    EXPECT_EQ(LoadedAssets::Now(), start);
    EXPECT_EQ(Object::LiveObjectCount(), objects);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ReferenceCountTest, AnAimGivesBackTheTemplateItLoadedWhateverItsRequestSaysNow) {
    ASSERT_TRUE(Pack());
    const LoadedAssets start = LoadedAssets::Now();
    const std::string path = "Assets&Resources&Effect&Program&Prefabs&Aim.template";
    UEAimParam param(AIM_TYPE::CIRCULAR);
    param.AimPathName = path;
    const Ref<UEAim> aim = RUDavadoUtil::GetAim(param);
    ASSERT_TRUE(RunUntil([&] { return aim->HasObject(); }, 50));
    EXPECT_EQ(LoadedAssets::Now().References(path), 1);

    // The request is changed after the load. A release that went by Param would give back
    // Other.template and leave the count of the first path at 1 instead of 0.
    aim->Param.AimPathName = "Assets&Resources&Effect&Program&Prefabs&Other.template";
    aim->Release();
    EXPECT_EQ(LoadedAssets::Now().References(path), 0);
    // A stopped indicator that has lost its object loads again when it is reused.
    aim->Stop();
    // The local param still names the first path, so the reused aim loads that one again and its
    // count goes from 0 back to 1.
    EXPECT_EQ(RUDavadoUtil::GetAim(param), aim);
    ASSERT_TRUE(RunUntil([&] { return aim->HasObject(); }, 50));
    EXPECT_EQ(LoadedAssets::Now().References(path), 1);

    RUDavadoRoot::UEAimMan()->Destroy();
    FreeUnused();
    // Shader entries are left out on both sides, so a shader that came in with the template does
    // not count as a leftover.
    EXPECT_EQ(LoadedAssets::Now().Without("Shader"), start.Without("Shader"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ReferenceCountTest, AnElementLookHoldsItsTexturesOnceAndGivesThemBack) {
    ASSERT_TRUE(Pack());
    const LoadedAssets start = LoadedAssets::Now();
    const std::string main = HighLightParam::HuoTexPath;
    const std::string channel = HighLightParam::BingTexPath;
    const Ref<UEActorEntity> actor = LoadActor();
    // The same look is set three times. If each call took references without giving back the
    // former ones, the counts below would be 3 instead of 1.
    for (int round = 0; round < 3; ++round) {
        actor->SetElementEffectInfo(static_cast<int>(UEMODEL_TYPE::ENTITY), -1, false, "", "", main, channel, 0.5f, 0,
                                    Color::Red(), 1, 0, 0, Color::White(), Color::White());
        actor->SetGameObjectState();
        RunFrames();
    }
    const LoadedAssets dressed = LoadedAssets::Now();
    EXPECT_EQ(dressed.References(main), 1);
    EXPECT_EQ(dressed.References(channel), 1);

    Pool()->CacheEntity(actor);
    Pool()->ReleaseInfo();
    FreeUnused();
    EXPECT_EQ(LoadedAssets::Now().Without("Shader"), start.Without("Shader"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ReferenceCountTest, AnEntityLookWritesEachValueOverTheRenderersOwnAndOnlyATextureTakesATextureSlot) {
    ASSERT_TRUE(Pack());
    const std::string huo = HighLightParam::HuoTexPath;
    const std::string bing = HighLightParam::BingTexPath;
    const Ref<UEActorEntity> actor = LoadActor();
    const Handle<Renderer> renderer = actor->GameObject()->GetComponentInChildren<Renderer>(true);
    ASSERT_TRUE(renderer);
    // Fills a new block at each call, so that the state after one look can be held against the
    // state after the next.
    const auto overrides = [&] {
        const auto block = New<PropertyBlock>();
        renderer->GetPropertyBlock(*block);
        return block;
    };
    // The numbers all differ (0.5, 2, 1.5, 0.25, 0.75), so a value written under the wrong
    // property name shows up in the checks.
    const auto look = [&](const std::string& main, const std::string& channel) {
        actor->SetElementEffectInfo(static_cast<int>(UEMODEL_TYPE::ENTITY), -1, false, "", "", main, channel, 0.5f, 2,
                                    Color::Red(), 1.5f, 0.25f, 0.75f, Color::White(), Color::Blue());
    };
    {
        // Set before the first look: a look that started from an empty block instead of the
        // renderer's own would lose this 0.3.
        const auto own = overrides();
        own->SetFloat("_alpha", 0.3f);
        renderer->SetPropertyBlock(own);
    }
    look(huo, bing);
    const auto first = overrides();
    EXPECT_EQ(first->GetFloat("_WRimWidth"), 0.5f);
    EXPECT_EQ(first->GetFloat("_WExcessiveType"), 2);
    EXPECT_EQ(first->GetColor("_WRimColor"), Color::Red());
    EXPECT_EQ(first->GetColor("_tintColor2"), Color::Blue());
    EXPECT_EQ(first->GetFloat("_WIlluminate"), 1.5f);
    EXPECT_EQ(first->GetFloat("_Specularlluminate"), 0.25f);
    EXPECT_EQ(first->GetFloat("_SpecularlluminateFactor"), 0.75f);
    EXPECT_EQ(first->GetFloat("_alpha"), 0.3f) << "the renderer's own overrides stay";
    ASSERT_TRUE(first->GetTexture("_MainTex") && first->GetTexture("_ChannelTex"));
    const Ref<Texture> bingTexture = first->GetTexture("_ChannelTex");
    EXPECT_NE(first->GetTexture("_MainTex"), bingTexture);

    // The paths change places. A path that names no texture leaves its slot as it was, and holds nothing.
    look(bing, kOrb);
    // The main slot goes from huo to bing. The channel slot was asked for the orb, which is a
    // template, so it keeps bing from the first look and both slots now show the same texture.
    const auto second = overrides();
    EXPECT_EQ(second->GetTexture("_MainTex"), bingTexture);
    EXPECT_EQ(second->GetTexture("_ChannelTex"), bingTexture);
    EXPECT_EQ(LoadedAssets::Now().References(kOrb), 0);
    // Nor does it give back a reference that another holder took.
    const Ref<UEEffect> orb = actor->GetEffectByID(actor->AddEffect(UEEffectParam(kOrb)));
    ASSERT_TRUE(orb);
    ASSERT_TRUE(RunUntil([&] { return orb->IsLoaded(); }, 50));
    ASSERT_EQ(LoadedAssets::Now().References(kOrb), 1);
    // Two calls, because a wrong give-back could also come when the second look replaces the
    // first. Either way the effect's single reference would drop to 0.
    look(bing, kOrb);
    look(bing, kOrb);
    EXPECT_EQ(LoadedAssets::Now().References(kOrb), 1);

    // A record that reached the renderer is not written again when another one is.
    const auto changed = overrides();
    // The 9 is put on the renderer behind the actor's back, as a marker. Writing the entity record
    // again would turn it into 0.5, and writing the attach record's width here would turn it into
    // 0.
    changed->SetFloat("_WRimWidth", 9);
    renderer->SetPropertyBlock(changed);
    actor->SetElementEffectInfo(static_cast<int>(UEMODEL_TYPE::ATTACH), 1, false, "", "", "", "", 0, 0, {}, 0, 0, 0,
                                Color::Red(), {});
    EXPECT_EQ(overrides()->GetFloat("_WRimWidth"), 9);
    EXPECT_EQ(log.Errors(), "");
}

// Only a bundle's records keep the stay type that a load asks for.
TEST_F(ReferenceCountTest, TheHostPlayersClipsStayForTheGameAndAnotherActorsAsAsked) {
    ASSERT_TRUE(Pack());
    const Ref<UEActorEntity> host = LoadActor();
    const Ref<UEActorEntity> other = LoadActor();
    // Has to be set before the clips are requested, because the stay type is asked for with the
    // load.
    host->EntityType = UEEntity::kHostPlayerType;
    const auto clip = [](const std::string& name) {
        UEAnimationParam request(name);
        request.ClipPathNameHash = RUDavadoUtil::GetStringHashCode(name);
        return request;
    };
    // The host's clips go in by two different calls, and every clip has its own name. A shared
    // clip would have one record, and the stay type asked for by one actor would hide the other's.
    ASSERT_TRUE(host->PlayActionAnimation(clip("skill")));
    ASSERT_TRUE(host->SynchronousMotion(clip("run")));
    ASSERT_TRUE(other->PlayActionAnimation(clip("left")));
    const auto stay = [](const std::string& name) {
        const Ref<UEAsset> record =
            RUDavadoRoot::ResMgr()->DLCMan()->CompressedAssetMan()->GetLoadedAsset(Hero::Asset(name + ".anim"));
        // A clip without a record gives a readable text, so the comparison fails with a message
        // instead of reading through an empty reference.
        return record ? EnumName(record->AssetStayType) : "not loaded";
    };
    EXPECT_EQ(stay("skill"), "GAME_LIFE");
    EXPECT_EQ(stay("run"), "GAME_LIFE");
    EXPECT_EQ(stay("left"), "USE_LIFE");
}

} // namespace
