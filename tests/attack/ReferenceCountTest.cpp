/*
 * Checks that attack presentations, weapon effects and preloads give back the assets they took, by
 * comparing snapshots of what is loaded and referenced. A test adds its content and packs it
 * before taking its first snapshot, then plays attacks or loads weapons through the shared
 * managers. The teardown tests release the lot and expect the first snapshot again, while the two
 * preload tests look at what gets fetched and with which settings. Attack files are laid out byte
 * by byte here, so a test can also name a missing effect or cut a file short.
 */
#include "AttackTest.h"

#include "attack/UEAttackActionMan.h"
#include "attack/play/UEAttackActionImplement.h"
#include "host/asset/LoadRequest.h"
#include "resource/UEAsset.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UECompressedAssetMan.h"
#include "resource/bundle/UEDLCMan.h"
#include "resource/queue/UEAssetLoading.h"
#include "resource/queue/UEAssetLoadingMan.h"
#include "support/MixListener.h"
#include "support/PackedContent.h"

using namespace RUDavado;
using namespace Testing;

namespace {

/// Two heroes and the effects of `AttackTest`, packed and loaded in bundle mode, and attacks of orbs that strike with
/// sparks.
class ReferenceCountTest : public Packed<AttackTest> {
protected:
    static constexpr int kVersion = 15;

    /// `count` orbs, 0.1 s apart, from the right hand to the chest at 10 m/s.
    static LaidBytes Flight(int count, std::u16string_view effect = u"Assets&Resources&Effect&Orb.template") {
        return Head(1, kVersion)
            .Text(effect)
            .Text(u"HH_RightHandWeapon")
            .Text(u"")
            .Text(u"Self")
            .Text(u"BJ_Chest")
            .Text(u"Self")
            .Text(u"enumLinearMove")
            .Text(u"EmitterToTarget")
            .I32(count)
            .F32(0.1, 10, 0, 2, 1, 1, 5, 1, 2, 3, 4, 0, 0, 0, 7);
    }
    // The record count in the header comes from the list itself, so header and contents agree
    // unless a test cuts the result afterwards.
    static std::string File(const List<LaidBytes>& records) {
        LaidBytes bytes = LaidBytes().I32(kVersion, records.Count());
        for (const LaidBytes& record : records)
            bytes.Append(record);
        return std::string(bytes.Contents().begin(), bytes.Contents().end());
    }

    // Reads the GUIDs of both fighters, so LoadFighters has to run first.
    UEAttackActionParam Attack(const std::string& name) const {
        UEAttackActionParam request("Assets&Resources&AttackAction&" + name + ".att.bytes");
        request.CastEntityID = caster->GUID();
        request.TargetEntityID = target->GUID();
        return request;
    }

    static Ref<UEAttackActionMan> Attacks() { return RUDavadoRoot::UEAttackActionMan(); }
    // Some frames run before the wait, because the lookup finds nothing for an action that has not
    // appeared yet just as for one that has ended.
    static bool RunToEnd(int handle) {
        RunFrames();
        return RunUntil([&] { return !Attacks()->GetAttackAction(handle); }, 500);
    }

    /// Ends every presentation and gives back every effect and entity.
    void TearDownAll() const {
        // Presentations go first, then the effects and entities they were using; FreeUnused comes
        // last, since it can only drop what the steps before it have let go.
        Attacks()->Destroy();
        Effects()->ReleaseInfo();
        Pool()->ReleaseInfo();
        FreeUnused();
    }

    void LoadFighters() {
        caster = LoadActor(Hero::kModel, {1, 0, 0});
        target = LoadActor(Hero::kModel, {1, 0, 6});
    }

    Ref<UEActorEntity> caster;
    Ref<UEActorEntity> target;
};

TEST_F(ReferenceCountTest, EveryOddPresentationLeavesNoReferenceAfterTeardown) {
    AddContent("AttackAction/Volley.att.bytes", File({Flight(3), Hit()}));
    AddContent("AttackAction/Lost.att.bytes", File({Flight(2, u"Assets&Resources&Effect&Missing.template"), Hit()}));
    // Keeps the first 60 bytes, so the header still announces two records while the data breaks
    // off early.
    AddContent("AttackAction/Cut.att.bytes", File({Flight(3), Hit()}).substr(0, 60));
    ASSERT_TRUE(Pack());
    // Taken before the fighters load and shared by the cases, so whatever one case leaves behind
    // also fails those after it.
    const LoadedAssets start = LoadedAssets::Now();

    struct Case {
        const char* name;
        // May be empty, in which case the request is played as Attack made it.
        std::function<void(UEAttackActionParam&)> prepare;
        bool playDuringPreload = false;
    };
    const Case cases[] = {
        {"Volley", [](UEAttackActionParam& request) { request.hidehiteffect = true; }},
        {"Volley", [](UEAttackActionParam&) { Effects()->MaxCachedCount = 0; }},
        {"Lost", {}},
        {"Missing", {}},
        {"Cut", {}},
        {"Volley", {}, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // One case sets this limit to 0 on the shared manager, so it is put back at the end of
        // each round.
        const int maxEffects = Effects()->MaxCachedCount;
        LoadFighters();
        UEAttackActionParam request = Attack(each.name);
        if (each.prepare)
            each.prepare(request);
        if (each.playDuringPreload) {
            // No frame runs between the preload and the play, so the play meets a preload that has
            // just been asked for. The handle to wait on is then the request's hash code instead
            // of a returned one.
            Attacks()->PreLoad(request);
            ASSERT_TRUE(Attacks()->PlayAttackAction(request));
            EXPECT_TRUE(RunToEnd(request.GetHashCode()));
        } else {
            EXPECT_TRUE(RunToEnd(Attacks()->AddAttackAction(request)));
        }
        // Checked before the teardown, because the effects must vanish with their presentation and
        // not through the release below.
        EXPECT_TRUE(Shown("Orb").empty() && Shown("Spark").empty());
        TearDownAll();
        Effects()->MaxCachedCount = maxEffects;
        EXPECT_EQ(LoadedAssets::Now(), start);
    }
}

TEST_F(ReferenceCountTest, AWeaponsEffectIsGivenBackWithItsWeaponAlsoMidLoad) {
    AddContent("Model/Blade.template", R"({"name": "Blade", "components": [
        {"class": "UEWeaponEffectConfig", "EffectPath": "Assets&Resources&Effect&Orb.template"}]})");
    ASSERT_TRUE(Pack());
    const LoadedAssets start = LoadedAssets::Now();
    // The first round releases the weapon without waiting for its effect, the second once the orb
    // is shown and holds exactly one reference.
    for (const bool arrived : {false, true}) {
        SCOPED_TRACE(arrived);
        const Ref<UEEntity> blade =
            Pool()->LoadEntity(Request("Assets&Resources&Model&Blade.template", LOAD_ASYNC::SYNC));
        ASSERT_TRUE(blade->IsLoaded());
        RunFrames();
        if (arrived) {
            ASSERT_TRUE(RunUntil([] { return !Shown("Orb").empty(); }, 50));
            EXPECT_EQ(LoadedAssets::Now().References(kOrb), 1);
        }
        Pool()->ReleaseInfo();
        // Gives an effect that was still loading the time to arrive, so that one showing up after
        // its weapon is gone would be noticed.
        RunFrames(5);
        EXPECT_TRUE(Shown("Orb").empty());
        FreeUnused();
        EXPECT_EQ(LoadedAssets::Now(), start);
    }
}

TEST_F(ReferenceCountTest, AWeaponWhoseEffectIsNoTemplateLetsItGoOnArrival) {
    const std::string white = "Assets&Resources&Effect&White.mat";
    AddContent("Model/Dud.template", R"({"name": "Dud", "components": [
        {"class": "UEWeaponEffectConfig", "EffectPath": "Assets&Resources&Effect&White.mat"}]})");
    ASSERT_TRUE(Pack());
    const LoadedAssets start = LoadedAssets::Now();
    const Ref<UEEntity> blade = Pool()->LoadEntity(Request("Assets&Resources&Model&Dud.template", LOAD_ASYNC::SYNC));
    ASSERT_TRUE(blade->IsLoaded());
    // Counted once the weapon is in, so the rise awaited below marks the arrival of the effect's
    // material.
    const int materials = LoadedAssets::Now().Kind("material");
    ASSERT_TRUE(RunUntil([&] { return LoadedAssets::Now().Kind("material") > materials; }, 100));
    RunFrames();
    // The pool has not been released yet, so the reference must have been dropped on arrival and
    // not with the weapon.
    EXPECT_EQ(LoadedAssets::Now().References(white), 0) << "while the weapon lasts";
    Pool()->ReleaseInfo();
    FreeUnused();
    EXPECT_EQ(LoadedAssets::Now(), start);
}

// A presentation made ready ahead of its play fetches its sound as well, without holding it.
TEST_F(ReferenceCountTest, APreloadedPresentationFetchesItsSound) {
    const std::string ping = "Assets&Resources&Audio&Ping.ogg";
    AddContent("Audio/Ping.ogg", MixListener::ToneFile(0.2));
    AddContent("AttackAction/Ping.att.bytes", File({Hit(kVersion, u"Self", 1, u"Assets&Resources&Audio&Ping.ogg")}));
    ASSERT_TRUE(Pack());
    const int sounds = LoadedAssets::Now().Kind("sound");
    // Neither caster nor target is set: a preload does without them.
    Attacks()->PreLoad(UEAttackActionParam("Assets&Resources&AttackAction&Ping.att.bytes"));
    ASSERT_TRUE(RunUntil([&] { return LoadedAssets::Now().Kind("sound") > sounds; }, 100));
    EXPECT_EQ(LoadedAssets::Now().References(ping), 0);
}

// A presentation made ready ahead of its play asks for its chain's template with the request's priority and stay type.
TEST_F(ReferenceCountTest, APreloadedChainAsksForItsTemplateWithTheRequestsPriorityAndStayType) {
    const std::string attack = "Assets&Resources&AttackAction&Tether.att.bytes";
    const std::string chain = "Assets&Resources&Effect&Chain.template";
    AddContent("Effect/Chain.template", R"({"name": "Chain"})");
    const LaidBytes tether = IronChainLine(u"Assets&Resources&Effect&Chain.template", u"", 0, 0.5, 3);
    AddContent("AttackAction/Tether.att.bytes", File({tether}));
    ASSERT_TRUE(Pack());
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp();
    // The file and the effects' bundle are in already, so that only the template's load waits.
    ASSERT_TRUE(resources->GetAsset(attack, ASSET_STAY_TYPE::USE_LIFE));
    ASSERT_TRUE(resources->GetAsset(kOrb, ASSET_STAY_TYPE::USE_LIFE));
    UEAttackActionParam request(attack);
    request.Priority = LOADPRIORITY::HIGHEST;
    // Differs from the USE_LIFE used for the two assets above, so the value found on the template
    // at the end must stem from this request.
    request.StayType = ASSET_STAY_TYPE::GAME_LIFE;
    // With the loader held, the template's load stays pending and can be looked up after the
    // frames have run.
    LoadRequest::HoldLoader(true);
    Attacks()->PreLoad(request);
    RunFrames();
    const Ref<UEAssetLoading> load = resources->AssetLoadingMan()->GetLoadAsset(chain);
    // Copied out before the loader goes on. Without a pending load this is nullopt, which fails
    // the comparison below instead of dereferencing null.
    const std::optional<LOADPRIORITY> asked = load ? std::optional(load->Priority()) : std::nullopt;
    LoadRequest::HoldLoader(false);
    EXPECT_EQ(asked, LOADPRIORITY::HIGHEST);
    const Ref<UECompressedAssetMan> assets = resources->DLCMan()->CompressedAssetMan();
    ASSERT_TRUE(RunUntil([&] { return assets->GetLoadedAsset(chain) != nullptr; }, 100));
    EXPECT_EQ(assets->GetLoadedAsset(chain)->AssetStayType, ASSET_STAY_TYPE::GAME_LIFE);
}

} // namespace
