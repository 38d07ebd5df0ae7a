/*
 * Checks how action records and their items are loaded, saved, copied, sorted and pooled, in the
 * binary and the text form of a model file. EveryKind lays one action out by hand for a given
 * version; Loaded reads those bytes as a bare action list, LoadModel reads them inside a whole
 * model file, and Saved turns a list back into bytes, so that two lists can be compared in one
 * step. Saving takes no version: it writes the newest layout, which LoadModel reads by default.
 * The tests at the end cover the rules around the records: factories and defaults, layer slots,
 * labels and the list's editing calls.
 */
#include "action/TypeNameAttributes.h"
#include "action/UEActionDef.h"
#include "action/UEActionManData.h"
#include "action/UELogicActionBarMan.h"
#include "action/items/HangActions.h"
#include "action/items/ShakeActions.h"
#include "action/items/UEAnimationAction.h"
#include "action/items/UEAttAction.h"
#include "action/items/UECameraAnimationAction.h"
#include "action/items/UEEntityAttachActionAction.h"
#include "action/items/UEHideAction.h"
#include "action/items/UERoleEffectAction.h"
#include "action/items/UESceneEffectAction.h"
#include "action/items/UESoundCompAction.h"
#include "client/RUDavadoUtil.h"
#include "files/UEEditTextFile.h"
#include "host/asset/TextAsset.h"
#include "host/text/Encoding.h"
#include "model/data/UEModelData.h"
#include "support/EngineTest.h"
#include "support/Files.h"
#include "support/LaidBytes.h"
#include "support/ModelFile.h"

namespace {

using namespace RUDavado;
using namespace Testing;
using testing::ElementsAre;

// Put in the files beside the names. Where a test gets 777 back, the hash came from the file;
// where it gets GetStringHashCode of the name, it was worked out again.
constexpr uint32_t kStoredHash = 777;

/// Reads a record from the text twin of its file: lines of UTF-16 text, as a file of that version holds them.
template <class Record>
bool ReadText(const Record& record, const std::string& lines, uint32_t version) {
    // The file object and the bytes must use the same encoding. If the open fails, LoadText is not
    // reached and the result is false.
    const auto text = New<UEEditTextFile>(Encoding::Utf16());
    return text->OpenRead(Encoding::Utf16().Encode(lines)) && record->LoadText(text, version);
}

/// One action with an item of every kind, as a file of that version holds it. No field has its default.
LaidBytes EveryKind(uint32_t version) {
    LaidBytes laid;
    // Adds a field only from the version that brought it in. The binary form carries no field
    // names, so these calls must stay in file order: one field too many or too few shifts all that
    // follow.
    const auto since = [&](uint32_t first, const LaidBytes& more) {
        if (version >= first)
            laid.Append(more);
    };
    // Version 11 alone holds these values as whole numbers scaled by 10000: 0.25 is laid as 2500
    // and 1.25 as 12500. It covers trigger time, volume, pitch and animation time; the other
    // fractions are plain floats in that version too.
    const auto decimal = [&](float value) { version == 11 ? laid.I32(std::lround(value * 10000)) : laid.F32(value); };
    // The start shared by the items: type, trigger time and, from version 32, the ignore-all flag.
    const auto head = [&](int type) {
        laid.I32(type);
        decimal(0.25f);
        since(32, LaidBytes().Byte(1));
    };

    // One action in the list, then the record's own version, 3, which is separate from the file's
    // version.
    laid.I32(1, 3);
    // The layer is stored by name before version 11 and by number from then on; 30 is SKILL_LAYER.
    version < 11 ? laid.Text(u"SKILL_LAYER") : laid.I32(30);
    laid.Text(u"斩");
    // Version 26 already holds the hash, but the loader is expected to use it only from 27. At 26
    // it must still be read past, or the life time after it would be read from the wrong place.
    since(26, LaidBytes().I32(kStoredHash));
    laid.F32(1.5f);
    since(16, LaidBytes().F32(0.5f));
    laid.Byte(1);
    since(6, LaidBytes().I32(2));
    since(7, LaidBytes().I32(3));
    // Must equal the number of head calls below: ten single ones and three from the loop. Change
    // it whenever an item is added or removed.
    laid.I32(13);

    head(1);
    // The last three floats are the rotation, so Rot.y is 90. The two flags are OffsetFollow, off,
    // and RotFollow, on.
    laid.Text(u"ring").F32(1, 2, 3, 0, 90, 0).Byte(0, 1);
    since(5, LaidBytes().Byte(1));
    since(9, LaidBytes().Byte(1));
    head(2);
    laid.Text(u"glow").Text(u"HH_tou");
    since(22, LaidBytes().Text(u"LeftHand"));
    // Ended with the action, but not attached to the actor. The newer fields went in on both sides
    // of this pair, not only at the end of the item.
    laid.Byte(1, 0);
    since(19, LaidBytes().F32(4, 5, 6, 0, 1, 0, 0));
    // The 2 is the relative model type ATTACH; files before version 20 lack it and give NONE.
    since(20, LaidBytes().I32(2).Text(u"RightHand"));
    since(29, LaidBytes().Byte(1));
    since(31, LaidBytes().Byte(0));
    head(4);
    // A single path became a list in version 25. The count of 2 serves both the paths and the
    // ratios after them, which have no count of their own; an older file gives one path with the
    // ratio 10.
    version < 25 ? laid.Text(u"a.ogg") : laid.I32(2).Text(u"a.ogg").Text(u"b.ogg").I32(3, 7);
    decimal(0.5f);
    decimal(2);
    laid.Byte(1, 0);
    since(23, LaidBytes().Byte(1));
    since(24, LaidBytes().I32(4).F32(8));
    since(30, LaidBytes().I32(5));
    head(8);
    laid.Text(u"skill");
    since(30, LaidBytes().I32(kStoredHash));
    decimal(1.25f);
    since(34, LaidBytes().Byte(1));
    // These three types share one layout, and all of them load as HangItemData.
    for (const int hangType : {16, 512, 1024}) {
        head(hangType);
        laid.Text(u"Back").Text(u"HH_Spine").Text(u"CC_Grip");
    }
    head(32);
    // After the mode come the longest time 300, the period 30, the amplitude 2 and the weakening
    // 0.5. The text form puts the mode after the period instead.
    laid.I32(1).Text(u"LeftAndRight").I32(300, 30).F32(2, 0.5f);
    since(33, LaidBytes().F32(12));
    // The camera curve item has no fields beyond the shared start.
    head(64);
    head(256);
    laid.F32(0.75f).Byte(0, 0);
    // The flag of version 28 sits before the last byte of the older layout, so a reader that
    // looked for it at the end would swap two flags.
    since(28, LaidBytes().Byte(1));
    laid.Byte(0);
    head(2048);
    // The same fields as the camera's shake, but closed by a loop flag and without a distance.
    laid.I32(1).Text(u"UpAndDown").I32(200, 10).F32(3, 0.25f).Byte(1);
    head(4096);
    laid.Text(u"Back").Byte(1).Text(u"open");
    since(26, LaidBytes().I32(kStoredHash));
    head(0x100000);
    laid.Text(u"bolt");
    since(9, LaidBytes().Byte(1));
    since(18, LaidBytes().Byte(1));
    return laid;
}

// Takes the list by plain reference because saving changes it: the action's name hash is worked
// out again from the name.
Bytes Saved(UEActionManData& list) {
    return LaidBytes::WrittenBy([&](const auto& file) { EXPECT_TRUE(list.Save(file)); }).Contents();
}

// Demands that no byte is left over. A gate that skips a field can still load without an error,
// and the rest of the file then shows it.
Ref<UEActionManData> Loaded(const LaidBytes& laid, uint32_t version) {
    const auto list = New<UEActionManData>();
    const Ref<UEBinaryFile> file = laid.Open();
    EXPECT_TRUE(list->Load(file, version));
    EXPECT_EQ(LaidBytes::BytesLeft(file), 0);
    return list;
}

// Returns null when the model cannot be loaded, which the tests of damaged files rely on.
Ref<UEModelData> LoadModel(std::span<const uint8_t> actions, uint32_t version = 34) {
    const std::string bytes = ModelFile{.version = version, .actions = {actions.begin(), actions.end()}}.Bytes();
    return UEModelData::LoadData("test", New<TextAsset>(Bytes(bytes.begin(), bytes.end())), nullptr);
}

class ActionRecordsTest : public EngineTest {};

/// An item that counts how often it is asked to preload, and refuses.
class RefusingItem : public UEActionData {
public:
    // Claims the type Visible without being the class that the factory makes for it. The editing
    // test uses this mismatch to show which items a copy leaves out.
    RefusingItem() : UEActionData(UEActionDataType::Visible) {}
    bool PreLoadData(LOAD_ASYNC) override { return ++asked, false; }
    int asked = 0;
};

TEST_F(ActionRecordsTest, EveryVersionLoadsToTheLastByteAndSavesAsTheNewest) {
    // Running through all versions puts both sides of each gate to the test, such as 15 and 16 for
    // the time on move.
    for (uint32_t version = 4; version <= 34; ++version) {
        SCOPED_TRACE(version);
        const Ref<UEActionManData> list = Loaded(EveryKind(version), version);
        const UEEntityActionData& action = *list->GetActionByName("斩");
        ASSERT_EQ(action.GetDataCount(), 13);
        EXPECT_EQ(action.ActionLayer(), UEACTIONLAYER::SKILL_LAYER);
        // 26 is the odd case: the hash is in the file, yet the one worked out from the name is
        // expected.
        EXPECT_EQ(action.ActionNameHashCode(), version >= 27 ? kStoredHash : RUDavadoUtil::GetStringHashCode("斩"));
        EXPECT_EQ(action.LiftTimeOnMove, version >= 16 ? 0.5f : 3);
        // Branch and priority came in one after the other, so version 6 has the stored branch 2
        // with the default priority NORMAL, and version 5 has both defaults.
        EXPECT_EQ(action.Branch() + action.Priority(),
                  version >= 7 ? "2HIGHEST" : (version == 6 ? "2NORMAL" : "0NORMAL"));
        for (const Ref<UEActionData>& item : action.LstData) {
            EXPECT_FLOAT_EQ(item->TriggerTime, 0.25f);
            EXPECT_EQ(item->CanPlayIgnoreAll, version >= 32);
            // The type told from the item's class must agree with the type the item reports.
            EXPECT_EQ(UEActionDataTypeNameAttribute::GetTypeFlag(item), item->ActionType());
        }

        const auto sound = action.GetActionData<UEActionSoundCompData>();
        EXPECT_FLOAT_EQ(sound->Volume, 0.5f);
        EXPECT_EQ(sound->SoundRatios, (version >= 25 ? List<int>{3, 7} : List<int>{10}));
        EXPECT_TRUE(sound->Loop && !sound->Is3DLevel);
        EXPECT_FLOAT_EQ(sound->Pitch, 2);
        EXPECT_EQ(sound->SoundPath, (version >= 25 ? List<std::string>{"a.ogg", "b.ogg"} : List<std::string>{"a.ogg"}));
        EXPECT_EQ(std::pair(sound->LimitNum, sound->LimitDuration),
                  version >= 24 ? std::pair(4, 8.0f) : std::pair(-1, -1.0f));
        const auto animation = action.GetActionData<UEActionAnimationData>();
        EXPECT_FLOAT_EQ(animation->AnimTime, 1.25f);
        EXPECT_EQ(animation->AnimPathNameHash, version >= 30 ? kStoredHash : RUDavadoUtil::GetStringHashCode("skill"));
        const auto glow = action.GetActionData<UEActionRoleEffectData>();
        EXPECT_EQ(glow->RelativeModelType(), version >= 20 ? "ATTACH" : "NONE");
        EXPECT_EQ(glow->FollowScale, version < 31);
        EXPECT_TRUE(glow->DestroyByAction && !glow->AttachToActor) << "ended by the action, placed free";
        const auto ring = action.GetActionData<UEActionSceneEffectData>();
        EXPECT_TRUE(!ring->OffsetFollow && ring->RotFollow && ring->Rot.y == 90);
        EXPECT_EQ(ring->SetToGround, version >= 5);
        EXPECT_EQ(ring->UsingBeginCastPos, version >= 9);
        const auto attack = action.GetActionData<UEActionAttackActionData>();
        EXPECT_TRUE(attack->UsingBeginTargetPos == (version >= 9) && attack->UsingInEditor == (version >= 18));
        const auto shake = action.GetActionData<UEActionCameraShakeData>();
        EXPECT_TRUE(shake->Mode() == "LeftAndRight" && shake->MaxTime == 300 && shake->Amplitude == 2);
        EXPECT_TRUE(shake->Period == 30 && shake->WeakValue == 0.5f);
        EXPECT_TRUE(action.GetActionData<UEActionEntityShakeData>()->Loop);
        EXPECT_EQ(action.GetActionData<UEActionHideData>()->HideNameBind, version >= 28);
        EXPECT_EQ(action.GetActionData<UEActionAttachHomingData>()->AttachedNode, "HH_Spine");
        for (const Ref<UEActionData>& item : action.LstData) {
            if (const auto hang = As<HangItemData>(item))
                EXPECT_EQ(hang->AttachName + " " + hang->AttachedNode + " " + hang->AttachNode,
                          "Back HH_Spine CC_Grip");
        }
        EXPECT_EQ(action.GetActionData<UEActionEntityAttachActionData>()->LogicBarHashCode,
                  version >= 27 ? kStoredHash : RUDavadoUtil::GetStringHashCode("open"));

        // The same bytes again, now within a model. Its table of effects lists the scene effect
        // and the role effect under the action's name, in item order.
        const Ref<UEModelData> model = LoadModel(EveryKind(version).Contents(), version);
        ASSERT_TRUE(model);
        EXPECT_THAT(model->GetActionEffectRefDic()->ValueOr("斩"), ElementsAre("ring", "glow"));
        // Saving replaces the stored 777 by the name's hash, which is why the next check expects
        // it on the action itself and not only in the bytes.
        const Bytes saved = Saved(*list);
        EXPECT_EQ(action.ActionNameHashCode(), RUDavadoUtil::GetStringHashCode("斩")) << "saved, it keeps the name's";
        // Loading the saved bytes as the newest version and saving once more must change nothing.
        // A field written but not read back, or read into the wrong place, would show here.
        EXPECT_EQ(Saved(*LoadModel(saved)->GetActionManData()), saved);
    }
}

TEST_F(ActionRecordsTest, TheTextTwinAndCopiesKeepWhatIsStored) {
    const Ref<UEModelData> model = LoadModel(EveryKind(34).Contents());
    const Ref<UEActionManData> list = model->GetActionManData();
    const TempFolder folder;
    const std::string path = folder.Path("model.txt");
    ASSERT_TRUE(model->SaveModelByPathAsText(path));
    const Ref<UEModelData> twin = UEModelData::LoadModelDataByPathAsText(path);
    ASSERT_TRUE(twin);
    // The text form has no line for the distance, so the twin reads 0 where the binary file had
    // 12. It is put back by hand, or the byte comparison below would fail on this one known
    // difference.
    float& distance = twin->GetActionManData()->ActionList[0]->GetActionData<UEActionCameraShakeData>()->Distance;
    EXPECT_EQ(std::exchange(distance, 12), 0) << "it has no line";
    EXPECT_EQ(Saved(*twin->GetActionManData()), Saved(*list));

    // The items' lines have no version gates: an older twin holds the ignore-all flag too.
    const auto stored = ReadFile(path);
    std::string text = Encoding::Utf16().Decode(Bytes(stored.begin(), stored.end()));
    // The version line and the bounds line are edited together to make the file pass for one of
    // version 20.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>("MODEL_DATA_VERSION: 34", "MODEL_DATA_VERSION: 20"),
          {"OverrideBounds: False\n", ""}}) {
        // Stops the test if a line is worded differently by now; replacing at npos would throw
        // instead of naming the text that was not found.
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), from.size(), to);
    }
    const Bytes older = Encoding::Utf16().Encode(text);
    const std::string olderPath = folder.Write("older.txt", std::string(older.begin(), older.end()));
    const Ref<UEModelData> old = UEModelData::LoadModelDataByPathAsText(olderPath);
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->GetActionManData()->ActionList[0]->LstData[0]->CanPlayIgnoreAll);

    const auto copy = New<UEActionManData>();
    copy->CloneData(list);
    // The copied items must point to the copied action, not back to the source.
    EXPECT_EQ(copy->ActionList[0]->LstData[0]->GetEntityActionData(), copy->ActionList[0]);
    // The source item was loaded with the stored hash 777. It is given the name it already has
    // before the two lists are compared.
    list->ActionList[0]->GetActionData<UEActionAnimationData>()->Animation("skill");
    EXPECT_EQ(Saved(*copy), Saved(*list));

    // The recycled records must not lend their values to the fields that an old file lacks.
    const Bytes fresh = Saved(*Loaded(EveryKind(10), 10));
    // Hands back records filled from a file of version 34. A file of version 10 has no time on
    // move, for example, so it must give the default 3 and not the 0.5 a recycled record held
    // before. The bytes to compare with were taken before this call.
    copy->ClearActionLst();
    EXPECT_EQ(Saved(*Loaded(EveryKind(10), 10)), fresh);
}

TEST_F(ActionRecordsTest, ATextTwinIsReadByItsKeysWithoutGatesAndAMissingLineReadsAsNothing) {
    const auto list = New<UEActionManData>();
    // Version 10 is below the binary gates for the numbered layer, the name hash and the
    // ignore-all flag, yet all three lines are read.
    ASSERT_TRUE(ReadText(
        list,
        "Action Count: 2\n"
        "mVersion: 2\nmLayer: 30\nActName: \"slash\"\nmNameHashCode: 777\nmLifeTime: 1.5\nmLifeTimeOnMove: 0.5\n"
        "IsLoop: True\nmBranch: 2\nmPriority: 3\ncount: 1\nActionType: 64\nTriggerTime: 0.25\nCanPlayIgnoreAll: True\n"
        "mLayer: 20\nActName: \"run\"\ncount: 0\n",
        10));
    ASSERT_EQ(list->ActionList.Count(), 2);
    const UEEntityActionData& slash = *list->ActionList[0];
    EXPECT_EQ(std::tuple(slash.Version, slash.ActionLayer(), slash.ActName(), slash.ActionNameHashCode(),
                         slash.LiftTime, slash.LiftTimeOnMove, slash.IsLoop, slash.Branch(), slash.GetPriority()),
              std::tuple(2, UEACTIONLAYER::SKILL_LAYER, std::string("slash"), 777u, 1.5f, 0.5f, true, std::string("2"),
                         LOADPRIORITY::HIGHEST));
    ASSERT_EQ(slash.GetDataCount(), 1);
    EXPECT_TRUE(slash.LstData[0]->TriggerTime == 0.25f && slash.LstData[0]->CanPlayIgnoreAll);
    // Absent lines give zero and not the record's defaults, and the missing hash stays 0 rather
    // than being worked out from "run".
    const UEEntityActionData& run = *list->ActionList[1];
    EXPECT_EQ(std::tuple(run.ActionLayer(), run.ActName(), run.ActionNameHashCode(), run.LiftTime, run.IsLoop),
              std::tuple(UEACTIONLAYER::MOVE_LAYER, std::string("run"), 0u, 0.0f, false));

    const auto alone = New<UEEntityActionData>();
    // A single record is read without the line for the number of actions.
    ASSERT_TRUE(ReadText(alone, "mLayer: 30\nActName: \"a\"\nmNameHashCode: 777\ncount: 0\n", 10));
    EXPECT_TRUE(alone->ActionLayer() == UEACTIONLAYER::SKILL_LAYER && alone->ActionNameHashCode() == 777)
        << "read alone";
}

TEST_F(ActionRecordsTest, DamagedActionsFailTheModel) {
    const Bytes whole = EveryKind(34).Contents();
    // Cuts the actions off after each possible number of bytes, from none to all but the last. No
    // shorter piece may pass for a complete list.
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(LoadModel(std::span(whole).first(size))) << size;

    const auto actionOf = [](const LaidBytes& item) {
        // A minimal valid action of version 34 around one item: a count of 1, record version 0,
        // layer 30, name, hash, two times, loop flag, branch 0, priority 1 and one item. The zeros
        // behind it give the item's fields something to read, so a refusal of an unknown type is
        // not just a file that ended too soon.
        return LaidBytes().I32(1, 0, 30).Text(u"a").I32(1).F32(1, 1).Byte(0).I32(0, 1, 1).Append(item).Zeros(64);
    };
    // The control case: the zeros serve as trigger time and flag, and the bytes left over do no
    // harm.
    EXPECT_TRUE(LoadModel(actionOf(LaidBytes().I32(64)).Contents()));
    EXPECT_FALSE(LoadModel(actionOf(LaidBytes().I32(128)).Contents()));
    EXPECT_TRUE(log.Contains("unknown type Material"));
    // After the item's start comes a path count of INT32_MAX with only 64 zero bytes behind it.
    // The load must give up and return false.
    EXPECT_FALSE(LoadModel(actionOf(LaidBytes().I32(4).F32(0).Byte(0).I32(INT32_MAX)).Contents())) << "sound paths";
}

TEST_F(ActionRecordsTest, NamesSortWithoutCaseThenByPinyinAndUnnamedLast) {
    const auto list = New<UEActionManData>();
    for (const char* name : {"", "斩", "B", "^", "", "ab", "待机", "z", "a", "_", "a"})
        list->AddAction(nullptr)->ActName(name);
    // The player sorts the list it was given, not a copy, so the results are read from the list
    // itself.
    const auto player = New<UELogicActionBarMan>();
    ASSERT_TRUE(player->SetData(list));
    player->Sort(false);
    // The descending order is the exact reverse of the ascending one, so here the unnamed actions
    // come first.
    EXPECT_THAT(list->GetActionNameList(), ElementsAre("", "", "斩", "待机", "^", "z", "B", "ab", "a", "a", "_"));
    player->Sort(true);
    // B sorts as b, which puts it after "ab". The sign ^ comes after z and before the Chinese
    // names, although its code is lower than that of _. 待 (dai) goes before 斩 (zhan).
    EXPECT_THAT(list->GetActionNameList(), ElementsAre("_", "a", "a", "ab", "B", "z", "^", "待机", "斩", "", ""));
    // A repeated name is listed once, in the order of the list as it is now sorted.
    EXPECT_THAT(list->GetTheSameNameLst(), ElementsAre("a", ""));
    EXPECT_EQ(UEActionManData::GetSpellByOneChar(u'啊'), 200) << "the first code of A";
    EXPECT_EQ(UEActionManData::GetSpellByOneChar(u'亍'), 0) << "past the last initial";
    EXPECT_EQ(UEActionManData::GetSpellByOneChar(u'，'), 0) << "a sign, before the first initial";
}

TEST(ActionItems, TheFactoryMakesEachTypeWithItsDefaults) {
    // The types are single bits, so sums such as 3 = 1 + 2 or 0x100001 = 0x100000 + 1 are not
    // types. The factory answers them with null.
    for (const int type : {0, 3, 5, 128, 0x100001})
        EXPECT_FALSE(UEActionData::CreateActionData(static_cast<UEActionDataType>(type))) << type;
    for (const int type : {0, 3, 5, 6, 7, 128, 0x100001})
        EXPECT_FALSE(UEActionBase::CreateActionBase(static_cast<UEActionDataType>(type))) << type;
    EXPECT_TRUE(As<UEAttAction>(UEActionBase::CreateActionBase(UEActionDataType::AttackAction)));
    const auto make = [](UEActionDataType type) {
        const Ref<UEActionData> item = UEActionData::CreateActionData(type);
        EXPECT_TRUE(item && item->ActionType() == type && UEActionDataTypeNameAttribute::GetTypeFlag(item) == type &&
                    item->TriggerTime == 0 && !item->CanPlayIgnoreAll)
            << static_cast<int>(type);
        // Its runtime kind is pooled under the same type.
        const Ref<UEActionBase> action = UEActionBase::CreateActionBase(type);
        // A fresh action knows its type, but answers to it only once SetData has given it an item.
        EXPECT_TRUE(action && action->ActionType == type && !action->IsTypeAction(type)) << static_cast<int>(type);
        action->SetData(item);
        EXPECT_TRUE(action->IsTypeAction(type) && !action->IsTypeAction(UEActionDataType::None));
        return item;
    };
    const auto hide = As<UEActionHideData>(make(UEActionDataType::Visible));
    EXPECT_TRUE(hide->EndTime == 1 && hide->HideSelf && hide->HideAttach && hide->Recover && !hide->HideNameBind);
    for (const UEActionDataType type : {UEActionDataType::CameraShake, UEActionDataType::EntityShake}) {
        const auto shake = As<ShakeItemData>(make(type));
        EXPECT_TRUE(shake->MaxTime == 400 && shake->Period == 20 && shake->Amplitude == 1 && shake->WeakValue == 0.1f);
        EXPECT_EQ(shake->Mode(), "Random");
    }
    // The three hanging types differ by default only in the carrier's node; the slot and the
    // item's own node are the same.
    const std::pair<UEActionDataType, const char*> hangs[] = {{UEActionDataType::StartOpration, "HH_RightHandWeapon"},
                                                              {UEActionDataType::AttachHoming, "HH_RightHandWeapon"},
                                                              {UEActionDataType::AttachSurround, "HH_FuKong004"}};
    for (const auto& [type, carrierPoint] : hangs) {
        const auto hang = As<HangItemData>(make(type));
        EXPECT_EQ(hang->AttachName + " " + hang->AttachedNode + " " + hang->AttachNode,
                  std::string("RightHand ") + carrierPoint + " CC_Weapon");
    }
    const auto sound = As<UEActionSoundCompData>(make(UEActionDataType::ActionSound));
    EXPECT_TRUE(sound->Volume == 1 && sound->Pitch == 1 && sound->Is3DLevel && sound->LimitNum == -1 &&
                sound->LimitDuration == -1);
    const auto glow = As<UEActionRoleEffectData>(make(UEActionDataType::ActorEffect));
    EXPECT_TRUE(glow->BindPoint == "default" && glow->BindAttachHangerName == "default" && glow->DestroyByAction &&
                glow->AttachToActor && glow->FollowScale && glow->RelativeModelType() == "NONE");
    EXPECT_TRUE(As<UEActionSceneEffectData>(make(UEActionDataType::SceneEffect))->OffsetFollow);
    const auto attached = As<UEActionEntityAttachActionData>(make(UEActionDataType::EntityAttachAction));
    EXPECT_TRUE(attached->PlayOrStop && attached->AttachName == "RightHand" && attached->Layer() == "NONE");
    // These have no further defaults checked here; the checks within make are enough.
    for (const UEActionDataType type :
         {UEActionDataType::AnimationQueue, UEActionDataType::CameraCurve, UEActionDataType::AttackAction})
        make(type);

    // The camera curve item is its head alone: copied and reset by the base.
    const auto curve = As<UEActionCameraAnimationData>(make(UEActionDataType::CameraCurve));
    const auto source = New<UEActionCameraAnimationData>();
    source->TriggerTime = 0.5f;
    source->CanPlayIgnoreAll = true;
    ASSERT_TRUE(curve->CloneData(*source));
    EXPECT_TRUE(curve->TriggerTime == 0.5f && curve->CanPlayIgnoreAll);
    const auto owner = New<UEEntityActionData>();
    // Gives the item an owner first, so that the reset has a link to clear.
    curve->InitClass(owner);
    curve->OnResetClass();
    EXPECT_TRUE(curve->TriggerTime == 0 && !curve->CanPlayIgnoreAll && !curve->GetEntityActionData());
    // Its text has no version gates.
    ASSERT_TRUE(ReadText(curve, "TriggerTime: 0.5\nCanPlayIgnoreAll: True\n", 20));
    EXPECT_TRUE(curve->TriggerTime == 0.5f && curve->CanPlayIgnoreAll);

    EXPECT_THAT(UEActionDataTypeNameAttribute::GetActionTypeName().Keys(),
                ElementsAre("None", "SceneEffect", "ActorEffect", "ActionSound", "AnimationQueue", "StartOpration",
                            "CameraShake", "AttackAction", "Visible", "AttachSurround", "AttachHoming",
                            "EntityAttachAction", "EntityShake", "CameraCurve"));
    // The table for running actions lacks the entity's attach action and shake, and names the type
    // Visible "AttachVisible" with a label of its own. The two tables cannot stand in for each
    // other.
    const LabelTable kinds = UEActionTypeNameAttribute::GetActionTypeName();
    EXPECT_THAT(kinds.Keys(), ElementsAre("None", "SceneEffect", "ActorEffect", "ActionSound", "AnimationQueue",
                                          "StartOpration", "CameraShake", "AttackAction", "AttachVisible",
                                          "AttachSurround", "AttachHoming", "CameraCurve"));
    EXPECT_EQ(kinds.ValueOr("AttachVisible"), "隐藏挂件");
    EXPECT_EQ(UEActionDataTypeNameAttribute::GetActionTypeName().ValueOr("Visible"), "隐藏");
}

TEST_F(ActionRecordsTest, AShakesTextHasItsModeAfterItsPeriodAndNoDistance) {
    const auto shake = New<UEActionCameraShakeData>();
    ASSERT_TRUE(ReadText(shake,
                         "TriggerTime: 0.5\nCanPlayIgnoreAll: False\nmVersion: 3\nMaxTime: 300\nPeriod: 30\n"
                         "Mode: \"UpAndDown\"\nAmplitude: 2\nWeakValue: 0.5\nDistance: 7\n",
                         34));
    // The distance line in the text is passed over: the field stays 0, not 7.
    EXPECT_EQ(std::tuple(shake->mVersion, shake->MaxTime, shake->Period, shake->Mode(), shake->Amplitude,
                         shake->WeakValue, shake->Distance),
              std::tuple(3, 300, 30, std::string("UpAndDown"), 2.0f, 0.5f, 0.0f));

    // A reset gives every field its default again.
    shake->Distance = 7;
    // The distance is set just before because the text left it at 0, where a reset that forgot it
    // would go unnoticed.
    shake->OnResetClass();
    EXPECT_EQ(std::tuple(shake->mVersion, shake->MaxTime, shake->Period, shake->Mode(), shake->Amplitude,
                         shake->WeakValue, shake->Distance),
              std::tuple(0, 400, 20, std::string("Random"), 1.0f, 0.1f, 0.0f));
}

TEST_F(ActionRecordsTest, AnAttackItemsTextHasItsNameAndBothFlags) {
    const auto attack = New<UEActionAttackActionData>();
    ASSERT_TRUE(ReadText(attack,
                         "TriggerTime: 0.5\nCanPlayIgnoreAll: False\nAttackActionName: \"Bolt\"\n"
                         "UsingBeginTargetPos: True\nUsingInEditor: True\n",
                         34));
    EXPECT_EQ(std::tuple(attack->AttackActionName, attack->UsingBeginTargetPos, attack->UsingInEditor),
              std::tuple(std::string("Bolt"), true, true));
}

TEST(ActionLayers, EachLayerHasItsSlotAndALifeIsNeverNegative) {
    using enum UEACTIONLAYER;
    // Slots run from 0 to 12 without gaps, while the layer values are spaced out: MOVE_LAYER is 20
    // and SKILL_LAYER 30. MAX and values that are no member give -1, which must not be used as an
    // index.
    const std::pair<UEACTIONLAYER, int> slots[] = {{NONE, 0},
                                                   {STANDBY_LAYER, 1},
                                                   {STRIKE_LAYER, 2},
                                                   {MOVE_LAYER, 3},
                                                   {SKILL_LAYER, 4},
                                                   {INSTANT_SKILL_LAYER, 5},
                                                   {BUFF_LAYER, 6},
                                                   {NO_DISPLACE_CONTROL_LAYER, 7},
                                                   {DISPLACE_CONTROL_LAYER, 8},
                                                   {DEATH_LAYER, 9},
                                                   {SPECIAL_ONE_LAYER, 10},
                                                   {SPECIAL_TWO_LAYER, 11},
                                                   {SPECIAL_THREE_LAYER, 12},
                                                   {MAX, -1},
                                                   {UEACTIONLAYER(55), -1}};
    for (const auto& [layer, slot] : slots)
        EXPECT_EQ(UEActionDef::GetIndexOfActionLayer(layer), slot) << int(layer);
    EXPECT_EQ(UEActionDef::FixCorrectTime(1.25f), 1.25f);
    EXPECT_EQ(UEActionDef::FixCorrectTime(-0.5f), 0);
}

TEST(ActionLabels, ToolsAndDebugTextsShowTheMembersSo) {
    // Joins a table into one string of "key:label " parts, so the comparison covers the order of
    // the entries too. A space follows the last part as well, and the expected texts must end in
    // one.
    const auto entries = [](const LabelTable& table) {
        std::string text;
        for (const auto& [key, label] : table)
            text += key + ":" + label + " ";
        return text;
    };
    const std::pair<const LabelTable*, const char*> tables[] = {
        {&UEActionDef::AnimationLayerType,
         "StandbyLayer:待机层 SmallHitLayer:小受击层 RunLayer:移动层 AttackLayer:移动攻击层 DownMoveLayer:移动下半身层 "
         "BigHitLayer:大受击层 SkillLayer:技能层 ControlLayer:无位移控制层 DisplaceControlLayer:有位移控制层 "
         "DieLayer:死亡层 "},
        {&UEActionDef::ActionLayerType,
         "STANDBY_LAYER:待机层级 STRIKE_LAYER:受击层级 MOVE_LAYER:移动层级 SKILL_LAYER:技能层级 "
         "INSTANT_SKILL_LAYER:瞬发技能层级 BUFF_LAYER:buff层级 NO_DISPLACE_CONTROL_LAYER:无位移控制层级 "
         "DISPLACE_CONTROL_LAYER:有位移控制层级 DEATH_LAYER:死亡层级 SPECIAL_ONE_LAYER:特殊1层级 "
         "SPECIAL_TWO_LAYER:特殊2层级 SPECIAL_THREE_LAYER:特殊3层级 "},
        {&UEActionDef::AnimationMixType, "None:不融合 UpMix:上半身融合 DownMix:下半身融合 "},
        {&UEActionDef::ActionBranchDic, "-1:全系 0:第0系 1:第1系 2:第2系 "},
        {&UEActionDef::ActionPriorityDic, "LOW:最低级 NORMAL:普通级 HIGH:高级 HIGHEST:最高级 "},
        {&UEActionDef::RoleEffectRelativeModelTypeDic, "NONE:不使用 SKIN:身体发射 ATTACH:挂件发射 "}};
    for (const auto& [table, expected] : tables)
        EXPECT_EQ(entries(*table), expected);
}

TEST_F(ActionRecordsTest, TheListAnswersForEditingTools) {
    const auto list = New<UEActionManData>();
    for (const char* name : {"", "b", "", "d"}) {
        const Ref<UEEntityActionData> action = list->AddAction(nullptr);
        action->ActName(name);
        const auto effect = New<UEActionSceneEffectData>();
        // The number is the count after adding, so the effects are called "fx-1", "fx-b2", "fx-3"
        // and "fx-d4".
        effect->EffectName = std::string("fx-") + name + std::to_string(list->ActionList.Count());
        action->AddActionData(effect);
    }
    // Leaves "d" with only a role effect that has no name, and the action then has no entry in the
    // table of effects. The two unnamed actions share the key "null".
    list->ActionList[3]->DelData(0);
    list->ActionList[3]->AddActionData(New<UEActionRoleEffectData>());
    const auto effects = list->GetActionEffectRefDic();
    EXPECT_THAT(effects.Keys(), ElementsAre("null", "b"));
    EXPECT_THAT(effects.ValueOr("null"), ElementsAre("fx-3")) << "the later one";

    const Ref<UEEntityActionData> odd = list->ActionList[1];
    odd->Layer("MOVE_LAYER");
    // Names are matched with their case; an unknown one leaves the layer as it was.
    odd->Layer("move_layer");
    EXPECT_EQ(odd->ActionLayer(), UEACTIONLAYER::MOVE_LAYER);
    odd->Branch("-1");
    // -1 works from both sides: an action of branch -1 fits whatever branch is asked for, and
    // asking for -1 fits an action of branch 2.
    EXPECT_TRUE(odd->IsBranch(0) && odd->IsBranch(7));
    odd->Branch("2");
    EXPECT_TRUE(odd->IsBranch(-1) && odd->IsBranch(2) && !odd->IsBranch(1));
    // The priority is accepted as a number in text or as a member's name.
    odd->Priority("3");
    EXPECT_EQ(odd->GetPriority(), LOADPRIORITY::HIGHEST);
    odd->Priority("LOW");
    EXPECT_EQ(odd->GetPriority(), LOADPRIORITY::LOW);

    // The result is the index to select next. Removing the last of four gives 2, removing the
    // first of three gives 0, and index 9 removes nothing and gives the last index, 1.
    EXPECT_EQ(list->RemoveAction(3), 2) << "the new last";
    EXPECT_EQ(list->RemoveAction(0), 0);
    EXPECT_EQ(list->RemoveAction(9), 1);
    EXPECT_EQ(list->ActionList.Count(), 2);
    EXPECT_FALSE(list->GetActionInListByIndex(2) || list->GetActionInListByIndex(-1));
    EXPECT_FALSE(list->CloneData(2) || list->CloneData(-1) || list->CloneData(Ref<UEActionManData>()));
    EXPECT_EQ(list->ActionList.Count(), 2);

    const auto first = New<RefusingItem>();
    const auto second = New<RefusingItem>();
    list->ActionList[0]->AddActionData(first);
    list->ActionList[0]->AddActionData(second);
    // One refusal makes the whole result false, but must not stop the loop before the second item
    // is asked.
    EXPECT_FALSE(list->ActionList[0]->PreLoadData(LOAD_ASYNC::ASYNC));
    EXPECT_EQ(first->asked + second->asked, 2) << "every item is asked";
    const auto copy = New<UEEntityActionData>();
    copy->CloneData(*list->ActionList[0]);
    EXPECT_EQ(copy->GetDataCount(), 1) << "items of another class than their type's are not copied";

    // A reset keeps the description, and gives the items back to their pools, which reset them.
    const auto described = New<UEEntityActionData>();
    described->Explain = "for the tools";
    const auto held = New<UEActionHideData>();
    held->TriggerTime = 2;
    described->AddActionData(held);
    described->OnResetClass();
    EXPECT_EQ(described->Explain, "for the tools");
    EXPECT_TRUE(described->GetDataCount() == 0 && held->TriggerTime == 0);
    // From the back, because removing index 1 first would move the second item into its place. The
    // scene effect from the start of the test is left as the only item.
    list->ActionList[0]->DelData(2);
    list->ActionList[0]->DelData(1);

    // Read over a record that holds an item: the items it held go, and its layer is the undefined 5.
    const Ref<UEEntityActionData> reread = list->ActionList[0];
    ASSERT_EQ(reread->GetDataCount(), 1);
    // A record by itself, without the list's count: record version 0, layer 5, and a final 0 for
    // no items.
    ASSERT_TRUE(reread->Load(LaidBytes().I32(0, 5).Text(u"a").I32(1).F32(1, 1).Byte(0).I32(0, 1, 0).Open(), 34));
    EXPECT_EQ(reread->GetDataCount(), 0);
    EXPECT_EQ(static_cast<int>(reread->ActionLayer()), 5);
    EXPECT_EQ(list->CloneData(0)->ActionLayer(), UEACTIONLAYER::NONE) << "a copy takes only a named layer";

    // A negative count is no error: the load succeeds and leaves the list empty, just as a count
    // of 0 does.
    for (const int count : {0, -3}) {
        ASSERT_TRUE(list->Load(LaidBytes().I32(count).Open(), 34));
        EXPECT_EQ(list->ActionList.Count(), 0) << "the records held before are gone";
    }
}

} // namespace
