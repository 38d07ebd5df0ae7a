/*
 * Checks the animation records of a model: states with a path, a clip name and its hash, and the
 * entries that give each state its layers, weights, fade times and body halves. Most tests lay the
 * bytes of a record by hand and load them into the fixture's record; others edit, save, clone or
 * reset records and look at what is left. Name and hash have to agree throughout, since states are
 * looked up by either one. States and entries are recycled through free lists, so a reset must
 * leave nothing of the old values behind.
 */
#include "client/RUDavadoUtil.h"
#include "files/UEBinaryFile.h"
#include "host/animation/AnimationClip.h"
#include "host/asset/TextAsset.h"
#include "host/object/Objects.h"
#include "host/object/SceneObject.h"
#include "model/animation/UEAnimationClipConfig.h"
#include "model/animation/UEAnimationParam.h"
#include "model/data/UEAnimationData.h"
#include "model/data/UEModelData.h"
#include "support/HostTest.h"
#include "support/LaidBytes.h"
#include "support/ModelFile.h"

namespace {

using namespace RUDavado;
using namespace Testing;
using enum UEAnimatorLayer;
constexpr auto UpMix = UEActionMixType::UpMix;
constexpr auto DownMix = UEActionMixType::DownMix;
// The layers have a None of their own, so the mix type of an entry that is not split gets a
// separate name here.
constexpr auto Whole = UEActionMixType::None;

using Entries = std::vector<std::pair<UEAnimatorLayer, UEActionMixType>>;

/// Without an engine root, which is the editor's case: display names show layers.
class AnimationRecordsTest : public HostTest {
protected:
    struct LaidState {
        std::string path;
        std::string name;
        Entries entries;
        bool split = false;
    };

    // Each byte becomes one unit, so this is right for ASCII text only.
    static std::u16string Wide(const std::string& text) { return {text.begin(), text.end()}; }

    /// Reads states laid by hand into `record`, and answers the first.
    Ref<UEAnimationStateData> Read(const std::vector<LaidState>& states) const {
        LaidBytes bytes;
        bytes.I32(states.size());
        for (const LaidState& state : states) {
            bytes.Text(Wide(state.path)).Text(Wide(state.name)).Byte(state.split).I32(state.entries.size());
            for (const auto& [layer, half] : state.entries)
                bytes.Text(Wide(state.name)).I32(layer).F32(1, 0.3f).I32(half);
        }
        EXPECT_TRUE(record->Load(bytes.Open(), 34));
        return record->ClipData().empty() ? nullptr : record->ClipData()[0];
    }
    Ref<UEAnimationStateData> Read(const std::string& path, const Entries& entries, bool split = false) const {
        return Read({{path, "s", entries, split}});
    }

    Ref<UEAnimationData> record = New<UEAnimationData>();
};

// A path is cut at each & and dot, empty pieces are dropped, and the last piece but one is the
// name. The third case leaves Model, hero, x, run and anim, so the name is run. The hash is taken
// from that name and not from the path.
TEST_F(AnimationRecordsTest, TheClipNameIsTheFileNameOfThePath) {
    const std::pair<std::string, std::string> cases[] = {
        {"Assets&Res&Model&hero&atk01.anim", "atk01"},
        {"run.anim", "run"},
        {"&&Model&&hero.x&&run.anim&", "run"},
        // Too few pieces: the path itself.
        {"run", "run"},
        {"", ""},
    };
    for (const auto& [path, name] : cases) {
        const auto state = New<UEAnimationStateData>();
        state->SetAnimClipName(path);
        EXPECT_EQ(state->AnimName(), path);
        EXPECT_EQ(state->AnimDataClipName(), name) << path;
        EXPECT_EQ(state->ClipNameHashCode(), RUDavadoUtil::GetStringHashCode(name)) << path;
    }
    // The hash multiplies by 31 and adds the next character: (97 * 31 + 98) * 31 + 99 = 96354. A
    // fixed number is needed here because the checks above compare the function only with itself.
    EXPECT_EQ(RUDavadoUtil::GetStringHashCode("abc"), 96354u);
}

TEST_F(AnimationRecordsTest, AStatesLayerIsItsUpperHalfsOrElseItsHighest) {
    struct Case {
        Entries entries;
        bool split;
        UEAnimatorLayer layer;
    };
    // When split, only upper halves count, wherever they stand in the list: a lone lower half on
    // DieLayer gives None, and of two upper halves the second decides here. When not split, the
    // halves are ignored and the highest layer of all the entries wins, which is DieLayer in the
    // sixth case. No entries give None.
    const Case cases[] = {
        {{{SkillLayer, UpMix}, {DownMoveLayer, DownMix}}, true, SkillLayer},
        {{{DownMoveLayer, DownMix}, {RunLayer, UpMix}}, true, RunLayer},
        {{{SkillLayer, UpMix}, {StandbyLayer, UpMix}}, true, StandbyLayer},
        {{{DieLayer, DownMix}}, true, UEAnimatorLayer::None},
        {{{RunLayer, Whole}}, false, RunLayer},
        {{{RunLayer, UpMix}, {DieLayer, DownMix}, {StandbyLayer, Whole}}, false, DieLayer},
        {{}, false, UEAnimatorLayer::None},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Read("s.anim", cases[i].entries, cases[i].split)->GetAnimLayer(), cases[i].layer) << i;
    EXPECT_EQ(record->GetAnimLayerByName("none"), UEAnimatorLayer::None);
}

TEST_F(AnimationRecordsTest, LookupsTakeTheFirstStateOfAName) {
    // Both states store the name run, although the path of the second would give x. Lookups
    // therefore go by the stored name, are exact about case, and stop at the first match.
    const Ref<UEAnimationStateData> first =
        Read({{"a&run.anim", "run", {{RunLayer, Whole}}}, {"b&x.anim", "run", {{DieLayer, UpMix}}}});
    EXPECT_EQ(record->GetAnimStateDataByClipName("run"), first);
    EXPECT_EQ(record->GetAnimStateDataByClipNameHash(RUDavadoUtil::GetStringHashCode("run")), first);
    EXPECT_EQ(record->GetAnimLayerByName("run"), RunLayer);
    EXPECT_FALSE(record->GetAnimStateDataByClipName("Run"));
    EXPECT_FALSE(record->GetAnimStateDataByClipNameHash(1));
}

TEST_F(AnimationRecordsTest, EditingKeepsTheEntriesNamedAfterThePath) {
    const Ref<UEAnimationStateData> state = record->CreateAnimationStateData();
    EXPECT_EQ(state->Parent(), record);
    EXPECT_TRUE(state->isShow());
    state->SetPathName("Model&hero&jump.anim");
    const auto names = [&] {
        std::string text;
        for (const Ref<UEAnimationClipData>& entry : state->AnimList())
            text += entry->ClipName() + ":" + entry->MixType() + ":" + entry->Layer() + " ";
        return text;
    };
    // Setting the path also supplies the entry: one for the whole body, on the standby layer,
    // named after the clip.
    EXPECT_EQ(names(), "jump:None:StandbyLayer ");
    EXPECT_TRUE(state->IsClipNameValid("jump"));

    // Splitting swaps the single entry for two whose names carry a suffix for their half. The
    // valid name stays that of the clip, so the suffixed ones are refused.
    state->IsSplitAnim(true);
    EXPECT_EQ(names(), "jump_mixup:UpMix:StandbyLayer jump_mixdown:DownMix:StandbyLayer ");
    EXPECT_TRUE(state->IsClipNameValid("jump"));
    EXPECT_FALSE(state->IsClipNameValid("jump_mixup"));
    state->SetAnimLayer(SkillLayer);
    // Fresh entries would be back on StandbyLayer, as after the first split, so SkillLayer
    // surviving shows that a repeated call does nothing.
    state->IsSplitAnim(true);
    EXPECT_EQ(names(), "jump_mixup:UpMix:SkillLayer jump_mixdown:DownMix:SkillLayer ") << "no change, no new entries";
    // The label of the layer appears once for each entry, hence twice for a split state.
    EXPECT_EQ(state->GetDisplayNameInEditor(), "jump-技能层-技能层");

    // An empty path is ignored, so the state keeps its path and the names made from it.
    state->SetPathName("");
    EXPECT_EQ(state->AnimName(), "Model&hero&jump.anim");
    state->IsSplitAnim(false);
    state->SetAnimLayer(BaseLayer);
    EXPECT_EQ(names(), "jump:None:BaseLayer ");
    EXPECT_EQ(state->GetDisplayNameInEditor(), "jump-BaseLayer") << "a layer without a label shows its name";
    state->Clear();
    // Without entries there is no layer to show, and only the name remains.
    EXPECT_EQ(state->GetDisplayNameInEditor(), "jump");

    state->SearchName("um");
    EXPECT_TRUE(state->isShow());
    // Only the name is lower-cased and not the search text, so "UM" does not find jump. Callers
    // have to pass lower-case text.
    record->SetSearchText("UM");
    record->SearchName();
    EXPECT_FALSE(state->isShow());
    state->SearchName("");
    EXPECT_TRUE(state->isShow());
    state->SetAnimClipName("Model&hero&JUMP.anim");
    state->SearchName("jump");
    EXPECT_TRUE(state->isShow()) << "in the lower-cased name";
    // Model or MapRes must be a whole piece between separators; Models does not count.
    EXPECT_TRUE(state->NeedRelativeName("Assets&Model&x"));
    EXPECT_TRUE(state->NeedRelativeName("Assets&MapRes&x"));
    EXPECT_FALSE(state->NeedRelativeName("Assets&Models&x"));

    const auto entry = New<UEAnimationClipData>();
    entry->Weight(0.25f);
    // The range is 0 to 1 with both ends allowed. A value outside it is dropped rather than
    // clamped: clamping would leave 0 or 1 in place of 0.25.
    for (const float ignored : {-0.01f, 1.01f})
        entry->Weight(ignored);
    EXPECT_EQ(entry->Weight(), 0.25f);
    entry->Weight(1);
    EXPECT_EQ(entry->Weight(), 1);
    entry->Layer("DieLayer");
    EXPECT_EQ(entry->ActionLayer(), DieLayer);
    // Layer names are matched exactly, and an unknown one throws instead of falling back to a
    // default.
    EXPECT_ANY_THROW(entry->Layer("dielayer"));
}

TEST_F(AnimationRecordsTest, AnEntryFillsInARequest) {
    const Handle<SceneObject> skeleton = SceneObject::Create("Skeleton");
    const Handle<UEAnimationClipConfig> config = skeleton->AddComponent<UEAnimationClipConfig>();
    const auto clip = New<AnimationClip>();
    clip->Name("jump_clip");
    // The empty slot comes first on purpose: it must get an empty name and keep its place, so that
    // names and clips still pair up by index.
    config->ClipArray = {nullptr, clip};

    const Ref<UEAnimationStateData> state =
        Read("Model&hero&jump.anim", {{SkillLayer, UpMix}, {RunLayer, DownMix}}, true);
    state->AnimList()[0]->FadeTime(0.5f);
    state->AnimList()[0]->ClipName("jump_clip");
    // The request only says whether to fade. Zero stays zero, and any other length, 0.3 here, is
    // replaced by the 0.5 of the entry.
    for (const auto& [asked, given] : {std::pair(0.0f, 0.0f), std::pair(0.3f, 0.5f)}) {
        UEAnimationParam request("jump");
        request.FadeLength = asked;
        EXPECT_TRUE(state->AnimList()[0]->GetAnimClip(request));
        EXPECT_EQ(request.Layer, SkillLayer);
        EXPECT_EQ(request.FadeLength, given);
        // The request receives the path of the state as its clip name. The entry's own name,
        // changed above to jump_clip, does not appear in it.
        EXPECT_EQ(request.ClipName, "Model&hero&jump.anim");
        EXPECT_FALSE(request.Clip) << "no model, no skeleton";
    }
    UEAnimationParam lower("jump");
    state->AnimList()[1]->GetAnimClip(lower);
    EXPECT_EQ(lower.ClipName, "Model&hero&jump.anim") << "both halves name one asset";

    // Without names, they are made from the clips; given names are kept.
    EXPECT_EQ(config->GetAnimationClipByName("jump_clip"), clip);
    EXPECT_THAT(config->ClipArrayName, testing::ElementsAre("", "jump_clip"));
    EXPECT_FALSE(config->GetAnimationClipByName("none"));
    // Once names are given they alone count, so the clip is found as "second" and no longer under
    // its own name.
    config->ClipArrayName = {"first", "second"};
    EXPECT_EQ(config->GetAnimationClipByName("second"), clip);
    EXPECT_FALSE(config->GetAnimationClipByName("jump_clip"));
    const auto first = New<AnimationClip>();
    config->ClipArray = {first, clip};
    config->ClipArrayName = {"twin", "twin"};
    EXPECT_EQ(config->GetAnimationClipByName("twin"), first) << "the first of a name";
    Objects::Destroy(skeleton);
    RunFrames();
}

TEST_F(AnimationRecordsTest, BeforeVersionFourAnEntryStoresItsClipNameAsAPath) {
    // Version 3 keeps only the last piece that is not empty, so "&Model&&hero&run&" becomes run.
    // From version 4 on the text is taken as it stands, separators included.
    const std::tuple<uint32_t, std::u16string, std::string> cases[] = {
        {3, u"&Model&&hero&run&", "run"},
        {4, u"Model&run", "Model&run"},
    };
    for (const auto& [version, stored, name] : cases) {
        LaidBytes bytes;
        // Read on its own in these versions, an entry holds its layer and half as text, whereas
        // the version 34 layout above holds them as numbers.
        bytes.Text(stored).Text(u"RunLayer").F32(0.5f, 0.25f).Text(u"UpMix");
        const auto entry = New<UEAnimationClipData>();
        ASSERT_TRUE(entry->Load(bytes.Open(), version));
        EXPECT_EQ(entry->ClipName(), name) << version;
        EXPECT_EQ(entry->ActionLayer(), RunLayer) << version;
        EXPECT_EQ(entry->FadeTime(), 0.25f) << version;
        EXPECT_EQ(entry->GetMixType(), UpMix) << version;
    }
}

TEST_F(AnimationRecordsTest, WritersDeriveTheClipNameFromThePathAgain) {
    // The stored name differs from the file name in the path on purpose; were they the same, the
    // test could not tell which of them a reader used.
    const ModelFile file{.states = {{"attack", "Model&hero&atk01.anim", {{.layer = AttackLayer}}}}};
    const std::string laid = file.Bytes();
    const Ref<UEModelData> data =
        UEModelData::LoadData("test", New<TextAsset>(Bytes(laid.begin(), laid.end())), nullptr);
    ASSERT_TRUE(data);
    const Ref<UEAnimationStateData> state = data->GetModelData<UEAnimationData>()->ClipData()[0];
    EXPECT_EQ(state->AnimDataClipName(), "attack");
    EXPECT_EQ(state->ClipNameHashCode(), RUDavadoUtil::GetStringHashCode("attack"));

    // The entry keeps its own name.
    const LaidBytes saved = LaidBytes::WrittenBy([&](const auto& out) { data->Save(out); });
    // The first load takes the stored name, while saving and loading again gives atk01 from the
    // path, with the hash to match. A lookup by the hash of attack therefore finds this state only
    // before the round trip.
    const Ref<UEModelData> again = UEModelData::LoadData("again", New<TextAsset>(saved.Contents()), nullptr);
    ASSERT_TRUE(again);
    const Ref<UEAnimationStateData> derived = again->GetModelData<UEAnimationData>()->ClipData()[0];
    EXPECT_EQ(derived->AnimDataClipName(), "atk01");
    EXPECT_EQ(derived->ClipNameHashCode(), RUDavadoUtil::GetStringHashCode("atk01"));
    EXPECT_EQ(derived->AnimList()[0]->ClipName(), "attack");
}

TEST_F(AnimationRecordsTest, ClonesAndResetsRecycleStatesAndEntries) {
    const Ref<UEAnimationStateData> state = Read("a&jump.anim", {{SkillLayer, UpMix}, {RunLayer, DownMix}}, true);
    state->AnimList()[1]->Weight(0.5f);
    state->AnimList()[1]->FadeTime(0.1f);
    const auto copy = New<UEAnimationData>();
    copy->Name("old");
    record->Name("Moves");
    ASSERT_TRUE(copy->CloneData(*record));
    EXPECT_EQ(copy->Name(), "Moves");
    ASSERT_EQ(copy->ClipData().Count(), 1);
    const Ref<UEAnimationStateData> cloned = copy->ClipData()[0];
    // The clone has to be deep: new states that point to the new record, and new entries that
    // point to the new states. Sharing them would let a reset of one record empty the other.
    EXPECT_NE(cloned, state);
    EXPECT_EQ(cloned->Parent(), copy);
    EXPECT_TRUE(cloned->IsSplitAnim());
    EXPECT_EQ(cloned->ClipNameHashCode(), state->ClipNameHashCode());
    ASSERT_EQ(cloned->AnimList().Count(), 2);
    EXPECT_EQ(cloned->AnimList()[1]->GetParent(), cloned);
    EXPECT_EQ(cloned->AnimList()[1]->Weight(), 0.5f);
    EXPECT_EQ(cloned->AnimList()[1]->FadeTime(), 0.1f);
    EXPECT_EQ(cloned->AnimList()[1]->GetMixType(), DownMix);

    // A node of another type is refused, and the target ends up empty instead of keeping its
    // earlier states.
    EXPECT_FALSE(copy->CloneData(*New<UENodeData>()));
    EXPECT_TRUE(copy->ClipData().empty());

    // These references are kept to look at the recycled objects. Holding them does not stop the
    // recycling, so code that keeps a state or an entry past a reset sees it blanked and later
    // filled for another owner.
    const Ref<UEAnimationClipData> upper = state->AnimList()[0];
    const Ref<UEAnimationClipData> entry = state->AnimList()[1];
    record->SetSearchText("x");
    record->OnResetClass();
    EXPECT_TRUE(record->ClipData().empty());
    EXPECT_EQ(record->GetSearchText(), "");
    EXPECT_EQ(record->Name(), "");
    EXPECT_EQ(state->AnimName(), "");
    EXPECT_EQ(state->ClipNameHashCode(), 0u);
    EXPECT_FALSE(state->IsSplitAnim() || state->isShow() || state->Parent());
    EXPECT_TRUE(state->AnimList().empty());
    // A blank entry is not all zero: it stands for the whole body on StandbyLayer, with weight 1
    // and a fade time of 0.3. An entry taken from the free list starts from these values.
    EXPECT_EQ(entry->ActionLayer(), StandbyLayer);
    EXPECT_EQ(entry->Weight(), 1);
    EXPECT_EQ(entry->FadeTime(), 0.3f);
    EXPECT_EQ(entry->GetMixType(), UEActionMixType::None);
    EXPECT_FALSE(entry->GetParent());
    EXPECT_EQ(UEAnimationData::GetStateData(), state) << "from the free list";
    EXPECT_EQ(UEAnimationStateData::GetClipData(), upper);
}

TEST_F(AnimationRecordsTest, AStateReadAgainHoldsOnlyTheEntriesItReads) {
    LaidBytes bytes;
    bytes.Text(u"a&run.anim").Text(u"run").Byte(0).I32(1).Text(u"run").I32(RunLayer).F32(1, 0.3f).I32(Whole);
    const auto state = New<UEAnimationStateData>();
    ASSERT_TRUE(state->Load(bytes.Open(), 34));
    // Each open reads from the start again. If the second load added to the first, the state would
    // hold two entries.
    ASSERT_TRUE(state->Load(bytes.Open(), 34));
    EXPECT_EQ(state->AnimList().Count(), 1);
}

} // namespace
