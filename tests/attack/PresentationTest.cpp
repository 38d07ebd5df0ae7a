/*
 * Checks how attack presentations are read from bytes, timed and shown. The fixture builds asset
 * bytes record by record, registers them as content and hands the manager a request whose hash
 * code is the handle for finding or removing the running presentation. Fly components launch
 * projectiles steered by movers, arrivals trigger hits and fly-backs, and chains are drawn between
 * bind points; results are read from shown objects, pixels, logged errors, heard sound or notes
 * taken by script hooks. Other tests drive records, movers and components directly, without the
 * manager.
 */
#include "AttackTest.h"
#include "support/Files.h"

#include "action/UEActionManData.h"
#include "action/UEActionParam.h"
#include "action/UEEntityActionData.h"
#include "action/UELogicActionBarMan.h"
#include "action/items/UEAttAction.h"
#include "attack/UEAttackActionMan.h"
#include "attack/chain/GrowingChains.h"
#include "attack/data/ChainRecords.h"
#include "attack/data/FlightRecords.h"
#include "attack/data/UEAttackActionData.h"
#include "attack/data/UEAttackHitData.h"
#include "attack/effect/UEEffect.h"
#include "attack/move/UEAttackActionMoveBase.h"
#include "attack/play/ChainComponents.h"
#include "attack/play/FlightComponents.h"
#include "attack/play/UEAttackActionCompImplement.h"
#include "attack/play/UEAttackActionEvent.h"
#include "attack/play/UEAttackActionImplement.h"
#include "attack/play/UEAttackHitImplement.h"
#include "audio/sound/UEAudioMan.h"
#include "audio/sound/UESoundParam.h"
#include "client/RUDavadoUtil.h"
#include "core/UEMathUtil.h"
#include "host/asset/TextAsset.h"
#include "host/math/Random.h"
#include "host/object/Objects.h"
#include "host/render/LineRenderer.h"
#include "render/ElementTypes.h"
#include "resource/UECachedItemMan.h"
#include "resource/UEResourceMan.h"
#include "scene/UEScene.h"
#include "support/MixListener.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"
#include "support/TestMap.h"

#include <functional>
#include <limits>
#include <numbers>

using namespace RUDavado;
using namespace Testing;

namespace {

/// The use types and the direction of a flight record.
struct Ends {
    std::u16string_view emitterPoint = u"HH_RightHandWeapon";
    std::u16string_view hanger = u"";
    std::u16string_view emitterUse = u"Self";
    std::u16string_view targetUse = u"Self";
    std::u16string_view direction = u"EmitterToTarget";
};

/// What a strike record of the tests may change.
struct StrikeFields {
    bool loopsSound = false;
    float seconds = 1;
    bool flashes = true;
    float pushRange = 1.5f;
    float pushStrength = 8;
    // The hash is unsigned while the record stores it through a signed 32-bit write, so the cast
    // carries the bits over unchanged.
    int32_t actionHash = static_cast<int32_t>(RUDavadoUtil::GetStringHashCode("hurt"));
};

class PresentationTest : public AttackTest {
protected:
    /// Orbs, `delay` seconds apart, from the right hand to the chest at 10 m/s, with a looping sound if one is named.
    static LaidBytes Flight(int kind, int count, std::u16string_view mode = u"enumLinearMove", int version = 15,
                            const Ends& ends = {}, float delay = 0.1f, std::u16string_view loopingSound = u"") {
        // Writes the fields strictly in the order a reader takes them, with each later field only
        // from the version that introduced it. A field written for a version that lacks it would
        // shift everything behind it. The sound path and its loop flag belong to the head that all
        // record kinds share.
        LaidBytes bytes = Head(kind, version, loopingSound, !loopingSound.empty())
                              .Text(u"Assets&Resources&Effect&Orb.template")
                              .Text(ends.emitterPoint);
        if (kind == 3 || version >= 6)
            bytes.Text(ends.hanger);
        bytes.Text(ends.emitterUse).Text(u"BJ_Chest").Text(ends.targetUse).Text(mode).Text(ends.direction);
        // In order: projectile count, then delay between launches, speed, acceleration, longest
        // flight time, angular velocity and radius. With the default delay, projectiles leave 0.1
        // s and so 1 m apart, and the 6 m between the two actors take 0.6 s.
        bytes.I32(count).F32(delay, 10, 0, 2, 1, 1);
        if (version >= 8)
            bytes.F32(5);
        // These are the start and end angles in the order z start, x start, z end, x end. The
        // distinct values let a test tell which one landed in which field; the third one is the z
        // end.
        if (version >= 11)
            bytes.F32(1, 2, 3, 4);
        // The two kinds gained the offset at different versions: a record of kind 1 has it from
        // version 13, one of kind 3 from 14. At version 13 a fly-back written with the offset
        // would therefore leave bytes unread.
        if (version >= (kind == 3 ? 14 : 13))
            bytes.F32(0, 0, 6);
        return version >= 15 ? bytes.F32(7) : bytes;
    }

    /// It grows for 0.4 s, and stays.
    static LaidBytes IronChain(int version = 15) {
        // The first name is the chain's own effect, the second the light effect, left empty here.
        // The widths follow, and a stored start width of 0 is read as the default 0.2, which the
        // loading test relies on.
        LaidBytes bytes = Head(5, version).Text(u"Assets&Resources&Effect&Chain.template").Text(u"").F32(0, 0.5);
        // Before version 3 the step length was a whole number. Both forms take four bytes, so
        // reading with the wrong one would not upset the fields behind it but would give a wrong
        // length.
        version >= 3 ? bytes.F32(3) : bytes.I32(3);
        if (version >= 12)
            bytes.Text(u"EmitterToTarget");
        return bytes.Text(u"default").Text(u"BJ_Chest").F32(0, 0.4);
    }

    static LaidBytes Lightning(int version) {
        // Start width, end width, step length and displacement. The displacement of 0 is read as
        // the default of 6. The empty effect name makes this the record for tests that need a
        // component with something missing.
        LaidBytes bytes = Head(4, version).Text(u"").F32(1, 1, 1, 0).Text(u"default");
        if (version >= 6)
            bytes.Text(u"RightHand");
        if (version >= 12)
            bytes.Text(u"EmitterToEmitter");
        return bytes.Text(u"default").F32(1, 0.25);
    }

    /// For each arrival: a spark on the target's chest, its hit action "hurt", a tone, a push of the props within
    /// 1.5 m and a fiery flash of 0.2 s. It lasts a second from the first arrival.
    static LaidBytes Strike(const StrikeFields& fields = {}) {
        // The layout runs: kind, sound, effect, bind point and use type, delay and duration, hit
        // action, flash switch, flash time with push range and strength, three flags, element and
        // action hash. The flags are centring on the attacker, following the bind point and
        // restarting the action; here only the last two are set.
        return LaidBytes()
            .I32(2)
            .Text(u"Assets&Resources&Audio&Tone.ogg")
            .Byte(fields.loopsSound)
            .F32(1, 1)
            .Byte(0)
            .I32(-1)
            .F32(-1)
            .Text(u"Assets&Resources&Effect&Spark.template")
            .Text(u"BJ_Chest")
            .Text(u"Self")
            .F32(0, fields.seconds)
            .Text(u"hurt")
            .Byte(fields.flashes)
            .F32(0.2, fields.pushRange, fields.pushStrength)
            .Byte(0, 1, 1)
            .Text(u"FIRE")
            .I32(fields.actionHash);
    }

    /// Enters a map with a gate at `position` (a JSON array) whose bar rises once a hit of some strength lands
    /// within 1.5 m of it; `bar` is the bar's transform.
    void EnterGateMap(const std::string& position, Handle<Transform>& bar) {
        // The clip lifts the bar by 3 m within 0.2 s, so a test can tell from the bar's local
        // height whether a push reached the gate. The gate asks for a power of 4, and the strength
        // of 8 in the strikes exceeds it.
        AddContent("Animator/Open.anim",
                   R"({"tracks": [{"path": "Bar", "position": [[0, 0, 0, 0], [0.2, 0, 3, 0]]}]})");
        const TestMap map("Vale", 0,
                          R"({"name": "DynamicBuilding", "children": [
            {"name": "Gate", "position": )" +
                              position + R"(, "children": [{"name": "Bar"}], "components": [
                {"class": "ClipPlayer", "clip": "Assets/Resources/Animator/Open.anim"},
                {"class": "UEScnSkillAffectedPlayAniObj", "_activePower": 4}]}]})");
        for (const auto& [path, contents] : map.files)
            AddContent(path, contents);
        // An empty callback is set before the map is asked for. The load runs over several frames,
        // and the bar can be looked up only once the scene reports that it is no longer loading.
        RUDavadoRoot::Scene()->OnEnterSceneCallBack.Set([] {});
        RUDavadoUtil::LoadScene(map.Path(), 0, false, false);
        ASSERT_TRUE(RunUntil([] { return !RUDavadoRoot::Scene()->IsInSceneLoading(); }));
        bar = SceneObject::Find("Bar")->GetTransform();
    }

    static LaidBytes File(const List<LaidBytes>& records, int version = 15) {
        // An asset starts with its version and its record count and then holds the records back to
        // back, without lengths. A reader therefore depends on having consumed the previous record
        // exactly.
        LaidBytes bytes = LaidBytes().I32(version, records.Count());
        for (const LaidBytes& record : records)
            bytes.Append(record);
        return bytes;
    }

    /// A straight lightning chain drawn by a template of its own, `name`, 0.3 wide, from the emitter's point `from`
    /// (on its attachment `hanger`, when one is named) to its own point `to`, for `seconds`, drawn again every
    /// `segment` seconds.
    LaidBytes Lightning(const std::string& name, std::u16string_view from, std::u16string_view hanger,
                        std::u16string_view to, float seconds = 0.5f, float segment = 0) const {
        // Each name gets a template of its own so that Shown(name) can pick out this chain among
        // others. The displacement of 0.5 is below the step of 1, so the bolt is not divided and
        // has just two points, which can be compared with the bind points directly.
        AddContent("Effect/" + name + ".template",
                   R"({"name": ")" + name + R"(", "components": [{"class": "UELightningChainByMidPoint"}]})");
        return Head(4)
            .Text(u"Assets&Resources&Effect&" + std::u16string(name.begin(), name.end()) + u".template")
            .F32(0.3, 0.3, 1, 0.5)
            .Text(from)
            .Text(hanger)
            .Text(u"EmitterToEmitter")
            .Text(to)
            .F32(seconds, segment);
    }

    UEAttackActionParam AddAttack(const std::string& name, const LaidBytes& file) {
        // The content is registered with slashes while requests name the same file with
        // ampersands. Registering again under a name used before is how a test asks for the same
        // attack with a new request.
        AddContent("AttackAction/" + name + ".att.bytes", std::string(file.Contents().begin(), file.Contents().end()));
        return AttackRequest(name);
    }

    /// A new request, from the caster to the target, for the presentation `name`.
    UEAttackActionParam AttackRequest(const std::string& name) const {
        // Constructing the request draws the next handle. Two plays that should be told apart need
        // two requests, while passing the same one again reuses its handle. The target position is
        // left at its default, which stands for no point given.
        UEAttackActionParam request("Assets&Resources&AttackAction&" + name + ".att.bytes");
        request.CastEntityID = caster->GUID();
        request.TargetEntityID = target->GUID();
        return request;
    }

    /// The hero with two actions: "cast" starts the attack "Volley" at once, and "hurt" lasts 0.3 s.
    std::string AddFighter() const {
        // The actions are written with their own Save and stored in the model file, so the actors
        // read them the way they read a model's actions. "cast" carries an attack item naming
        // Volley, and a test has to add that attack before it plays the action. The two actions
        // are on different layers.
        const auto actions = New<UEActionManData>();
        const auto define = [&](const std::string& name, const std::string& layer, float life) {
            const Ref<UEEntityActionData> action = actions->AddAction(nullptr);
            action->ActName(name);
            action->Layer(layer);
            action->LiftTime = action->LiftTimeOnMove = life;
            return action;
        };
        const auto attack = New<UEActionAttackActionData>();
        attack->AttackActionName = "Assets&Resources&AttackAction&Volley.att.bytes";
        define("cast", "SKILL_LAYER", 1)->AddActionData(attack);
        define("hurt", "STRIKE_LAYER", 0.3f);
        ModelFile file = Hero::File();
        const Bytes bytes = LaidBytes::WrittenBy([&](const auto& out) { actions->Save(out); }).Contents();
        file.actions.assign(bytes.begin(), bytes.end());
        return AddModel("Fighter", file);
    }
    static UEActionParam Ask(const std::string& name, uint32_t target = 0) {
        UEActionParam request(name);
        // The action is looked up by hash, so the name alone would not do. The target's id is what
        // a cast hands on to the attack it starts.
        request.actNameHashCode = RUDavadoUtil::GetStringHashCode(name);
        request.targetentityid = target;
        return request;
    }
    static std::string Acting(const Ref<UEActorEntity>& actor) {
        // A current action is present only while one runs, and the empty string for none lets a
        // test wait for the end of an action.
        const Ref<UELogicActionBar> bar = actor->ActionMan()->CurActiveAct;
        return bar ? bar->ActionData()->ActName() : "";
    }

    /// Notes each hit action, flash, sound and push of the props in the global `seen`.
    static void NoteStrikes(ScriptFixture& lua) {
        // The hooks run after the hooked methods and append to one string, so the order of the
        // parts of a strike can be compared as text. Each note ends in a space, and expected
        // strings have to end in one too. Actor notes carry the GUID, which tells caster and
        // target apart.
        ASSERT_TRUE(lua.Run(R"lua(seen = ""
            local function note(text) seen = seen .. text .. " " end
            Hooks.After("RUDavado.UEActorEntity.PlayAction", function(self, action) note(action.actName .. self.GUID) end)
            Hooks.After("RUDavado.UEActorEntity.Highlight", function(self, time, element)
                note(string.format("flash%d:%.1f:%d", self.GUID, time, element))
            end)
            Hooks.After("RUDavado::UEAudioMan::PlaySound(RUDavado::UEAudioParam)", function(self, sound)
                local at = sound.Position
                note(string.format("%s(%.1f,%.2f,%.1f)", sound.ResPathName, at.x, at.y, at.z))
            end)
            Hooks.After("RUDavado.UEScene.OnSkillAffectedEvent", function() note("props") end))lua"));
    }
    static std::string TakeNotes(ScriptFixture& lua) {
        // Reads the notes and empties them in one go, so the next call returns just what happened
        // in between.
        const auto text = lua.Eval<std::string>("seen");
        EXPECT_TRUE(lua.Run("seen = ''"));
        return text;
    }

    static Ref<UEAttackActionMan> Attacks() { return RUDavadoRoot::UEAttackActionMan(); }
    static bool RunToEnd(int handle) {
        // A request added to the manager is queued and starts on a tick. Without the frame run
        // first, the handle would not be known yet and the wait would be over before the
        // presentation had begun.
        RunFrames();
        return RunUntil([&] { return !Attacks()->GetAttackAction(handle); }, 500);
    }

    // Caster and target stand 6 m apart along z at x = 1, and the target's chest is 1.25 m up.
    // Many expected positions and times follow from this: at 10 m/s the way takes about 0.6 s.
    // Both use the same model file contents, so either can play "cast" or "hurt".
    Ref<UEActorEntity> caster = LoadActor(AddFighter(), {1, 0, 0});
    Ref<UEActorEntity> target = LoadActor(AddFighter(), {1, 0, 6});
};

/// How many ticks of `tick` seconds a mover that has started takes to arrive at `target`, from the origin.
int TicksToArrive(UEAttackActionMoveBase& mover, const Vector3& target, float tick = 0.01f) {
    // The count includes the tick that reports the end, so it starts at 1. Since arrival is
    // reported on the tick after the last step, 5 m at 10 m/s in ticks of 10 ms counts as 51. The
    // loop has no limit of its own and relies on the mover's flight time to end it.
    int ticks = 1;
    while (!mover.TickMove(tick, {}, target))
        ++ticks;
    return ticks;
}

} // namespace

// Five records, one of each kind, are read back to back at every version, and no byte may be left
// over, so a field gated at the wrong version shows even when its value is not checked. Where a
// version lacks a field, the default has to appear: gravity 9.8, angle 90, no offset. The last
// step saves the data and reads it again.
TEST_F(PresentationTest, EveryRecordLoadsAtEveryVersion) {
    for (int version = 1; version <= 15; ++version) {
        SCOPED_TRACE(version);
        const auto file = File({Flight(1, 2, u"any", version), Hit(version), Flight(3, 4, u"any", version),
                                Lightning(version), IronChain(version)},
                               version)
                              .Open();
        const auto data = New<UEAttackActionData>();
        // The 15 is the newest version the reader accepts, independent of the version stored in
        // the file.
        ASSERT_TRUE(data->Load(file, 15));
        EXPECT_EQ(LaidBytes::BytesLeft(file), 0);
        const auto fly = data->GetComponent<UEAttackFlyData>()[0];
        EXPECT_EQ(fly->Gravity, version >= 8 ? 5 : 9.8f);
        EXPECT_EQ(fly->AngleZAxisEnd, version >= 11 ? 3 : 90);
        EXPECT_EQ(fly->Offset.z, version >= 13 ? 6 : 0);
        EXPECT_EQ(data->GetComponent<UEAttackFlyBackData>()[0]->Offset.z, version >= 14 ? 6 : 0);
        const auto hit = data->GetComponent<UEAttackHitData>()[0];
        EXPECT_EQ(hit->HitElementType(), version >= 5 ? "FIRE" : "NONE");
        // Files older than version 10 store no hash, so it has to be computed from the action's
        // name. From version 10 on the stored 77 is taken as it is, although it is not the hash of
        // "hurt".
        EXPECT_EQ(hit->ActionNameHashCode(), version >= 10 ? 77 : RUDavadoUtil::GetStringHashCode("hurt"));
        EXPECT_EQ(data->GetComponent<UEAttackLightningChainData>()[0]->IronDisplacement(), 6);
        EXPECT_EQ(data->GetComponent<UEAttackIronChainData>()[0]->IronSetpLength(), 3);
        EXPECT_EQ(data->GetComponent<UEAttackIronChainData>()[0]->IronStartWidth(), 0.2f);
        EXPECT_TRUE(data->LoadData(LaidBytes::WrittenBy([&](const auto& out) { data->Save(out); }).Contents()));
    }
    // Versions compare unsigned: one with the top bit set is newer still.
    for (const int version : {16, std::numeric_limits<int32_t>::min(), -1}) {
        SCOPED_TRACE(version);
        EXPECT_FALSE(New<UEAttackActionData>()->LoadData(File({}, version).Contents()));
    }
}

TEST_F(PresentationTest, AnAssetNamesItsEffectsClonesItsVersionAndForgetsWhatItCouldNotRead) {
    const Bytes bytes = File({Hit(11), IronChain(11)}, 11).Contents();
    const auto data = New<UEAttackActionData>();
    ASSERT_TRUE(data->LoadData(bytes));
    // A hit lists one effect and an iron chain lists two, its own and its light effect. The empty
    // third entry is the light effect this chain does not name, so callers have to expect empty
    // names in the list.
    EXPECT_THAT(
        data->GetAttackActionEffectRefLst(),
        testing::ElementsAre("Assets&Resources&Effect&Spark.template", "Assets&Resources&Effect&Chain.template", ""));
    EXPECT_FALSE(data->GetComponent(2));
    const auto copy = New<UEAttackActionData>();
    ASSERT_TRUE(copy->CloneData(data));
    EXPECT_EQ(copy->Version(), 11u);
    // Cloning checks the kind of the source and refuses another one.
    EXPECT_FALSE(New<UEAttackHitData>()->CloneData(New<UEAttackFlyData>()));
    const auto reread = New<UEAttackActionData>();
    ASSERT_TRUE(reread->LoadData(bytes));
    ASSERT_TRUE(reread->Load(File({Hit()}).Open(), 15));
    EXPECT_EQ(reread->GetComponentCount(), 1) << "a read replaces what an earlier one left";

    // Neither a newer version nor a second component of no kind leaves anything behind.
    EXPECT_FALSE(copy->LoadData(File({}, 16).Contents()));
    EXPECT_EQ(copy->GetComponentCount(), 0);
    // A kind that does not exist makes the whole read fail, although the hit ahead of it was read
    // in full. The earlier contents are gone as well, so a failed read leaves no components and
    // version 0, not a partly filled asset.
    LaidBytes unknown = File({Hit(), Head(9)});
    EXPECT_FALSE(data->LoadDataFromBytes("Odd", New<TextAsset>(unknown.Contents())));
    EXPECT_EQ(data->GetComponentCount(), 0);
    EXPECT_EQ(data->Version(), 0u);
}

// The file is read at version 6 and comes back at 15, because a save writes the newest layout
// whatever version was loaded. Fields that version 6 lacked are therefore written with the values
// they had in memory.
TEST_F(PresentationTest, AnAssetSavedToAFileReadsBackAtTheNewestVersion) {
    const auto data = New<UEAttackActionData>();
    ASSERT_TRUE(data->LoadData(File({Hit(6)}, 6).Contents()));
    const TempFolder folder;
    const std::string path = folder.Path("Draft.att.bytes");
    ASSERT_TRUE(data->SaveData(path));
    const Ref<UEAttackActionData> again = UEAttackActionData::LoadAttackActionDataByPathForEdit(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Version(), 15u);
    EXPECT_EQ(again->GetComponentCount(), 1);
}

// Pins down the request's defaults, since callers fill in just a few of its fields. The far point
// of 9000000 on each axis is the mark for no target position.
TEST(AttackRequest, StartsWithNoPointAtTheNormalLevelAndTakesTheNextHandle) {
    const UEAttackActionParam first("Assets&Resources&AttackAction&Volley.att.bytes");
    EXPECT_EQ(first.AttName, "Assets&Resources&AttackAction&Volley.att.bytes");
    EXPECT_EQ(first.TargetPos, Vector3(9000000, 9000000, 9000000));
    EXPECT_EQ(first.TargetEntityID + first.CastEntityID, 0u);
    EXPECT_EQ(first.EffectLv, EffectLV::NORMAL);
    EXPECT_EQ(first.Priority, LOADPRIORITY::NORMAL);
    EXPECT_EQ(first.StayType, ASSET_STAY_TYPE::USE_LIFE);
    EXPECT_EQ(first.BeginTargetPos, Vector3::Zero());
    EXPECT_EQ(std::tuple(first.HideRoleEffect, first.UsingBeginTargetPos, first.ShowEffect, first.hidehiteffect),
              std::tuple(false, false, true, false));
    EXPECT_EQ(first.AudioPathName, "");
    EXPECT_EQ(first.SoundPlayDistance, 1000);
    EXPECT_EQ(first.hitlimittime, 0.2f);
    // Each record takes the counter's next value; a copy keeps its record's.
    const UEAttackActionParam second("");
    // The handle is drawn in the constructor and the static counter holds the last one given out.
    // That is how a test can find the handle of a request that was made inside an action.
    EXPECT_EQ(second.GetHashCode(), first.GetHashCode() + 1);
    EXPECT_EQ(second.GetHashCode(), UEAttackActionMan::AttActionParamHash);
    const UEAttackActionParam copy = first;
    EXPECT_EQ(copy.GetHashCode(), first.GetHashCode());

    // The stricter of two levels wins: LESS stays LESS when NORMAL is asked for, and NO_PLAY
    // overrides NORMAL. NONE means no opinion and leaves the level alone. A strike therefore
    // cannot raise a level that its request has lowered.
    const std::tuple<EffectLV, EffectLV, EffectLV> levels[] = {{EffectLV::LESS, EffectLV::NORMAL, EffectLV::LESS},
                                                               {EffectLV::NORMAL, EffectLV::NO_PLAY, EffectLV::NO_PLAY},
                                                               {EffectLV::NORMAL, EffectLV::NONE, EffectLV::NORMAL}};
    for (const auto& [level, raised, result] : levels) {
        UEAttackActionParam request("");
        request.EffectLv = level;
        request.SetEffectLv(raised);
        EXPECT_EQ(request.EffectLv, result) << static_cast<int>(level) << " raised to " << static_cast<int>(raised);
    }
}

// Each field gets a value found nowhere else among its neighbours, so two fields read in swapped
// order would show. Version 5 ends after the radius and has no hanger; version 15 has everything.
// The numeric expectations for version 5 are the defaults for what it lacks.
TEST_F(PresentationTest, AFlyRecordReadsEachFieldInItsPlaceAndKeepsWhatItsVersionLacks) {
    for (const int version : {5, 15}) {
        SCOPED_TRACE(version);
        LaidBytes record = Head(1, version).Text(u"Fx").Text(u"BJ_Hand");
        if (version >= 6)
            record.Text(u"Sword");
        record.Text(u"Scene").Text(u"BJ_Chest").Text(u"Self").Text(u"enumHelixMove").Text(u"TargetToEmitter").I32(3);
        record.F32(0.25, 12, 3, 4, 5, 6);
        if (version >= 8)
            record.F32(7).F32(11, 12, 13, 14).F32(1, 2, 3).F32(8);
        const auto data = New<UEAttackActionData>();
        ASSERT_TRUE(data->Load(File({record}, version).Open(), 15));
        const Ref<UEAttackFlyData> fly = data->GetComponent<UEAttackFlyData>()[0];
        EXPECT_EQ(fly->EffectName + " " + fly->EmitterBindPoint + " " + fly->EmitterAttachHangerName + " " +
                      fly->EmitterUseType + " " + fly->TargetBindPoint + " " + fly->TargetUseType + " " + fly->FlyType +
                      " " + fly->FlyTargetType,
                  std::string("Fx BJ_Hand ") + (version >= 6 ? "Sword" : "") +
                      " Scene BJ_Chest Self enumHelixMove TargetToEmitter");
        EXPECT_THAT((std::array{fly->FlyDelayTime, fly->FlySpeed, fly->FlyAcc, fly->FlyMaxTime, fly->FlyAngelVel,
                                fly->FlyRadius}),
                    testing::ElementsAre(0.25f, 12, 3, 4, 5, 6));
        EXPECT_EQ(fly->FlyCount, 3);
        const bool full = version == 15;
        EXPECT_THAT((std::array{fly->Gravity, fly->AngleZAxisStart, fly->AngleXAxisStart, fly->AngleZAxisEnd,
                                fly->AngleXAxisEnd, fly->DistanceOffset}),
                    full ? testing::ElementsAre(7.f, 11.f, 12.f, 13.f, 14.f, 8.f)
                         : testing::ElementsAre(9.8f, 90.f, 90.f, 90.f, 90.f, 0.f));
        EXPECT_EQ(fly->Offset, full ? Vector3(1, 2, 3) : Vector3::Zero());
        // Every record lists its one effect, also an empty one.
        EXPECT_THAT(fly->GetEffectPathName(), testing::ElementsAre("Fx"));
    }
    EXPECT_THAT(New<UEAttackFlyData>()->GetEffectPathName(), testing::ElementsAre(""));

    // The tag comes from the object's class, not from its contents. The asset itself and a null
    // reference both give None, so a caller may pass null here.
    const std::pair<Ref<Object>, UEAttackActionType> tags[] = {
        {New<UEAttackFlyData>(), UEAttackActionType::FlyEffect},
        {New<UEAttackHitData>(), UEAttackActionType::HitEffect},
        {New<UEAttackFlyBackData>(), UEAttackActionType::FlyBackEffect},
        {New<UEAttackLightningChainData>(), UEAttackActionType::LightningChainEffect},
        {New<UEAttackIronChainData>(), UEAttackActionType::IronChainEffect},
        {New<UEAttackActionData>(), UEAttackActionType::None},
        {nullptr, UEAttackActionType::None}};
    for (const auto& [record, tag] : tags)
        EXPECT_EQ(UEAttackActionTypeNameAttribute::GetTypeFlag(record), tag) << static_cast<int>(tag);
}

TEST(AttackRecords, AFlyBackFliesFromTheTargetFreshAndAfterAReset) {
    const Ref<FlightRecord> records[] = {New<UEAttackFlyData>(), New<UEAttackFlyBackData>()};
    for (const std::string direction : {"EmitterToTarget", "TargetToEmitter"}) {
        // The comparison yields 0 or 1 and picks the fly record for the first direction and the
        // fly-back for the second. The direction is the one default in which the two kinds differ;
        // the rest of the expectations hold for both.
        const Ref<FlightRecord>& record = records[direction == "TargetToEmitter"];
        for (const bool reset : {false, true}) {
            SCOPED_TRACE(direction + (reset ? " after a reset" : " fresh"));
            if (reset) {
                record->Sound->SoundPath = "Assets&Resources&Audio&Tone.ogg";
                // Assigning through the FlightFields base replaces the flight settings in one go,
                // and members that are not named take their defaults. Almost every named value
                // differs from what a fresh record has, so that a reset which forgot one of them
                // would be noticed.
                static_cast<FlightFields&>(*record) = {.EffectName = "Fx",
                                                       .EmitterAttachHangerName = "Sword",
                                                       .FlyCount = 3,
                                                       .FlyDelayTime = 3,
                                                       .FlySpeed = 3,
                                                       .FlyAcc = 3,
                                                       .FlyMaxTime = 3,
                                                       .FlyAngelVel = 3,
                                                       .FlyRadius = 3,
                                                       .AngleZAxisStart = 3,
                                                       .AngleXAxisEnd = 3,
                                                       .Offset = {3, 3, 3},
                                                       .DistanceOffset = 3};
                record->OnResetClass();
            }
            EXPECT_EQ(record->FlyTargetType, direction);
            EXPECT_EQ(record->Sound->SoundPath, "");
            EXPECT_EQ(record->EmitterUseType + record->TargetUseType + record->EmitterBindPoint +
                          record->TargetBindPoint + record->FlyType,
                      "SelfSelfdefaultdefaultenumLinearMove");
            EXPECT_EQ(record->FlyCount, 1);
            EXPECT_EQ(record->FlySpeed, 1);
            EXPECT_EQ(record->FlyMaxTime, 2);
            EXPECT_FLOAT_EQ(record->FlyAngelVel, 8 * std::numbers::pi_v<float>);
            EXPECT_EQ(record->FlyRadius, 1.5f);
            EXPECT_EQ(record->Gravity, 9.8f);
            EXPECT_EQ(record->EffectName + record->EmitterAttachHangerName, "");
            EXPECT_EQ(std::tuple(record->FlyDelayTime, record->FlyAcc, record->DistanceOffset), std::tuple(0, 0, 0));
            EXPECT_EQ(record->Offset, Vector3::Zero());
            EXPECT_THAT((std::array{record->AngleZAxisStart, record->AngleXAxisStart, record->AngleZAxisEnd,
                                    record->AngleXAxisEnd}),
                        testing::Each(90));
        }
    }
    // Each copies only from a record of its own kind.
    records[0]->FlyCount = 4;
    // A fly record and a fly-back share their base and their fields, yet a copy between them is
    // refused and leaves the receiver's count at 1.
    EXPECT_FALSE(records[1]->CloneData(records[0]));
    EXPECT_EQ(records[1]->FlyCount, 1);
    const auto copy = New<UEAttackFlyBackData>();
    records[1]->FlyCount = 5;
    EXPECT_TRUE(copy->CloneData(records[1]));
    EXPECT_EQ(copy->FlyCount, 5);
}

TEST(AttackRecords, ChainRecordsStartFromTheirDefaultsFreshAndAfterAReset) {
    const auto iron = New<UEAttackIronChainData>();
    const auto lightning = New<UEAttackLightningChainData>();
    // The first round checks records just made, the second the same records after being changed
    // and reset. Pooled records go through the reset, so a field left out of it would leak into
    // the next attack.
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        if (reset) {
            iron->MoveTime(3);
            iron->MaxHitTime = lightning->MaxHitTime = 3;
            lightning->SegmentTime(3);
            iron->EffectName = "Links";
            iron->IronSetpLength(3);
            lightning->EmitterAttachHangerName = "RightHand";
            lightning->IronStepLength(3);
            lightning->IronDisplacement(3);
            // The two kinds are changed and checked through their common base. Their longest times
            // differ by default, 0 for an iron chain and 0.5 s for lightning, and so are compared
            // one by one above and below.
            for (ChainRecord* record : std::initializer_list<ChainRecord*>{iron.Get(), lightning.Get()}) {
                record->LightEffectName = "Bolt";
                record->TargetType = "EmitterToEmitter";
                record->EmitterBindPoint = record->TargetBindPoint = "BJ_Chest";
                record->IronStartWidth(3);
                record->IronEndWidth(3);
            }
            iron->OnResetClass();
            lightning->OnResetClass();
        }
        EXPECT_EQ(iron->MoveTime(), 0.4f);
        EXPECT_EQ(iron->MaxHitTime, 0);
        EXPECT_EQ(lightning->SegmentTime(), 0.05f);
        EXPECT_EQ(lightning->MaxHitTime, 0.5f);
        for (const ChainRecord* record : std::initializer_list<const ChainRecord*>{iron.Get(), lightning.Get()}) {
            EXPECT_EQ(fmt::format("{}|{} {} {} {} {}", record->LightEffectName, record->TargetType,
                                  record->EmitterBindPoint, record->TargetBindPoint, record->IronStartWidth(),
                                  record->IronEndWidth()),
                      "|EmitterToTarget default default 0.2 0.2");
        }
        EXPECT_EQ(iron->EffectName + lightning->EmitterAttachHangerName, "");
        EXPECT_EQ(iron->IronSetpLength(), 1);
        EXPECT_EQ(lightning->IronStepLength(), 1);
        EXPECT_EQ(lightning->IronDisplacement(), 6);
    }
}

// Follows the stored hash through a record's life: 77 is read and cloned as stored even though it
// does not belong to "hurt". Saving is what replaces it, with the hash computed from the name, and
// the record itself takes the new hash too.
TEST_F(PresentationTest, AHitRecordReadsEachFieldInItsPlaceCopiesItAsStoredAndSavesTheHashOfItsName) {
    // Every field away from its default: a flash of ice for 0.5 s on the nearest hang point, a push of 4 within 3 m
    // of the attacker, a quarter of a second after each strike, for 2 s, left where it struck.
    const auto body = [](uint32_t hash) {
        return LaidBytes()
            .Text(u"Fx")
            .Text(u"RangeBJ")
            .Text(u"Scene")
            .F32(0.25, 2)
            .Text(u"hurt")
            .Byte(1)
            .F32(0.5, 3, 4)
            .Byte(1, 0, 1)
            .Text(u"ICE")
            .I32(static_cast<int32_t>(hash));
    };
    // Prints the fields in one fixed order, so a whole record is compared as a single string. In
    // the text for the defaults, the leading space and the double space are the empty effect name
    // and the empty action name.
    const auto fields = [](const UEAttackHitData& hit) {
        return fmt::format("{} {} {} {} {} {} {} {} {} {} {} {} {} {} {}", hit.EffectName, hit.TargetBindPoint,
                           hit.TargetUseType(), hit.FlyDelayTime, hit.MaxHitTime, hit.ActionName, hit.IsHitShader,
                           hit.HitShaderTime, hit.ActionRange, hit.ActionStrength, hit.MineAttacker,
                           hit.IsFollowBindPoint, hit.IsResetAction, hit.HitElementType(), hit.ActionNameHashCode());
    };
    const auto data = New<UEAttackActionData>();
    ASSERT_TRUE(data->Load(File({Head(2).Append(body(77))}).Open(), 15));
    const Ref<UEAttackHitData> read = data->GetComponent<UEAttackHitData>()[0];
    EXPECT_EQ(fields(*read), "Fx RangeBJ Scene 0.25 2 hurt true 0.5 3 4 true false true ICE 77");
    const auto copy = New<UEAttackHitData>();
    ASSERT_TRUE(copy->CloneData(read));
    EXPECT_EQ(fields(*copy), fields(*read)) << "the hash as stored";

    // Fresh, and after a reset, which also forgets the sound.
    const std::string defaults = " default Self 0 1  false 0.2 0 0 false true false NONE 0";
    EXPECT_EQ(fields(*New<UEAttackHitData>()), defaults);
    read->Sound->SoundPath = "Assets&Resources&Audio&Tone.ogg";
    read->OnResetClass();
    EXPECT_EQ(fields(*read), defaults);
    EXPECT_EQ(read->Sound->SoundPath, "");

    // A save writes the newest layout with the hash of the name, and keeps that hash.
    const uint32_t hurt = RUDavadoUtil::GetStringHashCode("hurt");
    // The expected bytes start with the sound, not with the kind, because the record's own Save
    // does not write its kind.
    LaidBytes expected = LaidBytes().Text(u"").Byte(0).F32(1, 1).Byte(1).I32(-1).F32(-1).Append(body(hurt));
    EXPECT_EQ(LaidBytes::WrittenBy([&](const auto& out) { EXPECT_TRUE(copy->Save(out)); }).Contents(),
              expected.Contents());
    EXPECT_EQ(copy->ActionNameHashCode(), hurt);
}

TEST(AttackRecords, AChainRecordCopiesEveryFieldFromOneOfItsOwnKind) {
    // The fields every chain record has, set and read alike for both kinds.
    const auto fill = [](ChainRecord& chain, const std::string& light) {
        chain.LightEffectName = light;
        chain.TargetType = "EmitterToEmitter";
        chain.EmitterBindPoint = "HH_RightHandWeapon";
        chain.TargetBindPoint = "HH_LeftHandWeapon";
        chain.MaxHitTime = 2;
        chain.IronStartWidth(0.5f);
        chain.IronEndWidth(0.75f);
    };
    const auto chainFields = [](const ChainRecord& chain) {
        return fmt::format("{} {} {} {} {} {} {}", chain.LightEffectName, chain.TargetType, chain.EmitterBindPoint,
                           chain.TargetBindPoint, chain.MaxHitTime, chain.IronStartWidth(), chain.IronEndWidth());
    };
    const std::string common = "EmitterToEmitter HH_RightHandWeapon HH_LeftHandWeapon 2 0.5 0.75";

    const auto iron = New<UEAttackIronChainData>();
    fill(*iron, "Wave");
    iron->EffectName = "Links";
    iron->IronSetpLength(3);
    iron->MoveTime(0.25f);
    const auto ironCopy = New<UEAttackIronChainData>();
    ASSERT_TRUE(ironCopy->CloneData(iron));
    EXPECT_EQ(chainFields(*ironCopy), "Wave " + common);
    EXPECT_EQ(fmt::format("{} {} {}", ironCopy->EffectName, ironCopy->IronSetpLength(), ironCopy->MoveTime()),
              "Links 3 0.25");

    const auto lightning = New<UEAttackLightningChainData>();
    fill(*lightning, "Bolt");
    lightning->EmitterAttachHangerName = "RightHand";
    lightning->IronStepLength(3);
    lightning->IronDisplacement(4);
    lightning->SegmentTime(0.25f);
    const auto lightningCopy = New<UEAttackLightningChainData>();
    ASSERT_TRUE(lightningCopy->CloneData(lightning));
    EXPECT_EQ(chainFields(*lightningCopy), "Bolt " + common);
    EXPECT_EQ(fmt::format("{} {} {} {}", lightningCopy->EmitterAttachHangerName, lightningCopy->IronStepLength(),
                          lightningCopy->IronDisplacement(), lightningCopy->SegmentTime()),
              "RightHand 3 4 0.25");
    // Both are chain records, but each refuses the other kind in either direction.
    EXPECT_FALSE(lightningCopy->CloneData(iron));
    EXPECT_FALSE(ironCopy->CloneData(lightning));
}

// Runs each mode that has a mover against a target drifting sideways. The limit of 500 ticks is 5
// s, half the flight time allowed, so passing it means that the mover arrived and did not just run
// out of time.
TEST_F(PresentationTest, EveryMoverReachesAMovingTarget) {
    for (const int mode : {0, 1, 4, 5, 6, 10, 12}) {
        SCOPED_TRACE(mode);
        const auto mover = UEAttackActionMoveBase::CreateMoveMethod(static_cast<UEMoveMode>(mode));
        mover->SetFlySpeed(10);
        mover->SetFlyAccSpeed(40);
        mover->SetGravity(9.8f);
        mover->SetMaxFlyTime(10);
        mover->SetAngleXAxisStart(90);
        mover->SetAngleXAxisEnd(90);
        Vector3 aim(10, 0, 0);
        mover->StartMove({}, aim);
        int ticks = 0;
        // The target moves before the tick uses it, by 5 mm a tick or 0.5 m/s. A mover that aimed
        // where the target had been at the start would miss by far more than the 0.3 m allowed.
        while (!mover->TickMove(0.01f, {}, aim += {0, 0, 0.005f}))
            ++ticks;
        EXPECT_LT(ticks, 500);
        EXPECT_THAT(mover->GetPos(), IsNear(aim, 0.3f));
    }
}

TEST(MoverHelpers, OnlySevenModesHaveAMoverAndAMissilesSettingsCopyFromAnotherMissilesOnly) {
    // The factory answers null for these modes, so its callers have to check. The other seven
    // numbers below 15 are the ones the test above flies.
    for (const int mode : {2, 3, 7, 8, 9, 11, 13, 14})
        EXPECT_FALSE(UEAttackActionMoveBase::CreateMoveMethod(static_cast<UEMoveMode>(mode))) << mode;

    const auto missile = New<UEAttackActionMissileMoveParam>(UEMoveMode::enumMissileMove);
    EXPECT_EQ(missile->m_nCurveTime, 400);
    EXPECT_EQ(std::tuple(missile->m_fCurveAmplitude, missile->m_fCurveStayAmplitude, missile->m_fAngleSpeedStay),
              std::tuple(1.f, 1.f, 1.f));
    const auto other = New<UEAttackActionMissileMoveParam>(UEMoveMode::enumCustomMissileMove);
    other->m_nCurveTime = 7;
    other->m_bSelfRotate = true;
    // A clone takes the missile's settings from another missile's parameters and ignores a plain
    // one, keeping 400. Even then the mode is not copied: the receiver stays an enumMissileMove
    // after cloning from a custom missile.
    missile->Clone(New<UEAttackActionMoveParam>(UEMoveMode::enumLinearMove));
    EXPECT_EQ(missile->m_nCurveTime, 400);
    missile->Clone(other);
    EXPECT_EQ(missile->m_nCurveTime, 7);
    EXPECT_TRUE(missile->m_bSelfRotate);
    EXPECT_EQ(missile->MoveMode(), UEMoveMode::enumMissileMove);
}

TEST(MoverHelpers, TurnAboutAnAxisAndMeasureWithoutTouchingTheirArguments) {
    // The axis is taken as it is: a longer one gives a longer quaternion.
    const struct {
        Vector3 axis;
        float radians;
        Quaternion rotation;
    } turns[] = {{{0, 1, 0}, std::numbers::pi_v<float>, {0, 1, 0, 0}},
                 {{1, 0, 0}, std::numbers::pi_v<float> / 2, {0.70710677f, 0, 0, 0.70710677f}},
                 {{0, 0, 2}, std::numbers::pi_v<float>, {0, 0, 2, 0}}};
    for (const auto& turn : turns) {
        const Quaternion made = UEAttackActionMoveBase::ConvertFromAxisAngle(turn.axis, turn.radians);
        const float got[] = {made.x, made.y, made.z, made.w};
        const float want[] = {turn.rotation.x, turn.rotation.y, turn.rotation.z, turn.rotation.w};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], want[i], 1e-6f) << turn.rotation.ToString();
    }
    // The method returns the length of the vector, 5 for (3, 4, 0), but gives 0 for one as short
    // as 0.005, so a caller can treat such a way as no way at all.
    EXPECT_EQ(UEAttackActionMoveBase::Normalize({0.005f, 0, 0}), 0);
    EXPECT_EQ(UEAttackActionMoveBase::Normalize({3, 4, 0}), 5);
}

// A chain of small timing checks, each with a fresh mover or a restarted one. The flight time is
// tested before the step is taken: with a limit of one tick the very first tick ends the flight
// and the projectile has not moved.
TEST(AttackMovers, ATimeOfOneTickEndsAtOnceAndScatteredMoversSpreadOverTheirWholeRange) {
    const auto quick = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumLinearMove);
    quick->SetFlySpeed(10);
    quick->SetMaxFlyTime(0.01f);
    quick->StartMove({}, {10, 0, 0});
    EXPECT_TRUE(quick->TickMove(0.01f, {}, {10, 0, 0}));
    EXPECT_EQ(quick->GetPos(), Vector3::Zero());

    // A flight of two seconds ends in the tick that reaches them.
    const auto timed = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumLinearMove);
    timed->SetFlySpeed(1);
    timed->SetMaxFlyTime(2);
    timed->StartMove({}, {100, 0, 0});
    // Two seconds in ticks of half a second are reached on the fourth tick. A limit that had to be
    // exceeded would take a fifth.
    EXPECT_EQ(TicksToArrive(*timed, {100, 0, 0}, 0.5f), 4);

    // Unless told otherwise, a flight lasts two seconds.
    const auto slow = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumLinearMove);
    slow->SetFlySpeed(1);
    slow->StartMove({}, {100, 0, 0});
    EXPECT_NEAR(TicksToArrive(*slow, {100, 0, 0}), 200, 1);

    // A spiral keeps its fly speed while that reaches the target in time.
    const auto spiral = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumHelixMove);
    spiral->SetFlySpeed(4);
    spiral->SetMaxFlyTime(10);
    spiral->StartMove({}, {10, 0, 0});
    // Ten metres at 4 m/s take 2.5 s, which is 250 ticks and the one that reports the arrival.
    // This is well within the 10 s allowed.
    EXPECT_NEAR(TicksToArrive(*spiral, {10, 0, 0}), 251, 2);

    // A flight that arrived leaves none of its time to the next one.
    const auto again = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumLinearMove);
    again->SetFlySpeed(10);
    again->SetMaxFlyTime(1);
    // The first flight takes 51 ticks to cover 5 m. The second cannot cover 100 m and ends by its
    // limit of 1 s after 100 ticks. Had the time of the first flight been kept, the second would
    // have ended after about half that.
    for (const float far : {5.f, 100.f}) {
        again->StartMove({}, {far, 0, 0});
        EXPECT_NEAR(TicksToArrive(*again, {far, 0, 0}), far < 10 ? 51 : 100, 1) << far;
    }
    // A step exactly as long as the way left arrives, and the next tick ends the flight.
    again->StartMove({}, {2.5f, 0, 0});
    EXPECT_EQ(TicksToArrive(*again, {2.5f, 0, 0}, 0.25f), 2);

    // Over many seeds: meteors start anywhere within their radius, arcs scatter both ways, and a curve never
    // starts downwards.
    float nearest = 12;
    float widest = 0;
    float aside = 0;
    // Single random starts prove little, so the extremes are collected over twenty seeds.
    // `nearest` is the shortest ground distance between a meteor's start and its target: below 11
    // it shows that starts do not all lie on the rim at 12 m. `aside` and `widest` show scatter
    // along z.
    for (int seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        const auto meteor = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumCustomMeteoricMove);
        meteor->SetFlyRadius(12);
        meteor->StartMove({}, {10, 0, 0});
        nearest = std::min(nearest, Vector2(meteor->GetPos().x - 10, meteor->GetPos().z).Magnitude());
        aside = std::max(aside, std::abs(meteor->GetPos().z));
        EXPECT_EQ(meteor->GetMoveDir(), Vector3::Down()) << "it sets out facing down";

        const auto arc = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumCustomParabolicMove);
        arc->SetFlySpeed(10);
        arc->SetOffSetDistance(2);
        arc->StartMove({}, {10, 0, 0});
        // The empty loop flies the arc to its end, so that what is measured is how far beside the
        // straight line it landed. The limit on ticks keeps a mover that would not arrive from
        // hanging the test.
        for (int tick = 0; tick < 1000 && !arc->TickMove(0.01f, {}, {10, 0, 0}); ++tick) {
        }
        widest = std::max(widest, std::abs(arc->GetPos().z));

        const auto curve = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumCurvedMove);
        curve->SetFlySpeed(10);
        curve->StartMove({}, {10, 0, 0});
        curve->TickMove(0.01f, {}, {10, 0, 0});
        EXPECT_GE(curve->GetPos().y, 0) << seed;
    }
    EXPECT_LT(nearest, 11);
    EXPECT_GT(aside, 1) << "meteors scatter to the sides too";
    EXPECT_GT(widest, 0.1f);
}

// Each mode is flown twice from the same seed. The path holds the start at index 0 and the place
// after each tick, so index 50 is the place after half a second, halfway for 10 m at 10 m/s. The
// checks compare that place with the one worked out by hand.
TEST_F(PresentationTest, EachMoverFollowsItsPathOrRunsOutOfTime) {
    // Ten metres along x, in ticks of 10 ms; the target stands still for the first half second.
    struct Case {
        UEMoveMode mode;
        float acceleration;
        std::function<void(const Vector3& halfway, const List<Vector3>& path)> check;
    };
    const Case cases[] = {
        {UEMoveMode::enumLinearMove, 0,
         [](const Vector3& halfway, const auto&) { EXPECT_THAT(halfway, IsNear(Vector3(5, 0, 0), 1e-3f)); }},
        // From rest at 40 m/s², 5 m in half a second.
        {UEMoveMode::enumAccMove, 40,
         [](const Vector3& halfway, const auto&) { EXPECT_THAT(halfway, IsNear(Vector3(5, 0, 0), 1e-3f)); }},
        // The centre is halfway, and the projectile a quarter turn on, below it, on a circle that has shrunk by half.
        {UEMoveMode::enumHelixMove, 0,
         [](const Vector3& halfway, const List<Vector3>& path) {
             // The start lies on the circle at its full radius of 1.5 m. Half a second at pi
             // radians a second is a quarter turn, and halfway along the radius is down to 0.75 m,
             // hence 0.75 m below the centre at x = 5.
             EXPECT_THAT(path[0], IsNear(Vector3(0, 0, -1.5f), 1e-3f));
             EXPECT_THAT(halfway, IsNear(Vector3(5, -0.75f, 0), 0.02f));
         }},
        // Launched away from the target, then turning to it.
        {UEMoveMode::enumCurvedMove, 40,
         [](const Vector3&, const List<Vector3>& path) {
             // The first step must not gain ground along x, yet the last point has to be far
             // beyond it.
             EXPECT_LE(path[1].x - path[0].x, 0);
             EXPECT_GT(path.back().x, path[1].x);
         }},
        // Falling from ten metres above the target, scattered at most twelve, straight at it.
        {UEMoveMode::enumCustomMeteoricMove, 0,
         [](const Vector3& halfway, const List<Vector3>& path) {
             // The start is measured from the target at x = 10. The limits leave half a metre on
             // the 10 m of height and on the 12 m of scatter. Since a meteor falls straight, the
             // direction flown by the halfway point has to equal the direction from start to
             // target.
             const Vector3 start = path[0] - Vector3(10, 0, 0);
             EXPECT_GT(start.y, 9.5f);
             EXPECT_LE(Vector2(start.x, start.z).Magnitude(), 12.5f);
             const Vector3 fall = (Vector3(10, 0, 0) - path[0]).Normalized();
             EXPECT_THAT((halfway - path[0]).Normalized(), IsNear(fall, 1e-3f));
         }},
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(static_cast<int>(tried.mode));
        List<Vector3> paths[2];
        for (List<Vector3>& path : paths) {
            Random::Seed(7);
            const auto mover = UEAttackActionMoveBase::CreateMoveMethod(tried.mode);
            mover->SetFlySpeed(10);
            mover->SetFlyAccSpeed(tried.acceleration);
            mover->SetFlyAngelVel(std::numbers::pi_v<float>);
            mover->SetMaxFlyTime(10);
            Vector3 aim(10, 0, 0);
            mover->StartMove({}, aim);
            path.Add(mover->GetPos());
            for (int tick = 1; !mover->TickMove(0.01f, {}, aim); ++tick) {
                ASSERT_LT(tick, 1000);
                path.Add(mover->GetPos());
                // The target starts drifting, at 1 m/s, only after the halfway point has been
                // recorded. That keeps the hand-worked halfway values valid, while the end of the
                // path still has to follow the target.
                if (tick >= 50)
                    aim += {0, 0, 0.01f};
            }
            ASSERT_GT(path.Count(), 51);
            tried.check(path[50], path);
            EXPECT_THAT(path.back(), IsNear(aim, 0.05f));
        }
        EXPECT_EQ(paths[0], paths[1]) << "the same seed, the same path";
    }

    // Without acceleration the accelerating mover stays put until its time is up.
    const auto still = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumAccMove);
    still->SetMaxFlyTime(0.5f);
    still->StartMove({}, {10, 0, 0});
    // Speed comes from acceleration alone in this mode. With none set, the projectile stays at the
    // origin and the limit of 0.5 s ends the flight after about 50 ticks.
    EXPECT_NEAR(TicksToArrive(*still, {10, 0, 0}), 50, 1);
    EXPECT_EQ(still->GetPos(), Vector3::Zero());

    // The side axis comes from the right axis once the way climbs or drops more than 0.9 m, however long it is.
    const std::pair<Vector3, Vector3> spirals[] = {{{10, 0, 0}, {0, 0, -1.5f}},
                                                   {{10, 0.95f, 0}, {0.141861f, -1.493277f, 0}},
                                                   {{10, -0.95f, 0}, {0.141861f, 1.493277f, 0}},
                                                   {{10, 0.85f, 0}, {0, 0, -1.5f}},
                                                   {{0.1f, 0.5f, 0}, {0, 0, -1.5f}}};
    for (const auto& [aim, first] : spirals) {
        const auto spiral = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumHelixMove);
        spiral->StartMove({}, aim);
        EXPECT_THAT(spiral->GetPos(), IsNear(first, 1e-3f)) << aim.ToString();
    }

    // A fall whose last step stops a hair above the target has arrived, rather than hanging there until its time is up.
    Random::Seed(185);
    const auto fall = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumCustomMeteoricMove);
    constexpr float kFrame = 1 / 30.f, kFallSpeed = 10;
    const Vector3 ground(0, 1, 0);
    fall->SetFlySpeed(kFallSpeed);
    fall->StartMove({}, ground);
    // A step is 10 / 30, a third of a metre, so this is the number of steps that cover the
    // distance, rounded up. One more tick reports the arrival. The seed picks a fall whose steps
    // end just short of the target, and the final height has to equal the target's exactly.
    const int fallTicks = Math::CeilToInt(Vector3::Distance(fall->GetPos(), ground) / (kFallSpeed * kFrame));
    EXPECT_LE(TicksToArrive(*fall, ground, kFrame), fallTicks + 1);
    EXPECT_EQ(fall->GetPos().y, ground.y);
}

TEST_F(PresentationTest, AProjectileLaunchesOnTheTickThatReachesItsDelay) {
    const auto ticksToHit = [](float delay, float tick, float speed, float seconds, float distance) {
        const auto projectile = New<UEAttackActionEvent>(UEMoveMode::enumLinearMove);
        projectile->EffectName = kOrb;
        projectile->DelayTime = delay;
        projectile->TargetPos = {distance, 0, 0};
        projectile->MaxFlyTime(seconds);
        projectile->SetFlyParam(speed, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        int ticks = 0;
        // Ticks first and asks for the hit afterwards, so the count is the number of the tick
        // after which the hit is known. The limit of 20 ends the loop for a projectile that does
        // not report one.
        do {
            projectile->TickMove(tick);
        } while (++ticks < 20 && !projectile->IsHit());
        return ticks;
    };
    // A metre to fly at 100 m/s: it arrives in the tick after its launch, and reports the hit in the next.
    const std::tuple<float, float, int> cases[] = {{0, 0.25f, 3}, {0.5f, 0.25f, 4}, {0.75f, 0.25f, 5}, {0.5f, 0.2f, 5}};
    for (const auto& [delay, tick, hitTick] : cases)
        EXPECT_EQ(ticksToHit(delay, tick, 100, 10, 1), hitTick) << delay << " s in ticks of " << tick;
    // Too slow to arrive, it ends when its time of flight is up.
    const int slow = ticksToHit(0, 0.25f, 1, 0.5f, 100);
    EXPECT_TRUE(slow >= 3 && slow <= 5) << slow;
    EXPECT_EQ(log.Errors(), "");
}

// The target lies behind the start along z, so facing it means looking along -z, and a projectile
// left unturned would look the other way. The tick that launches it must set this already, before
// it has moved.
TEST_F(PresentationTest, AProjectileSetsOutFacingItsTargetAndANaNStepLeavesItsEffectAlone) {
    const auto projectile = New<UEAttackActionEvent>(UEMoveMode::enumLinearMove);
    projectile->EffectName = kOrb;
    projectile->CasterPos = {1, 0, 0};
    projectile->TargetPos = {1, 0, -4};
    projectile->MaxFlyTime(10);
    projectile->SetFlyParam(1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    projectile->TickMove(0.1f);
    const Ref<UEEffect> orb = Effects()->GetCachedItemMan(kOrb)->GetItemData<UEEffect>();
    ASSERT_TRUE(orb);
    const auto facing = [&] { return orb->Rotation() * Vector3::Forward(); };
    EXPECT_THAT(facing(), IsAt(0, 0, -1)) << "before its first step";

    // A step may produce a position or a direction that is not a number. Either one alone makes
    // SetTransform leave both position and rotation as they were; taking over just the good half
    // would also fail here. A sound step afterwards is applied again.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& [position, direction] :
         {std::pair(Vector3(5, 5, 5), Vector3(nan, 0, 0)), std::pair(Vector3(nan, 5, 5), Vector3(0, 0, 1))}) {
        projectile->SetTransform(position, direction);
        EXPECT_THAT(orb->Position(), IsAt(1, 0, 0));
        EXPECT_THAT(facing(), IsAt(0, 0, -1));
    }
    projectile->SetTransform({5, 5, 5}, {0, 0, 1});
    EXPECT_THAT(orb->Position(), IsAt(5, 5, 5));
    projectile->Destroy();
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(PresentationTest, TheNearestHitPointOfAnActorIsTheOneNearestTheProjectile) {
    for (const auto& [near, point] :
         {std::pair(Vector3(1, 0.4f, 6), Vector3(1, 0.5f, 6)), std::pair(Vector3(1, 1.4f, 6), Vector3(1, 1.25f, 6))}) {
        Vector3 at;
        // "RangeBJ" is not a single bind point but asks for the hit point closest to the given
        // place. From 0.4 m up that is the one at 0.5 m, from 1.4 m up the chest at 1.25 m.
        ASSERT_TRUE(UEAttackActionEvent::GetPosition(target, at, near, "RangeBJ", ""));
        EXPECT_LT((at - point).Magnitude(), 1e-3f) << at.ToString();
    }
}

namespace {

/// Counts its triggers.
class CountedComponent : public UEAttackActionCompImplement {
public:
    void OnTrigger() override { ++triggers; }
    int triggers = 0;
};

} // namespace

namespace {

/// Shows its projectiles.
class OpenFly : public UEAttackFlyImplement {
public:
    // The list is protected in the component; this subclass only opens it for reading so that the
    // projectiles' settings can be compared.
    const List<Ref<UEAttackActionEvent>>& Projectiles() const { return mMoveList; }
};

} // namespace

// Drives a fly component by hand, without the manager, and looks at the projectiles right after
// launch. The same record is changed step by step between launches, so each block builds on the
// values left by the one before it.
TEST_F(PresentationTest, AFlightHandsEachProjectileTheRequestsSettingsTheRecordsAndItsEnds) {
    UEAttackActionParam request = AddAttack("Open", File({}));
    request.Priority = LOADPRIORITY::HIGHEST;
    request.StayType = ASSET_STAY_TYPE::GAME_LIFE;
    request.EffectLv = EffectLV::LESS;
    const auto record = New<UEAttackFlyData>();
    record->EffectName = kOrb;
    record->FlyCount = 3;
    record->FlyDelayTime = 0.25f;
    record->EmitterBindPoint = "HH_Hand";
    record->EmitterAttachHangerName = "Sword";
    record->TargetBindPoint = "BJ_Chest";
    record->Offset = {0, 0, 5};
    List<Ref<UEAttackActionImplement>> attacks;
    // Does what a presentation does for its component: sets the owner, hands over the record,
    // begins it and ticks once. The tick of no length is what creates the projectiles. The list
    // holds a reference to each presentation made here.
    const auto launch = [&](const UEAttackActionParam& asked) {
        const auto fly = New<OpenFly>();
        attacks.Add(New<UEAttackActionImplement>(asked));
        fly->AttackAction = attacks.back();
        fly->SetData(record);
        fly->BeginAction();
        fly->Update(0);
        return fly;
    };

    const Ref<OpenFly> volley = launch(request);
    ASSERT_EQ(volley->Projectiles().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const UEAttackActionEvent& projectile = *volley->Projectiles()[i];
        SCOPED_TRACE(i);
        // All projectiles exist from the first tick, and each carries its own delay: 0, 0.25 and
        // 0.5 s. The spacing of a volley lies in these delays and not in creating them one after
        // another.
        EXPECT_EQ(projectile.DelayTime, 0.25f * static_cast<float>(i));
        EXPECT_EQ(projectile.EffectName, kOrb);
        EXPECT_EQ(projectile.Priority, LOADPRIORITY::HIGHEST);
        EXPECT_EQ(projectile.StayType, ASSET_STAY_TYPE::GAME_LIFE);
        EXPECT_EQ(projectile.EffectLv, EffectLV::LESS);
        EXPECT_EQ(projectile.SoundParam, record->Sound);
        EXPECT_EQ(projectile.CastEntity.Get(), caster);
        EXPECT_EQ(projectile.TargetEntity.Get(), target);
        EXPECT_EQ(projectile.CasterBindPoint + " " + projectile.CasterAttachHangerName + " " +
                      projectile.TargetBindPoint + " " + projectile.TargetAttachHangerName,
                  "HH_Hand Sword BJ_Chest ");
    }

    // Any direction but "EmitterToTarget" leaves the target for the emitter's bind point on its hanger.
    record->FlyCount = 1;
    for (const std::string direction : {"TargetToEmitter", "Bogus"}) {
        record->FlyTargetType = direction;
        const UEAttackActionEvent& back = *launch(request)->Projectiles()[0];
        EXPECT_EQ(back.CastEntity.Get(), target) << direction;
        EXPECT_EQ(back.TargetEntity.Get(), caster) << direction;
        EXPECT_EQ(back.CasterBindPoint + " " + back.CasterAttachHangerName + " " + back.TargetBindPoint + " " +
                      back.TargetAttachHangerName,
                  "BJ_Chest  HH_Hand Sword")
            << direction;
    }
    // The start side's use type is the target's then: another than "Self" starts where the target stands now.
    record->TargetUseType = "Scene";
    const UEAttackActionEvent& fromTheGround = *launch(request)->Projectiles()[0];
    EXPECT_FALSE(fromTheGround.CastEntity.IsSet());
    // The start is a fixed place taken at launch, not an entity, so the projectile would not
    // follow the target if it moved. The direction is still the unknown one left by the loop
    // above.
    EXPECT_THAT(fromTheGround.CasterPos, IsAt(1, 0, 6));
    EXPECT_EQ(fromTheGround.TargetEntity.Get(), caster);

    // Towards the scene, without a point of the request: the offset turned as the emitter faces.
    record->FlyTargetType = "EmitterToTarget";
    // Turned by 90 degrees about y, the caster faces along x, so the record's offset of 5 m ahead
    // becomes (5, 0, 0) and is added to the caster's place at x = 1. A point given in the request
    // wins over this, without the offset. With neither a point nor a caster the aim falls back to
    // the origin and an error is logged.
    caster->Rotation(Quaternion::Euler(0, 90, 0));
    const UEAttackActionEvent& aside = *launch(request)->Projectiles()[0];
    EXPECT_FALSE(aside.TargetEntity.IsSet());
    EXPECT_THAT(aside.TargetPos, IsAt(6, 0, 0));
    UEAttackActionParam pointed = request;
    pointed.TargetPos = {4, 0, 3};
    EXPECT_THAT(launch(pointed)->Projectiles()[0]->TargetPos, IsAt(4, 0, 3));
    UEAttackActionParam alone = request;
    alone.CastEntityID = 0;
    EXPECT_THAT(launch(alone)->Projectiles()[0]->TargetPos, IsAt(0, 0, 0));
    EXPECT_TRUE(log.Contains("FlyToTarget: castentity is null! targetusetype: Scene name: " + kOrb));
    log.Clear();

    // A scattered arc takes the record's scatter.
    record->FlyType = "enumCustomParabolicMove";
    record->DistanceOffset = 2;
    record->FlySpeed = 10;
    EXPECT_GT(launch(pointed)->Projectiles()[0]->GetOffsetPos().Magnitude(), 0);

    // With no projectile, or a full effect pool, it launches nothing and is done, without telling of a projectile.
    int told = 0;
    const int most = Effects()->MaxCachedCount;
    // Two ways to end up without projectiles: a count of 0, and a pool that may hold no effects.
    // Both finish the component on its first tick. A component that waited for arrivals here would
    // keep its presentation running.
    for (const bool full : {false, true}) {
        record->FlyCount = full ? 1 : 0;
        Effects()->MaxCachedCount = full ? 0 : most;
        const auto fly = New<OpenFly>();
        fly->AttackAction = attacks[0];
        fly->SetData(record);
        fly->PartFinishCallback = [&](const Ref<UEAttackActionCompImplement>&) { ++told; };
        fly->BeginAction();
        fly->Update(0.1f);
        EXPECT_TRUE(fly->Projectiles().empty()) << full;
        EXPECT_EQ(fly->TriggerType, AttackActionTriggerType::Finish) << full;
    }
    EXPECT_EQ(told, 0);
    Effects()->MaxCachedCount = most;

    // Finished, it forgets whom to tell of its projectiles.
    const Ref<OpenFly> finished = launch(request);
    finished->PartFinishCallback = [](const Ref<UEAttackActionCompImplement>&) {};
    // Finishing drops the callback for single arrivals. A callback kept beyond the end could reach
    // an owner that has moved on.
    finished->OnFinished();
    EXPECT_FALSE(finished->PartFinishCallback);
    for (const Ref<OpenFly>& fly : {volley, finished})
        fly->Release();
}

// Both flights take 0.6 s for 6 m. A throw's greatest height is gravity times the time squared
// over 8: 5 * 0.36 / 8 = 0.225 m, reached halfway at z = 3 after 30 ticks of 10 ms. The arc with a
// roll of 0 is pushed aside by the same amount, from x = 1 to 1.225.
TEST_F(PresentationTest, AFlightHandsItsGravityAndAnglesToItsMover) {
    // From where the caster stands to where the target stands, six metres along z at 10 m/s, under a gravity of 5.
    const UEAttackActionParam request = AddAttack("Numbers", File({}));
    const auto attack = New<UEAttackActionImplement>(request);
    const struct {
        std::string mode;
        float angles[4];
        Vector3 halfway;
    } cases[] = {
        // A throw 0.225 m high.
        {"enumParabolicMove", {90, 90, 90, 90}, {1, 0.225f, 3}},
        // Not rolled, an arc bulges sideways, as far as a throw would rise.
        {"enumCustomParabolicMove", {0, 90, 0, 90}, {1.225f, 0, 3}},
    };
    for (const auto& [mode, angles, halfway] : cases) {
        SCOPED_TRACE(mode);
        const auto record = New<UEAttackFlyData>();
        static_cast<FlightFields&>(*record) = {.EffectName = kOrb,
                                               .FlyType = mode,
                                               .FlySpeed = 10,
                                               .Gravity = 5,
                                               .AngleZAxisStart = angles[0],
                                               .AngleXAxisStart = angles[1],
                                               .AngleZAxisEnd = angles[2],
                                               .AngleXAxisEnd = angles[3]};
        const auto fly = New<UEAttackFlyImplement>();
        fly->AttackAction = attack;
        fly->SetData(record);
        fly->BeginAction();
        fly->Update(0);
        for (int tick = 0; tick < 30; ++tick) {
            // Each pass runs a frame for the engine and then ticks the component by hand. The
            // flight is timed by the 10 ms passed to Update, not by the length of the frame.
            RunFrames();
            fly->Update(0.01f);
        }
        ASSERT_EQ(Shown("Orb").Count(), 1);
        EXPECT_THAT(Shown("Orb")[0]->Position(), IsNear(halfway, 0.03f));
        fly->Release();
    }
}

TEST_F(PresentationTest, EachProjectileTellsOfItsEndOnceInWhateverOrderTheyEndAndPreCachingFillsThePool) {
    UEAttackActionParam request = AddAttack("Fan", File({}));
    request.Priority = LOADPRIORITY::HIGHEST;
    request.StayType = ASSET_STAY_TYPE::GAME_LIFE;
    const auto attack = New<UEAttackActionImplement>(request);
    // A dozen arcs scattered 3 m about the target, launched 10 ms apart: later ones land first.
    const auto record = New<UEAttackFlyData>();
    // Launches 10 ms apart differ by 0.11 s at most from first to last, while a scatter of 3 m
    // changes the flight time by more than that at 10 m/s. So projectiles end out of order, and
    // the component must not take the last one launched for the last one to land.
    static_cast<FlightFields&>(*record) = {.EffectName = kSpark,
                                           .FlyType = "enumCustomParabolicMove",
                                           .FlyCount = 12,
                                           .FlyDelayTime = 0.01f,
                                           .FlySpeed = 10,
                                           .DistanceOffset = 3};
    const auto fly = New<UEAttackFlyImplement>();
    fly->AttackAction = attack;
    fly->SetData(record);
    EXPECT_FALSE(fly->HasMissing());
    EXPECT_FALSE(Effects()->GetCachedItemMan(kSpark));
    fly->PreCacheAction();
    ASSERT_TRUE(Effects()->GetCachedItemMan(kSpark));
    // Filling the pool ahead of time has to load the effect with the request's own priority and
    // stay type. Loaded with other settings, the effect that waits in the pool would not be kept
    // the way the request asks.
    const Ref<UEEffect> cached = Effects()->GetCachedItemMan(kSpark)->GetItemData<UEEffect>();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->Priority(), LOADPRIORITY::HIGHEST);
    EXPECT_EQ(cached->StayType, ASSET_STAY_TYPE::GAME_LIFE);

    List<float> landed;
    float now = 0;
    // Counts one call for each projectile. Twelve are expected by the time the component is
    // finished, so an arrival on the last tick still has to be told.
    fly->PartFinishCallback = [&](const Ref<UEAttackActionCompImplement>&) { landed.Add(now); };
    fly->BeginAction();
    for (int tick = 0; tick < 300 && fly->TriggerType != AttackActionTriggerType::Finish; ++tick) {
        fly->Update(0.01f);
        now += 0.01f;
    }
    EXPECT_EQ(fly->TriggerType, AttackActionTriggerType::Finish);
    EXPECT_EQ(landed.Count(), 12);

    // A record without an effect misses one; a component without a record misses nothing.
    record->EffectName.clear();
    EXPECT_TRUE(fly->HasMissing());
    EXPECT_FALSE(New<UEAttackFlyImplement>()->HasMissing());
    fly->Release();
}

// The component goes from idle to waiting on BeginAction, to acting on the first Update, and back
// once it has finished. BeginAction answers false in both busy states, and OnTrigger runs once for
// each begin, however many updates follow. An Update outside these states answers false.
TEST_F(PresentationTest, AComponentIsBegunOnceUntilItFinishesAndReportsEachFinishOnce) {
    const auto component = New<CountedComponent>();
    int finishes = 0;
    const auto finished = [&](const Ref<UEAttackActionCompImplement>&) { ++finishes; };
    component->FinishCallback = finished;
    EXPECT_FALSE(component->Update(0.1f));
    EXPECT_TRUE(component->BeginAction());
    EXPECT_FALSE(component->BeginAction()) << "waiting";
    EXPECT_TRUE(component->Update(0.1f));
    EXPECT_FALSE(component->BeginAction()) << "acting";
    EXPECT_TRUE(component->Update(0.1f));
    EXPECT_EQ(component->triggers, 1);

    component->OnFinished();
    // The second call finds the component finished and must not report again; a double report
    // would make the presentation count one component twice.
    component->OnFinished();
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(component->Update(0.1f));
    component->FinishCallback = finished;
    EXPECT_TRUE(component->BeginAction());
    EXPECT_TRUE(component->Update(0.1f));
    EXPECT_EQ(component->triggers, 2);
    component->OnFinished();
    EXPECT_EQ(finishes, 2);

    // Only a level of no play keeps hit effects from playing.
    for (const EffectLV level : {EffectLV::NONE, EffectLV::NORMAL, EffectLV::LESS})
        EXPECT_TRUE(UEAttackActionCompImplement::CanPlayHitEffect(level)) << static_cast<int>(level);
    EXPECT_FALSE(UEAttackActionCompImplement::CanPlayHitEffect(EffectLV::NO_PLAY));
}

// The reset comes while orbs are in the air. One frame later none may be shown, so the component
// has to give back the effects of projectiles that did not arrive.
TEST_F(PresentationTest, AResetInFlightTakesItsProjectilesOutOfSight) {
    const Ref<UEAttackActionImplement> attack = Attacks()->PlayAttackAction(AddAttack("Volley", File({Flight(1, 3)})));
    ASSERT_TRUE(RunUntil([] { return !Shown("Orb").empty(); }, 200));
    attack->OnReset();
    RunFrames();
    EXPECT_TRUE(Shown("Orb").empty());
}

TEST_F(PresentationTest, ARecordsLoopingSoundStopsWhenItsComponentIsReset) {
    AddContent("Audio/Tone.ogg", MixListener::ToneFile(2));
    MixListener listener;
    // A hit of 5 s whose record's sound loops.
    const LaidBytes hit = Strike(
        {.loopsSound = true, .seconds = 5, .flashes = false, .pushRange = 0, .pushStrength = 0, .actionHash = 77});
    // The sound is waited for before anything is removed, as the file has to load first. Silence
    // right at the start would otherwise pass for a sound that was stopped.
    const int handle = Attacks()->AddAttackAction(AddAttack("Humming", File({hit})));
    ASSERT_TRUE(RunUntil([&] { return listener.Hear().Total() > 0.05f; }, 100));
    // It fades out over two seconds.
    Attacks()->RemoveAttackAction(handle);
    EXPECT_TRUE(RunUntil([&] { return listener.Hear().Total() == 0; }, 200));
}

TEST_F(PresentationTest, AProjectilesLoopingSoundStopsWhenItLands) {
    AddContent("Audio/Tone.ogg", MixListener::ToneFile(2));
    MixListener listener;
    // Two orbs 5 s apart, each with the record's looping tone: the first lands after 0.6 s, and fades out over 2 s.
    const LaidBytes flight = Flight(1, 2, u"enumLinearMove", 15, {}, 5, u"Assets&Resources&Audio&Tone.ogg");
    const int handle = Attacks()->AddAttackAction(AddAttack("Humming", File({flight})));
    ASSERT_TRUE(RunUntil([&] { return listener.Hear().Total() > 0.05f; }, 100));
    ASSERT_TRUE(RunUntil([&] { return listener.Hear().Total() == 0; }, 500));
    EXPECT_TRUE(Attacks()->GetAttackAction(handle)) << "silent only once the presentation had ended";
    EXPECT_TRUE(Shown("Orb").empty()) << "the second orb is not yet away";
}

TEST_F(PresentationTest, TheManagerPreloadsANameOnlyWhileItHasNoIdlePresentation) {
    const UEAttackActionParam request = AddAttack("Ready", File({Hit(15, u"Self", 0.1f)}));
    // The second call finds one already prepared and adds none. Taking it out leaves no idle one,
    // so the next request for the name gets a new presentation, which has no asset yet.
    Attacks()->PreLoad(request);
    Attacks()->PreLoad(request);
    const Ref<UEAttackActionImplement> preloaded = Attacks()->GetPreLoadAttackAction(request);
    ASSERT_TRUE(RunUntil([&] { return preloaded->ActionData != nullptr; }, 100));
    const Ref<UEAttackActionImplement> fresh = Attacks()->GetPreLoadAttackAction(request);
    EXPECT_FALSE(fresh->ActionData) << "made anew";
    // With none idle any more, it is preloaded again.
    Attacks()->PreLoad(request);
    const Ref<UEAttackActionImplement> again = Attacks()->GetPreLoadAttackAction(request);
    EXPECT_TRUE(again != fresh && again != preloaded);
    EXPECT_TRUE(RunUntil([&] { return again->ActionData != nullptr; }, 100));
    // Presentations taken out this way belong to the caller, who has to release them.
    for (const Ref<UEAttackActionImplement>& attack : {preloaded, fresh, again})
        attack->Release();
}

TEST_F(PresentationTest, QueuedRequestsTakeTheIdleOneInOrderAndTheManagerReleasesWhatItLetsGo) {
    AddAttack("Quick", File({Hit(15, u"Self", 0.1f)}));
    // Each request is made anew, as a caller makes it.
    const auto fresh = [&] { return AttackRequest("Quick"); };
    const Ref<UEAttackActionImplement> idle = Attacks()->PlayAttackAction(fresh());
    // Waiting for the first play to end puts its presentation among the idle ones, with its asset
    // loaded. Just one is idle when the two requests are queued.
    ASSERT_TRUE(RunToEnd(idle->Param().GetHashCode()));
    const UEAttackActionParam one = fresh();
    const UEAttackActionParam two = fresh();
    Attacks()->AddAttackAction(one);
    Attacks()->AddAttackAction(two);
    RunFrames();
    // Queued requests are served in the order they were added, so the first gets the idle
    // presentation and the second has to have one made.
    EXPECT_EQ(Attacks()->GetAttackAction(one.GetHashCode()), idle);
    const Ref<UEAttackActionImplement> other = Attacks()->GetAttackAction(two.GetHashCode());
    ASSERT_TRUE(other && other != idle);

    // Stopped between two ticks, a presentation is set aside when the map is left.
    idle->OnReset();
    Attacks()->OnLeaveScene();
    EXPECT_FALSE(Attacks()->GetAttackAction(one.GetHashCode()));
    ASSERT_TRUE(Attacks()->GetAttackAction(two.GetHashCode()));
    // Destroyed, the manager releases what is idle and what runs.
    Attacks()->Destroy();
    EXPECT_FALSE(idle->ActionData);
    EXPECT_FALSE(other->ActionData);
}

TEST_F(PresentationTest, APreparedPresentationBeginsWhenAskedAndAFinishedOneDoesNot) {
    const auto attack = New<UEAttackActionImplement>(AddAttack("Ready", File({Flight(1, 1)})));
    attack->PreLoadData();
    ASSERT_TRUE(RunUntil([&] { return attack->ActionData != nullptr; }));
    // Loading ahead stops short of playing: the presentation has its asset and says that it can
    // play, but its state becomes PLAYING only with BeginAction. After a reset it is stopped, and
    // another BeginAction does not wake it.
    ASSERT_TRUE(attack->CanPlayCachedAction());
    attack->BeginAction();
    EXPECT_EQ(attack->PlayState, ATTACK_ACTION_PLAY_STATE::PLAYING);
    attack->OnReset();
    attack->BeginAction();
    EXPECT_TRUE(attack->IsStop());
    attack->Release();
}

TEST_F(PresentationTest, APresentationRemembersItsEndsUntilItsResetAndCountsTheTimeItIsTicked) {
    const auto attack = New<UEAttackActionImplement>(AddAttack("Timed", File({IronChain()})));
    // The first question fixes the answer. The entity found is kept although the request is
    // replaced below by one that targets the caster, and only the reset makes it look the entity
    // up again. A pooled presentation that skipped the reset would strike its previous target.
    EXPECT_EQ(attack->GetTargetEntity(), target);
    UEAttackActionParam turned = AttackRequest("Timed");
    turned.TargetEntityID = caster->GUID();
    attack->Param(turned);
    EXPECT_EQ(attack->GetTargetEntity(), target) << "until its reset";
    attack->Play();
    ASSERT_TRUE(RunUntil([&] { return attack->ActionData != nullptr; }));
    // The record's link back to its component is for editing and stays empty here. The test on
    // edited chains further down sets it by hand.
    EXPECT_FALSE(attack->ActionData->LstData[0]->Implement) << "outside the editor";
    attack->Update(0.25f);
    attack->Update(0.5f);
    EXPECT_FLOAT_EQ(attack->LocalTime(), 0.75f);
    attack->OnReset();
    EXPECT_EQ(attack->LocalTime(), 0);
    EXPECT_EQ(attack->GetTargetEntity(), caster);
    attack->Release();

    // Bytes that cannot be read leave it finished, without an asset, whether the resources or the presentation read
    // them: a file without the attack file's extension arrives unread.
    for (const std::string& file : {"Unreadable.att.bytes", "Raw.bytes"}) {
        SCOPED_TRACE(file);
        // The asset is written with version 16, one more than the reader accepts. The presentation
        // then has to stop by itself, as a play that waited for an asset which cannot come would
        // stay with the manager.
        const Bytes bytes = File({Flight(1, 1)}, 16).Contents();
        AddContent("AttackAction/" + file, std::string(bytes.begin(), bytes.end()));
        const auto unreadable =
            New<UEAttackActionImplement>(UEAttackActionParam("Assets&Resources&AttackAction&" + file));
        unreadable->Play();
        EXPECT_TRUE(RunUntil([&] { return unreadable->IsStop(); }, 200));
        EXPECT_FALSE(unreadable->ActionData);
    }
}

// One component without an effect is enough for the whole presentation to report something
// missing. The lightning record names none and has index 1, so removing that index leaves the
// flight, which is complete. The removed component is released and no longer holds its record.
TEST_F(PresentationTest, APresentationMissesWhatAnyComponentMissesAndReleasesWhatItRemoves) {
    const auto edited = New<UEAttackActionImplement>(AttackRequest("Edited"));
    ASSERT_TRUE(edited->LoadData(File({Flight(1, 1), Lightning(15)}).Contents()));
    ASSERT_TRUE(edited->SetData(edited->ActionData));
    EXPECT_TRUE(edited->HasMissing()) << "the chain names no effect";
    const Ref<UEAttackLightningChainImplement> chain = edited->GetAction<UEAttackLightningChainImplement>();
    ASSERT_TRUE(chain && chain->HasMissing());
    ASSERT_TRUE(edited->RemoveAttackActionComponent(1));
    EXPECT_FALSE(edited->HasMissing());
    EXPECT_FALSE(chain->HasMissing()) << "released, it has no record";
    edited->Release();
}

// The first component added creates the asset, so saving fails before and the data is there after.
// Indexes shift down on removal: with the hit at 0 gone, the iron chain is at 0, and index 1 has
// become invalid.
TEST_F(PresentationTest, AnEditedPresentationRemovesOnlyComponentsItHas) {
    const auto attack =
        New<UEAttackActionImplement>(UEAttackActionParam("Assets&Resources&AttackAction&Draft.att.bytes"));
    EXPECT_FALSE(attack->SaveData("Draft.att.bytes")) << "nothing to save yet";
    EXPECT_TRUE(attack->AddAttackActionComponent(UEAttackActionType::HitEffect));
    EXPECT_TRUE(attack->AddAttackActionComponent(UEAttackActionType::IronChainEffect));
    ASSERT_EQ(attack->ActionData->GetComponentCount(), 2);
    EXPECT_FALSE(attack->RemoveAttackActionComponent(2));
    EXPECT_FALSE(attack->RemoveAttackActionComponent(-1));
    EXPECT_TRUE(attack->RemoveAttackActionComponent(0));
    EXPECT_EQ(attack->ActionData->GetComponentCount(), 1);
    EXPECT_FALSE(attack->RemoveAttackActionComponent(1));
    EXPECT_TRUE(attack->GetAction<UEAttackIronChainImplement>());
    attack->Release();
}

// The orbs are under way when the target steps 1 m aside, and the spark has to appear on the chest
// at its new place. Waiting until the play has ended sets the presentation aside, which is what
// lets the second play get the same one.
TEST_F(PresentationTest, ProjectilesHitAMovingTargetAndThePresentationIsReused) {
    const UEAttackActionParam request = AddAttack("Volley", File({Flight(1, 3), Hit()}));
    Attacks()->PreLoad(request);
    const auto attack = Attacks()->PlayAttackAction(request);
    ASSERT_TRUE(RunUntil([] { return Shown("Orb").Count() == 3; }, 200));
    EXPECT_TRUE(Shown("Spark").empty());
    target->Position({2, 0, 6});
    ASSERT_TRUE(RunUntil([] { return !Shown("Spark").empty(); }, 200));
    EXPECT_THAT(Shown("Spark")[0]->Position(), IsAt(2, 1.25f, 6));
    ASSERT_TRUE(RunToEnd(request.GetHashCode()));
    EXPECT_TRUE(Shown("Orb").empty() && Shown("Spark").empty());

    ScriptFixture lua;
    // The two actors change roles for the second play, so the reused presentation has to take its
    // ends from the new request. Called by script, it starts from the bare file name.
    lua.Set("caster", target);
    lua.Set("target", caster);
    const int handle = lua.Eval<int>("RUDavado.RUDavadoUtil.PlayAttackActionByName(caster, 'Volley.att.bytes', "
                                     "Host.Vector3(0, 0, 0), target.GUID, 0, '', true, 1000)");
    RunFrames(2);
    EXPECT_EQ(Attacks()->GetAttackAction(handle), attack);
    // Two frames in, only the first orb has left, as the next waits 0.1 s or five frames. An orb
    // left over from the first play would raise this count.
    EXPECT_EQ(Shown("Orb").Count(), 1);
    RUDavadoUtil::RemoveAttackAction(handle);
    EXPECT_TRUE(Shown("Orb").empty());
}

// Compares where each spark appears with where an orb vanished. The record scatters its aims by up
// to 7 m, so a hit placed at the target and not at the projectile's own aim would be metres off.
TEST_F(PresentationTest, AHitInTheSceneLandsWhereItsProjectileAimed) {
    // Arcs aimed up to 7 m beside the target, each with a spark in the scene where it comes down.
    const UEAttackActionParam request =
        AddAttack("Scatter", File({Flight(1, 3, u"enumCustomParabolicMove"), Hit(15, u"Scene", 3)}));
    Random::Seed(3);
    Attacks()->PlayAttackAction(request);
    // A spark may serve twice, as each lasts longer than the time between two arrivals. An orb's last place is where
    // its flight ended.
    List<Vector3> landed;
    List<Vector3> lastOrbs;
    List<Vector3> flightEnds;
    ASSERT_TRUE(RunUntil(
        [&] {
            List<Vector3> orbs;
            // Orbs are not tracked by identity but by place. In a frame an orb flies about 0.2 m,
            // so a place from the last frame with no orb within 0.5 m now is taken as the end of a
            // flight. The list of last places is replaced only after that comparison.
            for (const Handle<Transform>& orb : Shown("Orb"))
                orbs.Add(orb->Position());
            for (const Vector3& last : lastOrbs) {
                if (std::ranges::none_of(orbs, [&](const Vector3& now) { return (now - last).Magnitude() < 0.5f; }))
                    flightEnds.Add(last);
            }
            lastOrbs = orbs;
            for (const Handle<Transform>& spark : Shown("Spark")) {
                if (!landed.Contains(spark->Position()))
                    landed.Add(spark->Position());
            }
            return landed.Count() == 3;
        },
        300));
    ASSERT_EQ(flightEnds.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(landed[i].y, 0);
        EXPECT_LE(std::abs(landed[i].x - 1), 7);
        EXPECT_LE(std::abs(landed[i].z - 6), 7);
        EXPECT_LT(Vector2(landed[i].x - flightEnds[i].x, landed[i].z - flightEnds[i].z).Magnitude(), 0.5f) << i;
    }
    EXPECT_NE(landed[0], landed[1]);
    EXPECT_NE(landed[1], landed[2]);
    EXPECT_TRUE(RunToEnd(request.GetHashCode()));
}

TEST_F(PresentationTest, AHitWaitsForItsDelayLastsItsTimeAndPassesItsSettingsOn) {
    // A spark on the chest some time after each start, restarting "hurt", for 0.3 s, left where it struck.
    const auto slow = [](float delay) {
        LaidBytes hit = Head(2).Text(u"Assets&Resources&Effect&Spark.template").Text(u"BJ_Chest").Text(u"Self");
        hit.F32(delay, 0.3f).Text(u"hurt").Byte(0).F32(0.2, 0, 0).Byte(0, 0, 1).Text(u"FIRE");
        return File({hit.I32(static_cast<int32_t>(RUDavadoUtil::GetStringHashCode("hurt")))});
    };
    UEAttackActionParam request = AddAttack("Slow", slow(0.09f));
    request.EffectLv = EffectLV::LESS;
    ScriptFixture lua;
    ASSERT_TRUE(lua.Run(R"(props = 0
        Hooks.After("RUDavado.UEActorEntity.PlayAction", function(self, action)
            restart, struck = action.restart, action.playhitattack
        end)
        Hooks.After("RUDavado.UEScene.OnSkillAffectedEvent", function() props = props + 1 end))"));
    // The first play is there to bring the file in. Loading takes an unknown number of frames,
    // which would blur the frame counts taken from the second play.
    ASSERT_TRUE(RunToEnd(Attacks()->AddAttackAction(request)));

    // Its file is in by now, so the second play starts at once.
    Attacks()->PlayAttackAction(request);
    int sparkFrame = 0;
    int frames = 0;
    while (Attacks()->GetAttackAction(request.GetHashCode()) && frames < 100) {
        RunFrames();
        ++frames;
        if (!sparkFrame && !Shown("Spark").empty()) {
            sparkFrame = frames;
            EXPECT_TRUE(Shown("Detail").empty()) << "at the request's level";
            // A spark that does not follow its bind point hangs under the pool's current holder.
            // Parented to the target, it would move along with it.
            EXPECT_EQ(Shown("Spark")[0]->Parent(), UEEffectPool::CurrentHolder());
        }
    }
    // The delay of 0.09 s is first passed after five frames of 0.02 s, at 0.1 s. The duration of
    // 0.3 s makes 15 frames, counted from the start and not from the strike.
    EXPECT_EQ(sparkFrame, 5);
    EXPECT_NEAR(frames, 15, 1);
    EXPECT_TRUE(lua.Eval<bool>("restart == true and struck == true"));
    EXPECT_EQ(lua.Eval<int>("props"), 0) << "it reaches no props";

    // Hidden hit effects leave out the whole hit.
    ASSERT_TRUE(lua.Run("restart = nil"));
    request.hidehiteffect = true;
    EXPECT_TRUE(RunToEnd(Attacks()->AddAttackAction(request)));
    EXPECT_TRUE(lua.Eval<bool>("restart == nil"));

    // A delay beyond the time never strikes, also not in the next play.
    const UEAttackActionParam never = AddAttack("Never", slow(0.4f));
    // The component ends at 0.3 s with its strike still due at 0.4 s. The second round shows that
    // the pending strike is dropped with the first and does not go off in the reused presentation.
    for (int play = 0; play < 2; ++play) {
        Attacks()->AddAttackAction(never);
        RunFrames();
        ASSERT_TRUE(
            RunUntil([&] { return !Shown("Spark").empty() || !Attacks()->GetAttackAction(never.GetHashCode()); }, 200));
        EXPECT_TRUE(Shown("Spark").empty()) << play;
    }
}

// Three settings, one strike each. Hiding the role's effects removes the spark and the flash but
// keeps action, sound and push. A level of NO_PLAY removes everything except the hit action, which
// belongs to the game's logic and not to the show.
TEST_F(PresentationTest, AHiddenRoleOrALevelOfNoPlayStillPlaysTheHitAction) {
    AddContent("Audio/Tone.ogg", MixListener::ToneFile(2));
    ScriptFixture lua;
    NoteStrikes(lua);
    const std::string hurt = "hurt" + std::to_string(target->GUID()) + " ";
    struct Case {
        bool hideRole;
        EffectLV level;
    };
    // Without a fly component the hit strikes as the presentation starts.
    for (const Case& tried : {Case{false, EffectLV::NORMAL}, {true, EffectLV::NORMAL}, {false, EffectLV::NO_PLAY}}) {
        SCOPED_TRACE(static_cast<int>(tried.level) * 10 + tried.hideRole);
        UEAttackActionParam request = AddAttack("Quiet", File({Strike()}));
        request.HideRoleEffect = tried.hideRole;
        request.EffectLv = tried.level;
        const int handle = Attacks()->AddAttackAction(request);
        bool sparked = false;
        RunFrames();
        ASSERT_TRUE(RunUntil(
            [&] {
                // The spark comes and goes while the presentation runs, so its appearance is
                // gathered on each pass. Looking once after the end would find nothing in any of
                // the cases.
                sparked |= !Shown("Spark").empty();
                return !Attacks()->GetAttackAction(handle);
            },
            200));
        const std::string notes = TakeNotes(lua);
        if (tried.level == EffectLV::NO_PLAY) {
            EXPECT_EQ(notes, hurt) << "nothing but the hit action";
        } else {
            EXPECT_EQ(notes.starts_with(hurt + "Assets&Resources&Audio&Tone.ogg(1.0,0.00,6.0) props "), true) << notes;
            EXPECT_EQ(notes.find("flash") == std::string::npos, tried.hideRole) << notes;
        }
        EXPECT_EQ(sparked, !tried.hideRole && tried.level != EffectLV::NO_PLAY);
    }
}

// Drives the hit by hand in steps of 0.25 s. The delay has to be exceeded: at 0.5 s nothing
// happens, at 0.75 s the first strike lands. Both strikes are due then, but an update releases
// one, so the second comes a step later, at 1 s.
TEST_F(PresentationTest, AStrikeTriggersOnlyOnceItsDelayIsPassedOneAFrameAndTheHitLastsFromTheFirstStrike) {
    ScriptFixture lua;
    NoteStrikes(lua);
    const std::string hurt = "hurt" + std::to_string(target->GUID()) + " ";
    const UEAttackActionParam request = AddAttack("Timed", File({}));
    // A hit of a second whose strikes wait `delay` seconds, driven by frames of a quarter of a second.
    const auto timed = [&](float delay) {
        // The record is read from bytes and its delay is then changed in memory, before SetData
        // builds the components from it.
        const auto data = New<UEAttackActionData>();
        EXPECT_TRUE(data->Load(File({Hit()}).Open(), 15));
        data->GetComponent<UEAttackHitData>()[0]->FlyDelayTime = delay;
        const auto attack = New<UEAttackActionImplement>(request);
        attack->SetData(data);
        return attack;
    };
    int finishes = 0;

    // Two strikes at once, and a third half a second later.
    const Ref<UEAttackActionImplement> attack = timed(0.5f);
    const Ref<UEAttackHitImplement> hit = attack->GetAction<UEAttackHitImplement>();
    hit->FinishCallback = [&](const Ref<UEAttackActionCompImplement>&) { ++finishes; };
    EXPECT_TRUE(hit->BeginAction());
    EXPECT_TRUE(hit->BeginAction());
    const std::string expected[] = {"", "", hurt, hurt};
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 2)
            EXPECT_TRUE(hit->BeginAction());
        EXPECT_EQ(TakeNotes(lua), "");
        EXPECT_TRUE(hit->Update(0.25f));
        // The first strike is at 0.75 s, as at 0.5 s its delay has not passed yet; the second follows a frame later.
        EXPECT_EQ(TakeNotes(lua), expected[frame]);
        // Time runs from the first BeginAction: four updates of 0.25 s make the record's one
        // second. The third strike, begun half a second in, would be due after 1.0 s and is lost
        // when the component finishes.
        EXPECT_EQ(finishes, frame == 3) << "a second from the first strike, also with a later one";
    }
    EXPECT_FALSE(hit->Update(0.25f));
    EXPECT_EQ(TakeNotes(lua), "") << "the third strike was dropped";

    // A negative delay waits for the next frame.
    const Ref<UEAttackActionImplement> hasty = timed(-1);
    const Ref<UEAttackHitImplement> quick = hasty->GetAction<UEAttackHitImplement>();
    EXPECT_TRUE(quick->BeginAction());
    EXPECT_EQ(TakeNotes(lua), "");
    EXPECT_TRUE(quick->Update(0.25f));
    EXPECT_EQ(TakeNotes(lua), hurt);
    quick->OnReset();
}

// Notes what a strike passes on to the action, the effect pool, the sound manager and the flash,
// and compares it as one line, so the order counts as well: action, effect, sound, flash, then
// props. Values that differ from the defaults, such as a distance of 20 and a limit of 0.7 s, show
// that they come from the request.
TEST_F(PresentationTest, AStrikeHandsTheRequestsSettingsToItsHitActionEffectSoundsAndFlash) {
    AddContent("Audio/Hum.ogg", MixListener::ToneFile(2));
    const Ref<UEAudioMan> audio = RUDavadoRoot::SoundMan();
    audio->ForSequncer = true;
    audio->MinDistance = 3;
    audio->MaxDistance = 7;
    ScriptFixture lua;
    ASSERT_TRUE(lua.Run(R"lua(seen = ""
        local function note(text) seen = seen .. text .. " " end
        Hooks.After("RUDavado.UEActorEntity.PlayAction", function(self, a)
            note(string.format("%s>%d shake:%s restart:%s lv:%d hide:%s far:%.0f limit:%.1f", a.actName,
                a.targetentityid, tostring(a.shakecamera), tostring(a.restart), a.effectlv, tostring(a.hideroleeffect),
                a.soundplaydistance, a.hitlimittime))
        end)
        Hooks.After("RUDavado.UEEffectPool.LoadEffect", function(self, p)
            note(string.format("effect:%d:%d:%d", p.Lv, p.StayType, p.Priority))
        end)
        Hooks.After("RUDavado::UEAudioMan::PlaySound(RUDavado::UEAudioParam)", function(self, s)
            note(string.format("sound%d:%.0f:%.2f:%.0f-%.0f", s.SoundType, s.Level3D, s.Volume, s.MinDistance,
                s.MaxDistance))
        end)
        Hooks.After("RUDavado.UEActorEntity.Highlight", function(self, time, element)
            note(string.format("flash:%.1f:%d", time, element))
        end)
        Hooks.After("RUDavado.UEScene.OnSkillAffectedEvent", function() note("props") end))lua"));
    // The caster's kind of entity plays effects at the reduced level, which the attack takes on.
    caster->EntityType = 3;
    Effects()->SetEffectAndSoundLv(3, EffectLV::LESS);
    UEAttackActionParam request = AddAttack("Settings", File({}));
    request.SoundPlayDistance = 20;
    request.hitlimittime = 0.7f;
    request.StayType = ASSET_STAY_TYPE::GAME_LIFE;
    request.Priority = LOADPRIORITY::HIGHEST;
    request.AudioPathName = "Assets&Resources&Audio&Hum.ogg";
    // An icy flash of half a second, a spark left where it struck, and a sound the content lacks.
    const auto play = [&](const UEAttackActionParam& asked, bool restart, float range = 0) {
        const auto data = New<UEAttackActionData>();
        EXPECT_TRUE(data->Load(File({Hit()}).Open(), 15));
        const Ref<UEAttackHitData> record = data->GetComponent<UEAttackHitData>()[0];
        record->IsResetAction = restart;
        record->ActionRange = range;
        record->IsFollowBindPoint = false;
        record->IsHitShader = true;
        record->HitShaderTime = 0.5f;
        record->HitElementType("ICE");
        record->Sound->SoundPath = "Assets&Resources&Audio&Missing.ogg";
        const auto attack = New<UEAttackActionImplement>(asked);
        attack->SetData(data);
        return attack;
    };
    const std::string action = fmt::format("hurt>{} shake:false restart:", target->GUID());
    const std::string effect =
        fmt::format("effect:{}:{}:{}", static_cast<int>(EffectLV::LESS), static_cast<int>(ASSET_STAY_TYPE::GAME_LIFE),
                    static_cast<int>(LOADPRIORITY::HIGHEST));
    const std::string sound = fmt::format("sound{}:1:0.25:3-7", UE_SOUND_TYPE::SOUND_ACTION);
    const std::string flash = fmt::format("flash:0.5:{}", static_cast<int>(HIT_ELEMENT_TYPE::ICE));

    const Ref<UEAttackActionImplement> attack = play(request, false);
    const Ref<UEAttackHitImplement> hit = attack->GetAction<UEAttackHitImplement>();
    // Its effect is cached with the request's load settings.
    hit->PreCacheAction();
    EXPECT_TRUE(Effects()->IsEffectCached(kSpark));
    // The effect cached ahead is loaded at the level the request asks for, NORMAL, while the
    // strike below uses LESS. The level of the caster's kind of entity is thus taken on when the
    // hit plays, not when it is cached.
    EXPECT_EQ(TakeNotes(lua),
              fmt::format("effect:{}:{}:{} ", static_cast<int>(EffectLV::NORMAL),
                          static_cast<int>(ASSET_STAY_TYPE::GAME_LIFE), static_cast<int>(LOADPRIORITY::HIGHEST)));
    EXPECT_TRUE(hit->BeginAction());
    EXPECT_EQ(TakeNotes(lua),
              action + "false lv:1 hide:false far:20 limit:0.7 " + effect + " " + sound + " " + flash + " ");
    // The request's sound plays although the record's own sound is absent, and the failure is
    // logged once with the names of the sound and of the attack. A missing sound must not keep the
    // flash after it from showing.
    EXPECT_EQ(log.Count("hit comp play sound error: Assets&Resources&Audio&Missing.ogg att: " + request.AttName), 1)
        << log.Errors();
    // Left in the world, it looks from the chest towards the caster.
    RunFrames(2);
    ASSERT_EQ(Shown("Spark").Count(), 1);
    const Handle<Transform> spark = Shown("Spark")[0];
    // The spark faces from its own place at the chest to the caster's position on the ground, so
    // it looks slightly downwards.
    EXPECT_LT((spark->Forward() - (caster->Position() - spark->Position()).Normalized()).Magnitude(), 1e-3f);
    hit->OnReset();

    // Hiding the role's effects leaves out the effect and the flash, and the hit action knows. Any range but 0
    // stirs the props.
    request.HideRoleEffect = true;
    // A range of -1 still reaches the props, since only 0 turns the push off. Compared with the
    // first strike, the effect and the flash are missing from the line, and the action is told
    // that the role's effects are hidden.
    const Ref<UEAttackActionImplement> hidden = play(request, true, -1);
    EXPECT_TRUE(hidden->GetAction<UEAttackHitImplement>()->BeginAction());
    EXPECT_EQ(TakeNotes(lua), action + "true lv:1 hide:true far:20 limit:0.7 " + sound + " props ");
    hidden->GetAction<UEAttackHitImplement>()->OnReset();
}

TEST_F(PresentationTest, AHitCentredOnTheAttackerStirsThePropsAroundTheAttacker) {
    // A gate that opens when a hit of some strength lands within 1.5 m, where the attacker stands.
    Handle<Transform> bar;
    ASSERT_NO_FATAL_FAILURE(EnterGateMap("[1, 0, 0]", bar));

    // Its target stands 6 m away.
    const auto data = New<UEAttackActionData>();
    ASSERT_TRUE(data->Load(File({Hit()}).Open(), 15));
    const Ref<UEAttackHitData> record = data->GetComponent<UEAttackHitData>()[0];
    record->ActionRange = 1.5f;
    record->ActionStrength = 8;
    // The centre of the push moves from the target to the caster. The gate stands at the caster's
    // place and opens for hits within 1.5 m, so a push centred on the target 6 m away would leave
    // the bar down.
    record->MineAttacker = true;
    const auto attack = New<UEAttackActionImplement>(AddAttack("Near", File({})));
    attack->SetData(data);
    const Ref<UEAttackHitImplement> hit = attack->GetAction<UEAttackHitImplement>();
    EXPECT_TRUE(hit->BeginAction());
    // The bar needs 0.2 s to rise, and after 0.3 s it has to stand at its full 3 m.
    RunSeconds(0.3);
    EXPECT_NEAR(bar->LocalPosition().y, 3, 0.01f);
    hit->OnReset();
}

TEST_F(PresentationTest, AHitInTheSceneLandsOnTheRequestsPointAndOneOnATargetStillLoadingFinishesAtOnce) {
    AddContent("Audio/Tone.ogg", MixListener::ToneFile(2));
    ScriptFixture lua;
    NoteStrikes(lua);
    UEAttackActionParam request = AddAttack("Where", File({}));
    request.UsingBeginTargetPos = true;
    request.BeginTargetPos = {3, 0, 2};
    request.AudioPathName = "Assets&Resources&Audio&Tone.ogg";
    const auto play = [&](const UEAttackActionParam& asked, std::u16string_view use) {
        const auto data = New<UEAttackActionData>();
        EXPECT_TRUE(data->Load(File({Hit(15, use)}).Open(), 15));
        const auto attack = New<UEAttackActionImplement>(asked);
        attack->SetData(data);
        return attack;
    };
    const Ref<UEAttackActionImplement> scene = play(request, u"Scene");
    const Ref<UEAttackHitImplement> hit = scene->GetAction<UEAttackHitImplement>();
    // The component's offset is added to the request's point: (3, 0, 2) and (0, 0, 1) give (3, 0,
    // 3). The place of the target plays no part in it, apart from the sound, which is heard at the
    // target.
    hit->Offset = {0, 0, 1};
    EXPECT_TRUE(hit->BeginAction());
    RunFrames(2);
    ASSERT_EQ(Shown("Spark").Count(), 1);
    EXPECT_THAT(Shown("Spark")[0]->Position(), IsAt(3, 0, 3));
    hit->OnReset();
    EXPECT_TRUE(Shown("Spark").empty());
    EXPECT_EQ(TakeNotes(lua), "Assets&Resources&Audio&Tone.ogg(1.0,0.00,6.0) ")
        << "a hit in the scene plays no hit action, and its sound is heard at the target";

    // A hit on the target whose record names no action plays none.
    const Ref<UEAttackActionImplement> still = play(request, u"Self");
    // Only the name is cleared while the stored hash stays, so it is the empty name that keeps the
    // action from being played.
    still->ActionData->GetComponent<UEAttackHitData>()[0]->ActionName.clear();
    ASSERT_TRUE(lua.Run(R"(acted = 0
        Hooks.After("RUDavado.UEActorEntity.PlayAction", function() acted = acted + 1 end))"));
    EXPECT_TRUE(still->GetAction<UEAttackHitImplement>()->BeginAction());
    EXPECT_EQ(lua.Eval<int>("acted"), 0);
    TakeNotes(lua);
    still->GetAction<UEAttackHitImplement>()->OnReset();

    // A target whose model is not in yet takes no hit action and no effect.
    const Ref<UEActorEntity> loading = Pool()->LoadActorEntity(Request(AddModel("Late", Hero::File())));
    // The test depends on the actor still loading here, so no frame may run between asking for it
    // and the strike. BeginAction then reports the finish itself, with no update, and even the
    // request's sound stays silent.
    ASSERT_NE(loading->ResStatus(), ResStatus::OK);
    request.TargetEntityID = loading->GUID();
    const Ref<UEAttackActionImplement> early = play(request, u"Self");
    const Ref<UEAttackHitImplement> missed = early->GetAction<UEAttackHitImplement>();
    int finishes = 0;
    missed->FinishCallback = [&](const Ref<UEAttackActionCompImplement>&) { ++finishes; };
    EXPECT_TRUE(missed->BeginAction());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(TakeNotes(lua), "");
}

TEST_F(PresentationTest, AnAttackFileThatCannotBeReadIsNamedInTheLog) {
    const Bytes whole = File({Flight(1, 1), Hit()}).Contents();
    LaidBytes cut;
    // Copies all but the last three bytes, so the reader runs out inside the last field of the
    // second record.
    std::for_each(whole.begin(), whole.end() - 3, [&](uint8_t byte) { cut.Byte(byte); });
    const std::pair<LaidBytes, std::string> cases[] = {
        {File({Flight(1, 1)}, 16), "its version 16 is newer than 15"},
        {File({Flight(1, 1), LaidBytes().I32(9)}), "component 2 is of the kind 9, which there is not"},
        {cut, "beyond the end"},
    };
    int number = 0;
    // Each broken file is played through the manager and has to end like any other play. The log
    // names the file once and gives the reason. Components are counted from 1 in that message, so
    // the kind 9 in second place is called component 2.
    for (const auto& [file, reason] : cases) {
        const std::string name = "Broken" + std::to_string(++number);
        SCOPED_TRACE(name);
        EXPECT_TRUE(RunToEnd(Attacks()->AddAttackAction(AddAttack(name, file))));
        const std::string line =
            "the attack file Assets&Resources&AttackAction&" + name + ".att.bytes cannot be read: ";
        EXPECT_EQ(log.Count(line), 1) << log.Errors();
        EXPECT_THAT(log.Errors(), testing::ContainsRegex(line + ".*" + reason));
    }
}

// Goes through files that give a presentation nothing to wait for or nothing it can start: no
// records, counts of 0 and -1, modes without a mover, a fly-back without a flight. The last one
// claims a record of kind 2 and then stops. Each is played with hit effects shown and hidden, and
// the manager has to be rid of it in both cases.
TEST_F(PresentationTest, AlwaysFinishes) {
    const List<LaidBytes> files = {File({}),
                                   File({Flight(1, 0), Hit()}),
                                   File({Flight(1, -1), Hit()}),
                                   File({Flight(1, 1, u"nonsense"), Hit()}),
                                   File({Flight(1, 1, u"enumLink"), Hit()}),
                                   File({Flight(3, 1)}),
                                   File({Flight(1, 9), Hit(), Flight(3, 1)}),
                                   LaidBytes().I32(15, 1, 2)};
    for (int i = 0; i < files.Count(); ++i) {
        UEAttackActionParam request = AddAttack("Odd" + std::to_string(i), files[i]);
        for (const bool hidden : {false, true}) {
            request.hidehiteffect = hidden;
            EXPECT_TRUE(RunToEnd(Attacks()->AddAttackAction(request))) << i;
        }
    }
    EXPECT_TRUE(
        RunToEnd(Attacks()->AddAttackAction(UEAttackActionParam("Assets&Resources&AttackAction&No.att.bytes"))));

    const UEAttackActionParam request = AddAttack("Plain", File({Flight(1, 2), Hit()}));
    Attacks()->AddAttackAction(request);
    ASSERT_TRUE(RunUntil([] { return !Shown("Orb").empty(); }, 200));
    // The target goes back to the pool while an orb is flying at it, so the flight loses its end
    // half way. The presentation still has to finish.
    Pool()->CacheEntity(target);
    EXPECT_TRUE(RunToEnd(request.GetHashCode()));
    // With room for no effects, nothing can be shown, and the presentation has to end without
    // waiting for projectiles.
    Effects()->MaxCachedCount = 0;
    EXPECT_TRUE(RunToEnd(Attacks()->AddAttackAction(request)));
    EXPECT_TRUE(Shown("Orb").empty());
}

// A fly-back starts when a projectile of the flight arrives, with the hit target as its emitter.
// The table varies where it starts and ends, and the direction is read from its orb's movement
// over five frames, 0.1 s or about 1 m at 10 m/s, against limits of 0.1 m.
TEST_F(PresentationTest, AFlyBackLeavesFromTheEmitterEitherWayAndFliesToTheRequestsPointEvenWithAFullPool) {
    const struct {
        Ends ends;
        Vector3 asked;
        bool fullPool;
        // Of its orb from its first shown frame to five frames later.
        bool risesFromTheGround;
        int towardsZ;
        int towardsX;
    } cases[] = {
        // From the caster's chest to the target's hand.
        {{.direction = u"TargetToEmitter"}, {}, false, false, 1, 0},
        // From where the caster stands, on the ground.
        {{.emitterUse = u"Ground"}, {}, false, true, 1, 0},
        // To the point of the request.
        {{.targetUse = u"Scene"}, {4, 0, 3}, false, false, 1, 1},
        {{}, {}, true, false, 1, 0},
    };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const auto& tried = cases[i];
        SCOPED_TRACE(i);
        UEAttackActionParam request = AddAttack("Back" + std::to_string(i),
                                                File({Flight(1, 1), Flight(3, 1, u"enumLinearMove", 15, tried.ends)}));
        request.TargetPos = tried.asked;
        request.EffectLv = EffectLV::LESS;
        request.StayType = ASSET_STAY_TYPE::GAME_LIFE;
        const Ref<UEAttackActionImplement> attack = Attacks()->PlayAttackAction(request);
        Ref<UEAttackFlyBackImplement> back;
        ASSERT_TRUE(RunUntil(
            [&] {
                back = attack->GetAction<UEAttackFlyBackImplement>();
                return back && !Shown("Orb").empty();
            },
            200));
        // The limit is lowered only after the first orb is out, so the flight itself is not
        // affected and only the fly-back meets a full pool. It has to go on flying without an
        // effect to show.
        if (tried.fullPool)
            Effects()->MaxCachedCount = 0;
        ASSERT_TRUE(RunUntil([&] { return back->TriggerType == AttackActionTriggerType::Action; }, 200));
        RunFrames(2);
        if (tried.fullPool) {
            RunFrames(5);
            EXPECT_EQ(back->TriggerType, AttackActionTriggerType::Action) << "it flies";
            Effects()->MaxCachedCount = 100;
        } else {
            ASSERT_EQ(Shown("Orb").Count(), 1);
            const Vector3 first = Shown("Orb")[0]->Position();
            RunFrames(5);
            const Vector3 moved = Shown("Orb")[0]->Position() - first;
            // A start at a bind point lies well above the ground, a start on the ground below 0.3
            // m. This tells whether the emitter's use type was respected.
            EXPECT_EQ(first.y < 0.3f, tried.risesFromTheGround) << first.y;
            EXPECT_EQ(moved.z > 0.1f, tried.towardsZ > 0) << moved.z;
            EXPECT_EQ(moved.x > 0.1f, tried.towardsX > 0) << moved.x;
            const Ref<UEEffect> orb = Effects()->GetCachedItemMan(kOrb)->GetItemData<UEEffect>();
            EXPECT_TRUE(orb->EffectLv == EffectLV::LESS && orb->StayType == ASSET_STAY_TYPE::GAME_LIFE);
        }
        Attacks()->RemoveAttackAction(request.GetHashCode());
        RunFrames();
    }
    EXPECT_FALSE(log.Contains("fly back att pos"));

    // Reversed, it ends at the emitter's bind point on what hangs at the emitter's hanger: the tip of the target's
    // sword.
    const UEAttackActionParam tip = AddAttack(
        "Tip", File({Flight(1, 1),
                     Flight(3, 1, u"enumLinearMove", 15,
                            {.emitterPoint = u"HH_Tip", .hanger = u"RightHand", .direction = u"TargetToEmitter"})}));
    const Ref<UEAttackActionImplement> toTip = Attacks()->PlayAttackAction(tip);
    Ref<UEAttackFlyBackImplement> back;
    ASSERT_TRUE(RunUntil(
        [&] {
            back = toTip->GetAction<UEAttackFlyBackImplement>();
            return back && back->TriggerType == AttackActionTriggerType::Action;
        },
        200));
    Vector3 last;
    // The orb is gone once the component has finished, so its last place is recorded on each pass.
    // Up to one step of about 0.2 m may be missing at the end, which the tolerance of 0.5 m
    // covers.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!Shown("Orb").empty())
                last = Shown("Orb")[0]->Position();
            return back->TriggerType == AttackActionTriggerType::Finish;
        },
        200));
    const Vector3 end = target->GetBindPoint("HH_Tip", "RightHand", false)->Position();
    EXPECT_LT(Vector3::Distance(last, end), 0.5f) << last.ToString() << " " << end.ToString();

    // A fly-back to the scene without a point of the request says so, and flies towards the far invalid point.
    UEAttackActionParam lost =
        AddAttack("Lost", File({Flight(1, 1), Flight(3, 1, u"enumLinearMove", 15, {.targetUse = u"Scene"})}));
    lost.TargetPos = UEMathUtil::INVALID_VECTOR3;
    Attacks()->PlayAttackAction(lost);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("fly back att pos "); }, 200));
}

TEST_F(PresentationTest, IronChainGrowsFollowsItsEndsAndGoesWithItsTarget) {
    AddContent("Effect/Chain.template", R"({"name": "Chain", "components": [{"class": "UEIronChain"}]})");
    const int handle = Attacks()->AddAttackAction(AddAttack("Pull", File({IronChain()})));
    ASSERT_TRUE(RunUntil([] { return !Shown("Chain").empty(); }, 200));
    const auto line = Shown("Chain")[0]->GetComponent<LineRenderer>();
    RunSeconds(0.2);
    // Point 1 is the head of the chain, point 0 its start at the caster.
    EXPECT_NEAR(line->GetPosition(1).z, 3, 0.7f);
    target->Position({4, 0, 6});
    RunSeconds(0.3);
    EXPECT_THAT(line->GetPosition(0), IsAt(1, 0, 0));
    EXPECT_THAT(line->GetPosition(1), IsAt(4, 1.25f, 6));
    EXPECT_EQ(line->endWidth, 0.5f);

    Pool()->CacheEntity(target);
    EXPECT_TRUE(RunToEnd(handle));
    // The line is read after the effect has been given back: the component stays in the pool with
    // no points, so the next user does not see the old chain for a frame.
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(PresentationTest, ADrawnIronChainGrowsTilesByLengthFollowsBothEndsAndVanishesWithAnEnd) {
    // Each link of two metres shows a white half and a red half.
    Picture stripes(2, 1, Color32(255, 255, 255));
    stripes.At(1, 0) = Color32(255, 0, 0);
    const Bytes png = stripes.EncodePng();
    AddContent("Effect/Stripes.png", std::string(png.begin(), png.end()));
    AddContent("Effect/Stripes.png.meta", R"({"filter": "Point"})");
    AddContent("Effect/Stripes.mat",
               R"({"shader": "Host/Particle Blended", "properties": {"_MainTex": "Stripes.png"}})");
    AddContent("Effect/Links.template", R"({"name": "Links", "components": [
        {"class": "LineRenderer", "materials": ["Stripes.mat"]}, {"class": "UEIronChain"}]})");
    const LaidBytes chain = IronChainLine(u"Assets&Resources&Effect&Links.template", u"", 0.5, 0.5, 2);
    const TestScreen screen;
    // Seen from above, the picture has 8 rows for a metre and z = -1 at row 0, so the caster's
    // feet are at row 8 and the target at row 56. Reading a single column is enough because the
    // chain runs along x = 1.
    LookDown();
    // Along the line x = 1, from z = -1 at the bottom: the first and last rows drawn, and the white stretches.
    struct Column {
        int first = -1;
        int last = -1;
        int whites = 0;
    };
    const auto column = [] {
        const Picture picture = TestScreen::Draw();
        Column seen;
        bool white = false;
        for (int row = 0; row < picture.height; ++row) {
            const Color32 pixel = picture.At(32, row);
            const bool drawn = pixel != Color32(0, 0, 0);
            if (drawn && seen.first < 0)
                seen.first = row;
            if (drawn)
                seen.last = row;
            const bool nowWhite = Shows(Color::White()).Matches(pixel);
            // Counts the changes from not white to white, so each link adds one however many rows
            // it covers.
            seen.whites += nowWhite && !white;
            white = nowWhite;
        }
        return seen;
    };
    const auto row = [](float z) { return static_cast<int>((z + 1) * 8); };

    const int handle = Attacks()->AddAttackAction(AddAttack("Pull", File({chain})));
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Attacks()->GetAttackAction(handle)); }, 50));
    RunFrames(2);
    EXPECT_TRUE(Shown("Links").empty()) << "the template is still on its way";
    ASSERT_TRUE(RunUntil([] { return !Shown("Links").empty(); }, 50));

    // It grows for 0.4 s from the caster's feet, with one link more for each two metres.
    int reached = row(0);
    int frames = 0;
    for (Column seen = column(); seen.last < row(6) - 1; seen = column()) {
        ASSERT_LT(++frames, 30);
        ASSERT_EQ(seen.first, row(0));
        EXPECT_GE(seen.last, reached);
        reached = seen.last;
        // The rows give the length on the ground, while links are counted along the sloping chain
        // up to the chest, 6.13 m in full. The drawn share of the ground distance is therefore
        // applied to that length. At full length this is 3 whole links of 2 m and one more, the 4
        // checked below.
        const float length = Vector3(0, 1.25f, 6).Magnitude() * static_cast<float>(seen.last - row(0)) / (6 * 8);
        EXPECT_NEAR(seen.whites, std::floor(length / 2) + 1, 1) << frames;
    }
    // Growing for 0.4 s is 20 frames; the range allows for the frames lost before the first
    // picture and the row of tolerance at the end.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 22);
    TestScreen::Save(TestScreen::Draw(), "iron-chain");
    EXPECT_EQ(column().whites, 4);

    // Both ends move; a shorter chain has fewer links.
    caster->Position({1, 0, 1});
    // From z = 1 to a chest at z = 4.5 the chain is 3.72 m long, which makes one whole link and
    // one more.
    target->Position({1, 0, 4.5f});
    RunFrames();
    const Column moved = column();
    EXPECT_NEAR(moved.first, row(1), 1);
    EXPECT_NEAR(moved.last, row(4.5f), 1);
    EXPECT_EQ(moved.whites, 2);

    // Without its end it goes.
    Objects::Destroy(target->GetBindPoint("BJ_Chest", "", false)->GetSceneObject());
    EXPECT_TRUE(RunToEnd(handle));
    EXPECT_EQ(column().first, -1);
    EXPECT_TRUE(Shown("Links").empty());
}

// Four different values for widths, step and displacement make a swap visible in the printed text.
// The iron record of version 2 has no target type, so the default direction is expected, and its
// whole step of 0 is replaced by the default of 1, as a step of no length could not divide a
// chain.
TEST_F(PresentationTest, ChainRecordsReadTheirWidthsInOrderAndAnOldWholeStepOfNoLengthKeepsItsDefault) {
    const LaidBytes lightning = Head(4)
                                    .Text(u"Bolt")
                                    .F32(0.25, 0.75, 2, 4)
                                    .Text(u"default")
                                    .Text(u"")
                                    .Text(u"EmitterToTarget")
                                    .Text(u"BJ_Chest")
                                    .F32(1, 0.125);
    const auto data = New<UEAttackActionData>();
    ASSERT_TRUE(data->Load(File({lightning}).Open(), 15));
    const Ref<UEAttackLightningChainData> bolt = data->GetComponent<UEAttackLightningChainData>()[0];
    EXPECT_EQ(fmt::format("{} {} {} {}", bolt->IronStartWidth(), bolt->IronEndWidth(), bolt->IronStepLength(),
                          bolt->IronDisplacement()),
              "0.25 0.75 2 4");
    // Version 2 keeps the step length as a whole number.
    const LaidBytes iron =
        Head(5, 2).Text(u"Links").Text(u"").F32(0.25, 0.75).I32(0).Text(u"default").Text(u"BJ_Chest").F32(0, 0.4);
    // The same data object is loaded again, which replaces the lightning record by the iron one.
    // Index 0 is valid for the new kind because the read starts from an empty list.
    ASSERT_TRUE(data->Load(File({iron}, 2).Open(), 15));
    const Ref<UEAttackIronChainData> links = data->GetComponent<UEAttackIronChainData>()[0];
    EXPECT_EQ(fmt::format("{} {} {} {}", links->IronStartWidth(), links->IronEndWidth(), links->IronSetpLength(),
                          links->TargetType),
              "0.25 0.75 1 EmitterToTarget");
}

TEST_F(PresentationTest, AnEditedIronChainRecordShowsOnItsChainAtOnce) {
    AddContent("Effect/Chain.template", R"({"name": "Chain", "components": [{"class": "UEIronChain"}]})");
    const int handle = Attacks()->AddAttackAction(AddAttack("Pull", File({IronChain()})));
    ASSERT_TRUE(RunUntil([] { return !Shown("Chain").empty(); }, 200));
    const Ref<UEAttackActionImplement> attack = Attacks()->GetAttackAction(handle);
    ASSERT_TRUE(attack);
    const Ref<UEAttackIronChainData> record = attack->ActionData->GetComponent<UEAttackIronChainData>()[0];
    // As the editor binds them.
    record->Implement = attack->GetAction<UEAttackIronChainImplement>();
    const Handle<UEIronChain> line = Shown("Chain")[0]->GetComponent<UEIronChain>();
    ASSERT_TRUE(line);
    // Setting a field on the record reaches the parameters of the running chain through the link
    // set above, without a frame in between. The link is reset before the presentation ends, so
    // the record does not keep the component.
    record->IronStartWidth(0.75f);
    EXPECT_EQ(line->Param.StartWidth, 0.75f);
    record->MoveTime(3);
    EXPECT_EQ(line->Param.MoveTime, 3);
    record->Implement.Reset();
    Pool()->CacheEntity(target);
    EXPECT_TRUE(RunToEnd(handle));
}

// Three ways that would leave an arc without a usable direction: no distance, no speed, and
// straight up, where the way is parallel to the up axis. With no speed the projectile stays at the
// origin, and the flight time has to end the loop in the helper.
TEST_F(PresentationTest, ArcsCopeWithNoWayNoSpeedAndAVerticalLine) {
    const auto fly = [](float speed, const Vector3& aim) {
        const auto mover = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumCustomParabolicMove);
        mover->SetFlySpeed(speed);
        mover->SetGravity(9.8f);
        mover->SetAngleXAxisStart(90);
        mover->SetAngleXAxisEnd(90);
        mover->StartMove({}, aim);
        while (!mover->TickMove(0.01f, {}, aim)) {
        }
        return mover->GetPos();
    };
    EXPECT_THAT(fly(10, {}), IsAt(0, 0, 0));
    EXPECT_THAT(fly(0, {5, 0, 0}), IsAt(0, 0, 0));
    EXPECT_THAT(fly(10, {0, 5, 0}), IsNear(Vector3(0, 5, 0), 0.2f));
}

TEST(AttackMovers, AThrowRisesAndFallsAlongItsGroundTrackAndCarriesItsEndsMotion) {
    const auto throwTo = [](const Vector3& aim) {
        const auto mover = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumParabolicMove);
        mover->SetFlySpeed(10);
        mover->SetGravity(9.8f);
        mover->SetMaxFlyTime(10);
        mover->StartMove({}, aim);
        return mover;
    };
    // Ten metres at 10 m/s: up at 4.9 m/s, 1.225 m high halfway, level a quarter of the way on.
    const auto level = throwTo({10, 0, 0});
    for (int tick = 1; tick <= 50; ++tick) {
        ASSERT_FALSE(level->TickMove(0.01f, {}, {10, 0, 0}));
        if (tick == 25)
            EXPECT_THAT(level->GetMoveDir(), IsNear(Vector3(10, 2.45f, 0), 1e-3f));
    }
    EXPECT_THAT(level->GetPos(), IsNear(Vector3(5, 1.225f, 0), 1e-3f));
    EXPECT_NEAR(TicksToArrive(*level, {10, 0, 0}), 51, 1);
    EXPECT_THAT(level->GetPos(), IsNear(Vector3(10, 0, 0), 0.01f));

    // Six metres on and eight up: the track arrives in the tick after 0.6 s, where the throw has climbed to 6.046 m.
    const auto climb = throwTo({6, 8, 0});
    EXPECT_NEAR(TicksToArrive(*climb, {6, 8, 0}), 62, 1);
    EXPECT_THAT(climb->GetPos(), IsNear(Vector3(6, 6.046f, 0), 0.03f));

    // An end that stands a metre higher all along lifts every point of the throw by as much.
    const auto lifted = throwTo({10, 0, 0});
    const auto plain = throwTo({10, 0, 0});
    for (int tick = 0; tick < 40; ++tick) {
        // The throw is not aimed anew when its end moves; the shift of the end is added to each
        // point. A lift of 1 m therefore shows in full from the first tick on.
        lifted->TickMove(0.01f, {}, {10, 1, 0});
        plain->TickMove(0.01f, {}, {10, 0, 0});
        ASSERT_THAT(lifted->GetPos(), IsNear(plain->GetPos() + Vector3(0, 1, 0), 1e-4f)) << tick;
    }

    // An end that has gone behind the projectile ends the flight at once, without a further step along the track.
    const auto passed = throwTo({10, 0, 0});
    // The end jumps from x = 10 to x = -1, a shift of -11. The first tick applies that shift and
    // nothing more, so the projectile stands at -11, and the second tick reports the end.
    EXPECT_FALSE(passed->TickMove(0.01f, {}, {-1, 0, 0}));
    EXPECT_NEAR(passed->GetPos().x, -11, 1e-4f);
    EXPECT_TRUE(passed->TickMove(0.01f, {}, {-1, 0, 0}));
}

// Repeats the random draws of the mover from the same seed and works out the arc by hand. The
// draws must come in the mover's order, roll, tilt, x and z, or each number after the first
// difference would go to the wrong quantity.
TEST(AttackMovers, AScatteredArcDrawsItsRollTiltAndAimInTurnAndBulgesThatWay) {
    // Rolled between 30 and 150 degrees, not tilted, aimed up to 2 m off the end along x and z.
    const auto launch = [](uint32_t seed, float gravity = 9.8f, float seconds = 10) {
        Random::Seed(seed);
        const auto mover = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumCustomParabolicMove);
        mover->SetFlySpeed(10);
        mover->SetGravity(gravity);
        mover->SetMaxFlyTime(seconds);
        mover->SetAngleZAxisStart(30);
        mover->SetAngleZAxisEnd(150);
        mover->SetAngleXAxisStart(90);
        mover->SetAngleXAxisEnd(90);
        mover->SetOffSetDistance(2);
        return mover;
    };
    for (const uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        const float roll = Random::Range(30.f, 150.f) * Math::DegToRad;
        // The tilt has an empty range but still uses up one draw. Without this line x and z would
        // get the numbers meant for tilt and x.
        Random::Range(90.f, 90.f);
        // Drawn in a statement of its own because the order in which function arguments are
        // evaluated is not fixed. With both draws inside the call, x and z could be swapped on
        // another compiler.
        const float x = Random::Range(-2.f, 2.f);
        const Vector3 offset(x, 0, Random::Range(-2.f, 2.f));
        const auto mover = launch(seed);
        const Vector3 aim = Vector3(10, 0, 0) + offset;
        mover->StartMove({}, aim - offset);
        EXPECT_THAT(mover->GetOffSet(), IsNear(offset, 1e-5f));
        // Halfway the arc stands g τ² / 8 off its line, towards the side at no roll and upwards at 90 degrees.
        const float time = aim.Magnitude() / 10;
        const Vector3 line = aim.Normalized();
        // `above` is at right angles to the line and lies in the plane it forms with the up axis;
        // `beside` completes the pair. The roll turns the lift from one to the other. The height
        // is that of a throw halfway: gravity times the time squared over 8.
        const Vector3 above = Vector3::Cross(line, Vector3::Cross(Vector3::Up(), line).Normalized()).Normalized();
        const Vector3 beside = Vector3::Cross(above, line).Normalized();
        const Vector3 lift = (beside * std::cos(roll) + above * std::sin(roll)) * (9.8f * time * time / 8);
        int ticks = 0;
        // Stepping by a hundredth of the flight time puts tick 50 exactly halfway, whatever length
        // the scatter gave the way. The target passed in is the plain end, without the offset,
        // which the mover has to add itself.
        while (!mover->TickMove(time / 100, {}, aim - offset))
            if (++ticks == 50)
                EXPECT_THAT(mover->GetPos(), IsNear(aim / 2 + lift, 0.01f));
        EXPECT_NEAR(ticks, 100, 1);
        EXPECT_THAT(mover->GetPos(), IsNear(aim, 0.15f)) << "it lands on its own aim, within its last step";
    }

    // Upright, it faces along its lift as well as ahead.
    const auto upright = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumCustomParabolicMove);
    upright->SetFlySpeed(10);
    upright->SetGravity(9.8f);
    // The four angles are set through member function pointers. With start and end equal at 90
    // degrees nothing is left to chance, and the arc stands upright, so its direction can be
    // compared with the throw's 2.45 m/s upwards after a quarter of a second.
    for (const auto set : {&UEAttackActionMoveBase::SetAngleZAxisStart, &UEAttackActionMoveBase::SetAngleZAxisEnd,
                           &UEAttackActionMoveBase::SetAngleXAxisStart, &UEAttackActionMoveBase::SetAngleXAxisEnd})
        ((*upright).*set)(90);
    upright->StartMove({}, {10, 0, 0});
    for (int tick = 0; tick < 25; ++tick)
        upright->TickMove(0.01f, {}, {10, 0, 0});
    EXPECT_THAT(upright->GetMoveDir(), IsNear(Vector3(10, 2.45f, 0), 1e-3f));

    // Without gravity the arc stays on its line until its time is up; with gravity upwards it ends at once.
    EXPECT_NEAR(TicksToArrive(
                    *[&] {
                        const auto flat = launch(1, 0, 0.5f);
                        flat->StartMove({}, {10, 0, 0});
                        return flat;
                    }(),
                    {10, 0, 0}),
                50, 1);
    const auto upwards = launch(1, -9.8f);
    upwards->StartMove({}, {10, 0, 0});
    EXPECT_EQ(TicksToArrive(*upwards, {10, 0, 0}), 2);
}

// Goes the whole way from a cast action to pixels. The caster's action creates the request itself,
// so the handle is not returned to the test and has to be read from the counter right after the
// cast, before another request is made.
TEST_F(PresentationTest, AnAttackItemsProjectilesAreDrawnInFlightAndEachStrikesOnce) {
    const TestScreen screen;
    LookDown();
    ScriptFixture lua;
    ASSERT_TRUE(lua.Run(R"(struck = ""
        Hooks.After("RUDavado.UEActorEntity.PlayAction", function(self, action)
            if action.actName == "hurt" then struck = struck .. self.GUID .. " " end
        end))"));
    AddAttack("Volley", File({Flight(1, 3), Strike()}));
    ASSERT_TRUE(caster->PlayAction(Ask("cast", target->GUID())));
    const int handle = UEAttackActionMan::AttActionParamHash;
    ASSERT_TRUE(RunUntil([] { return Shown("Orb").Count() == 3; }, 200));
    const Ref<UEAttackActionImplement> attack = Attacks()->GetAttackAction(handle);
    ASSERT_TRUE(attack);

    // Drawn where they fly, a tenth of a second apart, while the target steps aside.
    for (int frame = 0; frame < 4; ++frame) {
        target->Position({1 + 0.25f * frame, 0, 6});
        RunFrames();
        const Picture picture = TestScreen::Draw();
        if (frame == 0)
            TestScreen::Save(picture, "volley");
        const List<Vector3> drawn = Patches(picture, Shows(Color::White()));
        ASSERT_EQ(drawn.Count(), 3) << frame;
        for (const Handle<Transform>& orb : Shown("Orb")) {
            // The camera looks down, so heights are dropped before comparing an orb's place with
            // the patches found in the picture. An orb covers several pixels, hence the tolerance
            // of 0.2 m.
            const Vector3 flying = Vector3::Scale(orb->Position(), {1, 0, 1});
            EXPECT_TRUE(std::ranges::any_of(drawn, [&](const Vector3& at) { return (at - flying).Magnitude() < 0.2f; }))
                << frame << ": " << flying.ToString();
        }
        // Launched 0.1 s apart at 10 m/s, the first and the third orb are about 2 m apart along z.
        EXPECT_GT(drawn[2].z - drawn[0].z, 1.5f);
    }
    EXPECT_EQ(lua.Eval<std::string>("struck"), "");

    ASSERT_TRUE(RunUntil([&] { return lua.Eval<std::string>("struck").size() > 0; }, 100));
    EXPECT_EQ(Acting(target), "hurt");
    ASSERT_TRUE(RunToEnd(handle));
    const std::string guid = std::to_string(target->GUID()) + " ";
    // One entry for each of the three orbs. A strike that went off once for the volley, or twice
    // for an orb, would change the number.
    EXPECT_EQ(lua.Eval<std::string>("struck"), guid + guid + guid);
    EXPECT_EQ(CountPixels(TestScreen::Draw(), Shows(Color::Black())), 64 * 64);

    // The second cast finds the presentation with its asset.
    const Ref<UEAttackActionData> data = attack->ActionData;
    // The caster's action lasts a second and has to be over before it can be cast again. The
    // presentation has been set aside by then and comes back with the asset it already had.
    ASSERT_TRUE(RunUntil([&] { return Acting(caster).empty(); }, 100));
    ASSERT_TRUE(caster->PlayAction(Ask("cast", target->GUID())));
    RunFrames(2);
    EXPECT_EQ(Attacks()->GetAttackAction(UEAttackActionMan::AttActionParamHash), attack);
    EXPECT_EQ(attack->ActionData, data);
}

// Plays flight, hit and fly-back together and compares the full line of notes for each arrival.
// The second half plays the same request at another actor and checks that no further effect was
// created, so what the first play used must all have been given back.
TEST_F(PresentationTest, EachArrivalStrikesAndASecondPlayReusesEveryEffectOnAnotherTarget) {
    // A gate that opens when a hit of some strength lands within 1.5 m, where the target will stand.
    Handle<Transform> bar;
    ASSERT_NO_FATAL_FAILURE(EnterGateMap("[2, 0, 6]", bar));
    ASSERT_TRUE(caster->InUse && target->InUse);

    AddContent("Audio/Tone.ogg", MixListener::ToneFile(2));
    MixListener listener;
    ScriptFixture lua;
    NoteStrikes(lua);
    const auto seen = [&] { return lua.Eval<std::string>("seen"); };
    const auto take = [&] { return TakeNotes(lua); };

    // Three orbs, a fly-back for each arrival.
    UEAttackActionParam request = AddAttack("Volley", File({Flight(1, 3), Strike(), Flight(3, 1)}));
    AddContent("Audio/Hum.ogg", MixListener::ToneFile(2));
    request.AudioPathName = "Assets&Resources&Audio&Hum.ogg";
    // Loading ahead and waiting a few frames lets the effects arrive before the first launch.
    // Otherwise the orbs would appear when their template is in and not at their launch times, and
    // the gap of five frames could not be counted.
    Attacks()->PreLoad(request);
    RunFrames(5);
    const Ref<UEAttackActionImplement> attack = Attacks()->PlayAttackAction(request);
    // Their effects are in, so they show as they leave: a tenth of a second, five frames, apart.
    List<int> launches;
    for (int frame = 0; launches.Count() < 3; ++frame) {
        ASSERT_LT(frame, 200);
        RunFrames();
        if (Shown("Orb").Count() > launches.Count())
            launches.Add(frame);
    }
    EXPECT_EQ(launches[1] - launches[0], 5);
    EXPECT_EQ(launches[2] - launches[1], 5);
    target->Position({2, 0, 6});
    // Nothing is heard and the gate is still shut while the orbs fly, so sound and push belong to
    // the arrival and not to the launch.
    EXPECT_EQ(listener.Hear().Total(), 0);
    EXPECT_EQ(bar->LocalPosition().y, 0);

    const std::string id = std::to_string(target->GUID());
    // The request's sound, then the record's, both at the target.
    const std::string strike = "hurt" + id + " Assets&Resources&Audio&Hum.ogg(2.0,0.00,6.0)" +
                               " Assets&Resources&Audio&Tone.ogg(2.0,0.00,6.0) props flash" + id +
                               ":0.2:" + std::to_string(static_cast<int>(HIT_ELEMENT_TYPE::FIRE)) + " ";
    for (int arrival = 0; arrival < 3; ++arrival) {
        SCOPED_TRACE(arrival);
        // Arrivals are five frames apart, so the notes taken here hold one strike; the two frames
        // run for the spark stay below that gap.
        ASSERT_TRUE(RunUntil([&] { return !seen().empty(); }, 100));
        EXPECT_EQ(take(), strike);
        // A spark shows from a frame after its strike.
        RunFrames(2);
        const List<Handle<Transform>> sparks = Shown("Spark");
        ASSERT_FALSE(sparks.empty());
        for (const Handle<Transform>& spark : sparks)
            EXPECT_THAT(spark->Position(), IsAt(2, 1.25f, 6));
    }
    EXPECT_GT(listener.Hear().Total(), 0.05f);
    RunSeconds(0.2);
    EXPECT_NEAR(bar->LocalPosition().y, 3, 0.01f);
    ASSERT_TRUE(RunToEnd(request.GetHashCode()));
    EXPECT_TRUE(attack->IsAllAttackActionFinished());
    EXPECT_TRUE(Shown("Orb").empty() && Shown("Spark").empty());
    EXPECT_EQ(take(), "");

    // The same presentation and the same effects, now at another target.
    const Ref<UECachedItemMan> orbs = Effects()->GetCachedItemMan(kOrb);
    const Ref<UECachedItemMan> sparks = Effects()->GetCachedItemMan(kSpark);
    // The counts are taken after the first play and compared after the second. Any effect that was
    // not given back would have forced the pool to create another.
    const int orbCount = orbs->GetTotalCount();
    const int sparkCount = sparks->GetTotalCount();
    const Ref<UEActorEntity> other = LoadActor(AddFighter(), {-2, 0, 6});
    request.TargetEntityID = other->GUID();
    EXPECT_EQ(Attacks()->PlayAttackAction(request), attack);
    ASSERT_TRUE(RunToEnd(request.GetHashCode()));
    EXPECT_EQ(orbs->GetTotalCount(), orbCount);
    EXPECT_EQ(sparks->GetTotalCount(), sparkCount);
    const std::string otherId = std::to_string(other->GUID());
    const std::string second = take();
    int hurts = 0;
    // Moving on by one character after each find makes the loop count every occurrence and end
    // when none is left.
    for (size_t at = second.find("hurt" + otherId); at != std::string::npos; at = second.find("hurt" + otherId, at + 1))
        ++hurts;
    EXPECT_EQ(hurts, 3) << second;
}

// Both ends are on the caster, because the record's direction is from emitter to emitter. The
// caster is moved after the bolt has appeared, and the handles to the hands are read afterwards,
// so the line has to have followed them.
TEST_F(PresentationTest, ALightningChainJoinsTheCastersHandsForItsTime) {
    // A straight bolt, 0.3 wide, from the right hand to the left for half a second.
    const LaidBytes record = Lightning("Bolt", u"HH_RightHandWeapon", u"", u"HH_LeftHandWeapon");
    const Handle<Transform> right = caster->GetBindPoint("HH_RightHandWeapon", "", false);
    const Handle<Transform> left = caster->GetBindPoint("HH_LeftHandWeapon", "", false);
    const int handle = Attacks()->AddAttackAction(AddAttack("Arc", File({record})));
    ASSERT_TRUE(RunUntil([] { return !Shown("Bolt").empty(); }, 100));
    const auto line = Shown("Bolt")[0]->GetComponent<LineRenderer>();
    caster->Position({2, 0, 0});
    RunFrames(2);
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_THAT(line->GetPosition(0), IsAt(right->Position().x, right->Position().y, right->Position().z));
    EXPECT_THAT(line->GetPosition(1), IsAt(left->Position().x, left->Position().y, left->Position().z));
    EXPECT_EQ(line->startWidth, 0.3f);
    EXPECT_TRUE(RunToEnd(handle));
    EXPECT_TRUE(Shown("Bolt").empty());
    // Played again, the chain lasts its whole time once more.
    const UEAttackActionParam again = AddAttack("Arc", File({record}));
    Attacks()->AddAttackAction(again);
    ASSERT_TRUE(RunUntil([] { return !Shown("Bolt").empty(); }, 100));
    // After 0.3 s the second play must still show its bolt. If the time of the first play had been
    // carried over, the 0.5 s would have been used up already.
    RunSeconds(0.3);
    EXPECT_FALSE(Shown("Bolt").empty());
    EXPECT_TRUE(RunToEnd(again.GetHashCode()));
}

TEST_F(PresentationTest, AChainEndsInTheFrameItsTimeIsReached) {
    // Two bolts start together; frames of an eighth of a second (a whole number of milliseconds, as the engine
    // counts them) sum to the first one's second exactly.
    const auto bolt = [&](const std::string& name, float seconds) {
        return Lightning(name, u"HH_RightHandWeapon", u"", u"HH_LeftHandWeapon", seconds);
    };
    Time::UseSteppedClock(0.125);
    // At 0.125 s a frame, 1 s is reached exactly on the eighth frame, and 1.0625 s is eight and a
    // half frames, so it takes a ninth. If a chain ended only once its time was exceeded, both
    // would end together.
    Attacks()->AddAttackAction(AddAttack("Pair", File({bolt("Short", 1), bolt("Long", 1.0625f)})));
    ASSERT_TRUE(RunUntil([] { return !Shown("Short").empty() && !Shown("Long").empty(); }, 100));
    ASSERT_TRUE(RunUntil([] { return Shown("Short").empty(); }, 100));
    EXPECT_FALSE(Shown("Long").empty()) << "the longer bolt needs one frame more";
    RunFrames();
    EXPECT_TRUE(Shown("Long").empty());
    // A time below 0 has run out at the first tick.
    const int flash = Attacks()->AddAttackAction(AddAttack("Flash", File({bolt("Flash", -1)})));
    RunFrames();
    // The chain with a time of -1 is still there after one frame, which is the one that starts it,
    // and then ends at its first tick instead of running without limit.
    ASSERT_TRUE(Attacks()->GetAttackAction(flash)) << "under way";
    EXPECT_TRUE(RunUntil([&] { return !Attacks()->GetAttackAction(flash); }, 20));
}

TEST_F(PresentationTest, ALightningChainStartsOnTheAttachmentItNames) {
    // A sword in each hand, each with its tip.
    ModelFile file = Hero::File();
    // The model already has a sword in its right hand, so the tip's bind point exists twice under
    // the same name and only the hanger tells them apart. The check on their distance makes sure
    // that the wrong tip could not pass the later comparison.
    file.attachments.push_back({"LeftHand", Hero::Asset("Sword.template"), "HH_LeftHandWeapon"});
    const Ref<UEActorEntity> dual = LoadActor(AddModel("Dual", file), {0, 0, 2});
    const Handle<Transform> right = dual->GetModelTransform("HH_Tip", "RightHand", false);
    const Handle<Transform> left = dual->GetModelTransform("HH_Tip", "LeftHand", false);
    ASSERT_TRUE(right && left);
    ASSERT_GT(Vector3::Distance(right->Position(), left->Position()), 0.1f);
    // From the tip of the left sword to the caster's root.
    const LaidBytes record = Lightning("Bolt", u"HH_Tip", u"LeftHand", u"default");
    UEAttackActionParam request = AddAttack("TipArc", File({record}));
    request.CastEntityID = dual->GUID();
    Attacks()->AddAttackAction(request);
    ASSERT_TRUE(RunUntil([] { return !Shown("Bolt").empty(); }, 100));
    const auto line = Shown("Bolt")[0]->GetComponent<LineRenderer>();
    RunFrames(2);
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_THAT(line->GetPosition(0), IsNear(left->Position(), 1e-4f));
    EXPECT_THAT(line->GetPosition(1), IsNear(dual->Position(), 1e-4f));
}

// The displacement of 0.5 keeps the bolt at two points, so the count shows whether it has been
// drawn at all: 0 before the first segment time of 0.5 s, or 25 frames, and 2 after it. The five
// seconds of life leave room for that.
TEST_F(PresentationTest, ALightningChainIsDrawnOnceEachSegmentTimeOfItsRecord) {
    Attacks()->AddAttackAction(
        AddAttack("Slow", File({Lightning("Slow", u"HH_RightHandWeapon", u"", u"default", 5, 0.5f)})));
    ASSERT_TRUE(RunUntil([] { return !Shown("Slow").empty(); }, 100));
    const auto line = Shown("Slow")[0]->GetComponent<LineRenderer>();
    RunFrames(2);
    EXPECT_EQ(line->PositionCount(), 0) << "drawn before its first half second";
    EXPECT_TRUE(RunUntil([&] { return line->PositionCount() == 2; }, 50));
}

TEST_F(PresentationTest, TheManagerWithdrawsReusesTheOldestIdleAndKeepsTheTenNewestAcrossAMap) {
    AddAttack("Quick", File({Hit(15, u"Self", 0.1f)}));
    // Each request is made anew, as a caller makes it.
    const auto fresh = [&] { return AttackRequest("Quick"); };
    // Withdrawn before the next tick, or queued when the map is left, a request never starts.
    Attacks()->RemoveAttackAction(Attacks()->AddAttackAction(fresh()));
    Attacks()->AddAttackAction(fresh());
    Attacks()->OnLeaveScene();
    RunFrames(3);
    EXPECT_TRUE(Shown("Spark").empty());

    List<Ref<UEAttackActionImplement>> started;
    // All twelve are started before any has ended, so none can be reused and twelve presentations
    // exist. The record lasts 0.1 s, and the wait is for the last of them.
    for (int i = 0; i < 12; ++i)
        started.Add(Attacks()->PlayAttackAction(fresh()));
    ASSERT_TRUE(RunToEnd(started.back()->Param().GetHashCode()));
    // They finished in one tick and were set aside from the last one started; the first set aside comes back first.
    const UEAttackActionParam next = fresh();
    const Ref<UEAttackActionImplement> reused = Attacks()->PlayAttackAction(next);
    // Ended in one tick, they were set aside in the order 11, 10, down to 0. The oldest idle one
    // is reused first, which is number 11.
    EXPECT_EQ(reused, started[11]);
    EXPECT_EQ(reused->Param().GetHashCode(), next.GetHashCode());
    Attacks()->RemoveAttackAction(next.GetHashCode());
    EXPECT_FALSE(Attacks()->GetAttackAction(next.GetHashCode()));

    // Eleven idle: leaving the map lets the oldest one go.
    Attacks()->OnLeaveScene();
    EXPECT_FALSE(started[10]->ActionData) << "released";
    EXPECT_EQ(Attacks()->PlayAttackAction(fresh()), started[9]);
}

// Both orbs look alike, so the test tells them apart by time: once something has come within a
// metre of the target, the smallest z seen from then on has to belong to the orb flying back.
TEST_F(PresentationTest, AProjectileBringsItsFlyBackAndAReleasedPresentationNeverGetsItsAsset) {
    // Once the orb has reached the target, one flies back towards the caster.
    const int handle = Attacks()->AddAttackAction(AddAttack("Boomerang", File({Flight(1, 1), Flight(3, 1)})));
    float farthest = 0;
    float back = 6;
    RunFrames();
    for (int frame = 0; frame < 300 && Attacks()->GetAttackAction(handle); ++frame) {
        RunFrames();
        for (const Handle<Transform>& orb : Shown("Orb")) {
            farthest = std::max(farthest, orb->Position().z);
            if (farthest > 5)
                back = std::min(back, orb->Position().z);
        }
    }
    EXPECT_GT(farthest, 5);
    EXPECT_LT(back, 3);

    // Let go while its file is on its way, it shows nothing when the file arrives; outside the editor it cannot be
    // replayed.
    const UEAttackActionParam late = AddAttack("Late", File({Hit()}));
    const Ref<UEAttackActionImplement> attack = Attacks()->PlayAttackAction(late);
    Attacks()->RemoveAttackAction(late.GetHashCode());
    // Ten frames give the file time to arrive. The presentation was released before that, so the
    // asset must not be attached when the load completes.
    RunFrames(10);
    EXPECT_FALSE(attack->ActionData);
    EXPECT_TRUE(Shown("Spark").empty());
    attack->Replay();
    RunFrames(3);
    EXPECT_TRUE(attack->IsStop());
    EXPECT_TRUE(Shown("Spark").empty());
}

TEST_F(PresentationTest, AnIronChainsWavyLineGrowsWithALinkPerStepAndFollowsItsTarget) {
    AddContent("Effect/Wave.template", R"({"name": "Wave", "components": [{"class": "UELightningChain"}]})");
    // No chain of its own, only the wavy line: steps of half a metre, grown in 0.4 s, kept until an end goes.
    const LaidBytes record = IronChainLine(u"", u"Assets&Resources&Effect&Wave.template", 0.5, 0.5, 0.5, u"default");
    // Each point lies on the straight line, raised and pushed along it alike by at most the amplitude, 0.1.
    const auto waved = [](const Handle<LineRenderer>& line, float length) {
        const int links = line->PositionCount() - 1;
        float highest = 0;
        for (int i = 0; i < links; ++i) {
            const Vector3 point = line->GetPosition(i);
            highest = std::max(highest, std::abs(point.y));
            if (std::abs(point.x - 1) > 1e-4f || std::abs(point.y) > 0.1f + 1e-4f ||
                std::abs(point.z - point.y - length / static_cast<float>(links) * static_cast<float>(i)) > 1e-3f)
                return false;
        }
        return highest > 0.01f;
    };
    const int handle = Attacks()->AddAttackAction(AddAttack("Tether", File({record})));
    ASSERT_TRUE(RunUntil([] { return !Shown("Wave").empty(); }, 100));
    const auto line = Shown("Wave")[0]->GetComponent<LineRenderer>();
    RunSeconds(0.2);
    const float head = line->GetPosition(line->PositionCount() - 1).z;
    // After half the move time the head should be near 3 m; the wide limits allow for the frames
    // before the line appeared.
    EXPECT_GT(head, 1);
    EXPECT_LT(head, 5);
    RunSeconds(0.4);
    // 6 m in steps of 0.5 m: 13 points 6/13 m apart, and the end.
    ASSERT_EQ(line->PositionCount(), 14);
    EXPECT_THAT(line->GetPosition(13), IsAt(1, 0, 6));
    EXPECT_TRUE(waved(line, 6));

    target->Position({1, 0, 4});
    RunSeconds(0.1);
    // With the target 4 m away there are nine spaced points and the end: the number of points is
    // worked out anew for each drawing from the present length.
    ASSERT_EQ(line->PositionCount(), 10);
    EXPECT_THAT(line->GetPosition(9), IsAt(1, 0, 4));
    EXPECT_TRUE(waved(line, 4));

    Pool()->CacheEntity(target);
    EXPECT_TRUE(RunToEnd(handle));
    EXPECT_TRUE(Shown("Wave").empty());
}

// Examines the steps between recorded points instead of the mover's state. The acceleration of 40
// adds just 0.4 m/s in a tick, so the first step must be close to 10 m/s * 0.01 s = 0.1 m.
TEST(AttackMovers, ACurveSetsOutAtItsSpeedAndTurnsFullyToItsTargetBeforeItFliesStraightOn) {
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        const auto curve = UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode::enumCurvedMove);
        curve->SetFlySpeed(10);
        curve->SetFlyAccSpeed(40);
        curve->SetMaxFlyTime(10);
        const Vector3 aim(10, 0, 0);
        curve->StartMove({}, aim);
        List<Vector3> path{curve->GetPos()};
        while (!curve->TickMove(0.01f, {}, aim)) {
            ASSERT_LT(path.Count(), 1000);
            path.Add(curve->GetPos());
        }
        // The first step is taken at the fly speed, however it leans.
        EXPECT_NEAR((path[1] - path[0]).Magnitude(), 0.1f, 0.01f);

        // Once a step heads straight at the target, the one before it had nearly turned there, and the speed
        // carries on.
        int straight = 1;
        // Looks for the first step that points straight at the target. The step before it must
        // already point nearly there and must not be much faster, so the change to straight flight
        // shows neither a kink nor a drop in speed.
        for (; straight + 1 < path.Count(); ++straight) {
            const Vector3 step = path[straight + 1] - path[straight];
            if (Vector3::Dot(step.Normalized(), (aim - path[straight]).Normalized()) > 0.9999f)
                break;
        }
        ASSERT_LT(straight + 1, path.Count());
        const Vector3 before = path[straight] - path[straight - 1];
        EXPECT_GT(Vector3::Dot(before.Normalized(), (aim - path[straight - 1]).Normalized()), 0.9f);
        EXPECT_GT((path[straight + 1] - path[straight]).Magnitude(), before.Magnitude() * 0.9f);
    }
}

namespace {

using EditorTest = AttackTest;

TEST_F(EditorTest, AFinishedPresentationStaysRunningToBeReplayed) {
    // The root made by the fixture runs outside the editor, so it is torn down and built anew with
    // the editor flag set. The manager has to be fetched after that, as the former one went with
    // its root.
    RUDavadoRoot::DestroyRoot();
    RUDavadoRoot::InitRoot(RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES, LOG_TYPE::LOG_FILE_AND_CONSOLE, true);
    RUDavadoRoot::ResMgr()->InitResourceMan();
    ASSERT_TRUE(RUDavadoRoot::IsEditor());
    const Ref<UEAttackActionMan> attacks = RUDavadoRoot::UEAttackActionMan();
    const UEAttackActionParam request("Assets&Resources&AttackAction&Missing.att.bytes");
    const Ref<UEAttackActionImplement> attack = attacks->PlayAttackAction(request);
    // The file does not exist, so the presentation stops by itself. Outside the editor the manager
    // would then set it aside; here it has to be found under its handle two frames later and even
    // after the map has been left.
    ASSERT_TRUE(RunUntil([&] { return attack->IsStop(); }, 100));
    RunFrames(2);
    EXPECT_EQ(attacks->GetAttackAction(request.GetHashCode()), attack);
    attacks->OnLeaveScene();
    EXPECT_EQ(attacks->GetAttackAction(request.GetHashCode()), attack);
}

} // namespace
