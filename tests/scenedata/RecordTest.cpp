/*
 * Checks how scene records and region events are read from and written to their binary form, for
 * each version, and how they copy, reset, pool their parts and dump to text. Tables pair each
 * record or event kind with a function that lays its bytes through a Layer, which leaves out or
 * pads what a version lacks. The tests load the bare bytes and expect saving to give the padded
 * ones, so one layout serves both directions. Field tests then look up single values of the same
 * tables by name. The last tests pack the event layouts into a region file, start the client with
 * a small script and load a whole map with it.
 */
#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "files/FieldTransfer.h"
#include "files/UETextFile.h"
#include "scene/UEScene.h"
#include "scene/objects/UEScnCollider.h"
#include "scenedata/areas/UEAreasMan.h"
#include "scenedata/areas/UEScnDataArea.h"
#include "scenedata/bezier/UEScnDataBezier.h"
#include "scenedata/bezier/UEScnDataBezierEffect.h"
#include "scenedata/events/CameraEvents.h"
#include "scenedata/events/EnvironmentEvents.h"
#include "scenedata/events/WorldEvents.h"
#include "scenedata/records/UEScnCtrl.h"
#include "scenedata/records/UEScnDataCreature.h"
#include "scenedata/records/UEScnDataDynamicObj.h"
#include "scenedata/records/UEScnDataMine.h"
#include "scenedata/records/UEScnDataNpc.h"
#include "scenedata/records/UEScnDataRegion.h"
#include "support/ClientTest.h"
#include "support/Files.h"
#include "support/HostTest.h"
#include "support/LaidBytes.h"
#include "support/TestMap.h"

using namespace RUDavado;
using namespace Testing;
using enum ScnDataType;

namespace {

/// Lays a record of one version. What the version lacks is left out or, with `padded`, laid with the value that a new
/// record has; that gives the bytes which saving the loaded record must produce.
struct Layer : LaidBytes {
    Layer(uint32_t version, bool padded) : version(version), padded(padded) {}

    // Appends one piece of the layout for this version. With gate 13, the stored value 77 and the
    // other value 0, version 13 gets 77 in both modes, while version 12 gets nothing when bare and
    // 0 when padded. Returns the Layer, so a second gated piece can follow directly.
    Layer& Since(uint32_t gate, const LaidBytes& stored, const LaidBytes& otherwise) {
        if (version >= gate || padded)
            Append(version >= gate ? stored : otherwise);
        return *this;
    }
    /// Id 9 in the data sets 0 and 2.
    Layer& Base(uint32_t listSince) {
        I32(9).Text(u"名a");
        // Before the list form the sets are one mask word: 5 is binary 101, bits 0 and 2. From the
        // list form on they are a count of 2 followed by 0 and 2. Padded bytes take the list at
        // any version, because saving writes the list whatever form was read.
        version >= listSince || padded ? I32(2, 0, 2) : I32(5);
        return *this;
    }

    // The version whose bytes are laid. Layout functions may also read it directly, where a gated
    // piece cannot express the difference.
    uint32_t version;
    bool padded;
};

using L = LaidBytes;

// Common part of the three area kinds, which add their own bytes behind it. The eight floats are
// position (1,2,3), radius 4, length 5, width 6 and the heights 0 and 8. The polygon of three
// points is the triangle (0,0), (4,0), (0,4) on the ground, which a later test uses to ask for a
// point inside.
void LayArea(Layer& b, int type) {
    b.Base(15).I32(type, 2).F32(1, 2, 3, 4, 5, 6, 0, 8);
    b.Since(13, L().I32(77), L().I32(0)).I32(3).F32(0, 0, 4, 0, 0, 4);
}

// Shared by monsters and server NPCs. The first word, present from version 2, is the export id; it
// is laid as 0 because saving writes the record's own id there, and this form gives the record no
// id.
void LayNpcArea(Layer& b) {
    const int generators = b.version >= 4 ? 2 : 1;
    // Versions below 4 hold one generator even though the stored number says 2, so the loader must
    // not trust that number there. Saving writes the number of generators held: version 3 is laid
    // with 2 and comes back with 1.
    b.Since(2, L().I32(0), L().I32(0)).I32(1, b.padded ? generators : 2).F32(1, 2, 3, 4, 5, 6, 7, 8, 9);
    b.Since(4, L().I32(2), L().I32(0)).I32(3, 11, 12);
    b.Since(4, L().I32(13, 14), L().I32(0, 0)).I32(15, 16, 17, 18, 19);
    // The attached areas are a count followed by that many ids. In memory they become one text, so
    // the count 2 with 5 and 7 is seen as "5,7".
    b.Since(2, L().I32(1), L().I32(0)).I32(0, 2, 5, 7);
    for (int i = 0; i < generators; ++i) {
        // Only the first word differs between generators, 100 and 101, which lets a test tell
        // whether their order was kept.
        b.I32(100 + i, 2, 3, 4).F32(0.5f).I32(5, 6, 7, 8, 9, 10, 11, 12, 2);
        // The refresh fields come with version 5. An older generator has the values of a new one,
        // among them a ratio of 1 and not 0, so the padding has to lay 1 too.
        b.Since(5, L().I32(1, 2, 3).F32(0.5f), L().I32(0, 0, 0).F32(1));
    }
}

// One kind of record with its layout. The newest version is both the highest that the tests load
// and the one whose form saving writes, so a new format version needs this number raised and a
// gated piece added to the layout.
struct RecordCase {
    const char* name;
    ScnDataType type;
    uint32_t newest;
    void (*lay)(Layer&);
};

// The names are keys for the lookup by the field tests, and the laid numbers are what those tests
// expect, so a value changed here has to be changed there as well. Runs of consecutive numbers
// make two swapped fields visible.
const RecordCase kRecords[] = {
    {"control", SDT_CONTROL, 1,
     [](Layer& b) { b.I32(1, 2).Zeros(128).I32(3, 4, 5, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14); }},
    {"monster", SDT_MONSTER, 5, LayNpcArea},
    {"npc", SDT_SERVNPC, 5, LayNpcArea},
    {"mine", SDT_MINE, 5,
     [](Layer& b) {
         // The extents are stored as two floats, 7 and 8, for x and z. The height between them is
         // not in the file and is 0 after loading.
         b.I32(2).F32(1, 2, 3, 4, 5, 6, 7, 8).I32(0, 3, 1, 4, 5, 0);
         // A mine before version 3 stores its attached ids too, but they are read past and
         // dropped. The bare bytes therefore hold 2, 5, 7 while the saved ones hold a count of 0,
         // which a plain gated piece cannot say.
         b.version < 3 && b.padded ? b.I32(0) : b.I32(2, 5, 7);
         b.I32(1, 2, 3, 4).F32(0.5f);
     }},
    {"creature", SDT_CREATURE, 11,
     [](Layer& b) {
         // The data sets change from mask to list only in version 11, so version 10 has the mask
         // together with the two floats that were added in that version.
         b.Base(11).F32(1, 2, 3, 4, 5, 6, 7, 8);
         b.Since(10, L().F32(9, 10), L().F32(0, 0)).Text(u"wolf.mod.bytes");
     }},
    {"dynamic", SDT_DYNOBJ, 3,
     [](Layer& b) {
         // Position type 6 and scale 2 close the part that each version has. The display flag
         // follows from version 2 on and counts as off before it.
         b.Base(3).Text(u"gate").Text(u"gate.bytes").I32(4, 5).F32(1, 2, 3, 0, 0, 1).I32(6).F32(2);
         b.Since(2, L().Byte(1), L().Byte(0));
     }},
    {"path effect", SDT_BEZIEREFFECT, 11,
     [](Layer& b) {
         // 70 characters take 140 bytes, whose count needs a second 7-bit group.
         b.Base(11).I32(4).Byte(0x8C, 0x01);
         // The two count bytes are 0x8C, whose low seven bits give 12 and whose top bit says that
         // another byte follows, and 0x01, which adds 128. That makes 140, so exactly 70 units of
         // two bytes must be laid here.
         for (int i = 0; i < 70; ++i)
             b.I16(u'光');
         b.F32(2.5f);
     }},
    {"path", SDT_BEZIER, 7,
     [](Layer& b) {
         // The flag and the float that version 2 brought are 0 and 20 in a new path, so the
         // padding differs from plain zeros here.
         b.Base(7).Since(2, L().Byte(1).F32(8), L().Byte(0).F32(20)).I32(3, 2).Byte(1, 0);
         // Three flags were added one version at a time, and each counts as off in a file older
         // than itself.
         for (const uint32_t gate : {4, 5, 6})
             b.Since(gate, L().Byte(1), L().Byte(0));
         b.I32(2);
         // The points lie at x = 0 and x = 8, and the first segment has its control points on
         // them. Its curve is a straight line, so a length worked out from the points equals the 8
         // that is laid for it.
         for (const float x : {0, 8}) {
             b.F32(x, 0, 0, 1, 0, 0, 3);
             b.Since(3, L().I32(4), L().I32(0));
         }
         // The second segment names no point, and so keeps its stored length.
         b.I32(2).F32(0, 0, 0, 8, 0, 0).I32(0, 1).F32(8).F32(0, 0, 0, 0, 0, 0).I32(-1, 7).F32(99);
         // One sample for moving along the path, with position (1,2,3), time 4 and speed 5, and
         // one entry of six floats in a second list. Before version 2 neither list is stored, and
         // saving writes two counts of 0.
         b.Since(2, L().I32(1).F32(1, 2, 3, 4, 5).I32(1).F32(1, 1, 1, 2, 2, 2), L().I32(0, 0));
     }},
    {"shadow", SDT_AREA, 15, [](Layer& b) { LayArea(b, 0); }},
    {"water", SDT_AREA, 15,
     [](Layer& b) {
         LayArea(b, 1);
         // A water area gained its splash settings in version 12. Those of a new area are not
         // zeros: the two floats are 0.6 and 0.3 and the last flag is on.
         b.Since(12, L().ShortText(u"splash").Byte(1).F32(1, 2).Byte(0), L().Byte(0, 0).F32(0.6f, 0.3f).Byte(1));
     }},
    {"sound", SDT_AREA, 15,
     [](Layer& b) {
         LayArea(b, 2);
         b.ShortText(u"brook").F32(0.5f).Byte(1, 0);
         // The sound ids are one text with bars between them. It is laid with a blank and a part
         // that is no number on purpose: saving must give back the text unchanged, while asking
         // for the ids yields 3, 7 and 0.
         b.Since(11, L().F32(4), L().F32(0)).Since(14, L().ShortText(u"3| 7|x"), L().ShortText(u"0"));
     }},
    {"region", SDT_REGION, 19,
     [](Layer& b) {
         // The words 30, 4 and 1 follow the polygon, and the 4 is the controller's id. The
         // requirement comes after the gated word as level 1, buff 2 at level 3, task 4, its
         // status, the repeat flag and the relation.
         b.Base(19).I32(2, 1).F32(1, 2, 3, 4, 5, 6, 7, 8).I32(1).F32(1, 2).I32(30, 4, 1);
         b.Since(17, L().I32(1), L().I32(0)).I32(1, 2, 3, 4, 1, 1, 0);
         // Three event lists end the record. The first holds one event of kind 6 with the value
         // 44, whose header of two words exists from version 4 on. The second is empty, and the
         // third is stored only from version 2 on.
         b.I32(1, 6);
         b.Since(4, L().I32(8, 2), L().I32(0, 0)).I32(44, 0);
         b.Since(2, L().I32(0), L().I32(0));
     }},
};

// Gives the bytes of one record for a version: bare ones to load from, or padded ones to compare a
// saved record with.
Layer Lay(void (*lay)(Layer&), uint32_t version, bool padded = false) {
    Layer bytes(version, padded);
    lay(bytes);
    return bytes;
}

// Loads a record from its newest layout. The name must be one from the table, since the search
// result is used without a check. The result of loading is not checked here either; the test over
// all versions covers that.
template <class Kind>
Ref<Kind> Loaded(std::string_view name) {
    const RecordCase& kind = *std::ranges::find(kRecords, name, &RecordCase::name);
    const Ref<UEScnData> record = UEScnData::CreateScnDataByType(kind.type);
    record->LoadClient(Lay(kind.lay, kind.newest).Open(), kind.newest);
    return As<Kind>(record);
}

TEST(Records, EveryVersionEndsAtItsLastByteAndSavesInTheNewestForm) {
    for (const RecordCase& kind : kRecords) {
        // Newest first and into one record, so that anything left over from the last use would show.
        const Ref<UEScnData> record = UEScnData::CreateScnDataByType(kind.type);
        // The counter is unsigned, and the loop still ends: after version 1 it becomes 0, which
        // fails the condition before it could wrap round.
        for (uint32_t version = kind.newest; version >= 1; --version) {
            SCOPED_TRACE(fmt::format("{} version {}", kind.name, version));
            // Brings the reused record back to an empty state. A reset that forgot a field would
            // show in an older version that lacks the field, because the value of the version
            // before would then be saved.
            record->Reset();
            const auto file = Lay(kind.lay, version).Open();
            ASSERT_TRUE(record->LoadClient(file, version));
            // Loading alone could succeed after reading too little. With no bytes left, the read
            // length matches the layout of this version exactly.
            EXPECT_EQ(LaidBytes::BytesLeft(file), 0);
            EXPECT_EQ(LaidBytes::WrittenBy([&](const auto& out) { EXPECT_TRUE(record->SaveClient(out)); }).Contents(),
                      Lay(kind.lay, version, true).Contents());
        }
        // Both calls have to refuse: loading without a file, and saving to one that was opened for
        // reading. The second is only reached when the first has returned false.
        EXPECT_FALSE(record->LoadClient(nullptr, 1) || record->SaveClient(LaidBytes().Open()));
    }
}

// Takes values from the layouts and looks for them under the field names, since a round trip alone
// would not notice two fields swapped both in reading and in writing. It also covers what copying
// and resetting take along.
TEST(Records, FieldsLandUnderTheirNames) {
    const auto monster = Loaded<UEScnDataMonster>("monster");
    EXPECT_EQ(std::tuple(monster->Area.CtrlKey, monster->Area.MaxNum, monster->Area.AttachAreaID),
              std::tuple(12, 16, "5,7"));
    // The second generator is asked, because its id 101 also shows that the first one was read to
    // its end.
    EXPECT_EQ(monster->AIGen[1]->TID, 101u);
    EXPECT_EQ(std::pair(monster->AIGen[1]->LoopType, monster->AIGen[1]->SpeedFlag), std::pair(10, 11));
    const auto control = Loaded<UEScnCtrl>("control");
    EXPECT_EQ(std::tuple(control->Key, control->WaitTime, control->StopTime, control->ActiveTime.Week,
                         control->ActiveTime.Day, control->ActiveTimeRange, control->RepeatActived),
              std::tuple(1, 4, 5, 3, 4, 13, 14));
    // A copy keeps its own key; clearing takes it.
    const auto other = New<UEScnCtrl>();
    other->Key = 9;
    other->CloneData(*control);
    EXPECT_EQ(std::pair(other->Key, other->WaitTime), std::pair(9, 4));
    other->Clear();
    EXPECT_EQ(std::pair(other->Key, other->WaitTime), std::pair(0, 0));
    const auto mineRecord = Loaded<UEScnDataMine>("mine");
    // The file has only 7 and 8 for the extents, so the middle value must come out as 0.
    EXPECT_THAT(mineRecord->Area.Exts, IsAt(7, 0, 8));
    EXPECT_EQ(std::pair(mineRecord->AIGen.Refresh, mineRecord->AIGen.Number), std::pair(3, 4));
    const auto creature = Loaded<UEScnDataCreature>("creature");
    EXPECT_EQ(std::pair(creature->ShowRadius, creature->IdleCool), std::pair(9.f, 10.f));
    EXPECT_EQ(std::pair(creature->TriggerRadius, creature->TriggerCool), std::pair(7.f, 8.f));
    const auto dynamic = Loaded<UEScnDataDynamicObj>("dynamic");
    EXPECT_EQ(std::pair(dynamic->ConvexKey, dynamic->ControlKey), std::pair(4u, 5));
    // A mine is saved with its own id for export, and only the mob groups fit a monster.
    const auto mine = New<UEScnDataMine>();
    mine->ID = 7;
    const auto saved = LaidBytes::WrittenBy([&](const auto& out) { EXPECT_TRUE(mine->SaveClient(out)); });
    const auto read = New<UEScnDataMine>();
    ASSERT_TRUE(read->LoadClient(saved.Open(), 5));
    EXPECT_EQ(read->Area.ExportID, 7);
    // So is a monster, whatever export id it held.
    const auto saving = New<UEScnDataMonster>();
    saving->ID = 9;
    saving->Area.ExportID = 3;
    const auto savedMonster = LaidBytes::WrittenBy([&](const auto& out) { EXPECT_TRUE(saving->SaveClient(out)); });
    const auto readMonster = New<UEScnDataMonster>();
    ASSERT_TRUE(readMonster->LoadClient(savedMonster.Open(), UEScnDataVersion::MULTI_DATA_VERSION));
    EXPECT_EQ(readMonster->Area.ExportID, 9);
    // A copy takes the area's place but keeps its own direction towards the server.
    saving->Area.Pos = {1, 2, 3};
    saving->Area.mServerDir = {0.5f, 0, -1};
    readMonster->Area.Pos = {7, 8, 9};
    // This flag is not copied. The target keeps its own true although the source now says false,
    // as checked below.
    saving->Area.ValidOnce = false;
    readMonster->CloneData(saving);
    EXPECT_THAT(readMonster->Area.Pos, IsAt(1, 2, 3));
    EXPECT_THAT(readMonster->Area.mServerDir, IsAt(0, 0, 0));
    EXPECT_TRUE(readMonster->Area.ValidOnce);
    // Generators must be separate objects, or a change to one monster would reach its copy.
    EXPECT_NE(readMonster->AIGen[0], saving->AIGen[0]) << "generators of its own";
    // Only a record of its own kind is copied past the base.
    const auto npc = Loaded<UEScnDataNpc>("npc");
    // Gives the NPC a place that differs from the monster's, so that a wrongly copied area would
    // be seen.
    npc->Area.Pos = {5, 5, 5};
    readMonster->CloneData(npc);
    EXPECT_THAT(readMonster->Area.Pos, IsAt(1, 2, 3));
    UEScnNpcArea group;
    using enum NPC_TYPE;
    // A monster area takes only mob groups and a mixed pack only the normal pack, while the server
    // NPC is accepted here with a mob group.
    for (const auto& [kind, type, fits] : {std::tuple(NPC_MONSTER, NPC_GROUP_TYPE::GROUP_MOB2, true),
                                           {NPC_MONSTER, NPC_GROUP_TYPE::NORMAL_PACK, false},
                                           {MONSTER_NPC_PACK, NPC_GROUP_TYPE::GROUP_MOB2, false},
                                           {MONSTER_NPC_PACK, NPC_GROUP_TYPE::NORMAL_PACK, true},
                                           {NPC_SERVER, NPC_GROUP_TYPE::GROUP_MOB2, true}}) {
        group.NPCType = kind;
        group.GroupType = type;
        EXPECT_EQ(group.IsCorrectType(), fits) << static_cast<int>(kind) << " " << static_cast<int>(type);
    }
    const auto require = Loaded<UEScnDataRegion>("region")->EventRequire;
    EXPECT_EQ(std::tuple(require->PlayerLevel, require->BuffIDReq, require->BuffLvlReq, require->TaskIDReq),
              std::tuple(1, 2u, 3, 4u));
    EXPECT_EQ(std::tuple(require->TaskStatusReq, require->NoRepeatReq, require->RelLogicReq),
              std::tuple(TASK_STATUS::STATUS_UNDERWAY, true, RELATION_LOGIC::LOGIC_AND));

    const auto sound = Loaded<UEScnDataArea>("sound");
    EXPECT_EQ(sound->Name, "名a");
    // The laid text is "3| 7|x": the blank before 7 does no harm, and a part that is no number
    // counts as 0 and keeps its place in the list.
    EXPECT_THAT(As<UESAEAudio>(sound->CurEvent)->GetDataIDs(), testing::ElementsAre(3, 7, 0));
    EXPECT_TRUE(As<UESAEAudio>(sound->CurEvent)->Loop && !As<UESAEAudio>(sound->CurEvent)->Is3DLevel);
    // The point is at height 4, between 0 and 8, and at (1,1) on the ground, inside the triangle
    // whose corners reach from 0 to 4 on both axes.
    EXPECT_TRUE(sound->IsPointIn({1, 4, 1})) << "a sound polygon's box must take in its corners";

    const auto torches = New<UEScnDataBezierEffect>();
    torches->BezierID = 4;
    torches->EffectPath = "Effect&Torch";
    torches->EffectInterval = 2.5f;
    const auto torchesCopy = New<UEScnDataBezierEffect>();
    torchesCopy->CloneData(torches);
    EXPECT_EQ(std::tuple(torchesCopy->BezierID, torchesCopy->EffectPath, torchesCopy->EffectInterval),
              std::tuple(4u, "Effect&Torch", 2.5f));
    torches->Reset();
    EXPECT_EQ(std::tuple(torches->BezierID, torches->EffectPath, torches->EffectInterval), std::tuple(0u, "", 0.f));

    const auto copy = New<UEScnDataArea>();
    copy->CloneData(sound);
    // The source is reset before the copy is looked at, so a shape or a list that both still
    // shared would be found cleared in the copy.
    sound->Reset();
    EXPECT_TRUE(sound->DatSet.empty());
    const auto region = Loaded<UEScnDataRegion>("region");
    // The laid region names an event only in its first list, so one is put into this list by hand
    // for the reset to remove.
    region->LstStayRegionEvent.Add(New<UESRETask>());
    region->Reset();
    EXPECT_TRUE(region->LstStayRegionEvent.empty());
    // The copy has the shape and the data sets of its source but not the id, which was 9 there and
    // stays 0 here.
    EXPECT_TRUE(copy->IsPointIn({1, 4, 1}) && copy->ID == 0 && copy->IsDataSet(2));
}

TEST(Records, EveryStoredFieldOfTheCreatureFileAndTheDynamicObjectsLandsUnderItsName) {
    const auto control = Loaded<UEScnCtrl>("control");
    EXPECT_EQ(std::tuple(control->ControllerID, control->Actived, control->ActiveTimeInvalid, control->StopTimeInvalid),
              std::tuple(2, 3, true, false));
    // Turns a time into a list in its stored order, where the week comes before the day, so one
    // comparison covers the six parts.
    const auto times = [](const UEScnCtrlTime& t) {
        return List<int>{t.Year, t.Month, t.Week, t.Day, t.Hours, t.Minutes};
    };
    // The two times are laid back to back as 1 to 6 and 7 to 12. A part too many or too few in the
    // first would shift the whole second one.
    EXPECT_EQ(times(control->ActiveTime), (List<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(times(control->CStopTime), (List<int>{7, 8, 9, 10, 11, 12}));

    const auto monster = Loaded<UEScnDataMonster>("monster");
    const UEScnNpcArea& area = monster->Area;
    // The area type 1 is the box, and the generator number 2 appears here as an enumerator,
    // separate from the length of the generator list.
    EXPECT_EQ(std::pair(area.AreaType, area.NumGen), std::pair(NpcGenAreaType::Box, NPC_NUM_GEN_TYPE::TYPE2));
    EXPECT_THAT(area.Pos, IsAt(1, 2, 3));
    EXPECT_THAT(area.Dir, IsAt(4, 5, 6));
    EXPECT_THAT(area.Exts, IsAt(7, 8, 9));
    EXPECT_EQ(std::tuple(area.NPCType, area.GroupType, area.AutoRevive),
              std::tuple(NPC_TYPE::NPC_SERVER, NPC_GROUP_TYPE::GROUP_MOB2, 11));
    // The index and the delay, 13 and 14, are stored from version 4 on, between the controller's
    // key 12 and the life time 15. The number 16 that is missing here is the maximum, which the
    // test above checks.
    EXPECT_EQ(std::tuple(area.ActiveIndex, area.ActiveDelay, area.LifeTime, area.BufRegion, area.StandAction,
                         area.Patrol, area.IsExclusive),
              std::tuple(13, 14, 15, 17, 18, 19, true));
    ASSERT_EQ(monster->AIGen.Count(), 2);
    const UEScnNpcAIGen& generator = *monster->AIGen[0];
    EXPECT_EQ(std::tuple(generator.TID, generator.Num, generator.Refresh, generator.Aggressive, generator.OffsetTrn),
              std::tuple(100u, 2, 3, 4, 0.5f));
    EXPECT_EQ(std::tuple(generator.FacHelper, generator.FacAccept, generator.DefFacHelper, generator.DefFacAccept,
                         generator.PathID, generator.DeadTime, generator.NPCType),
              std::tuple(5, 6, 7, 8, 9, 12, NPC_TYPE::NPC_SERVER));
    EXPECT_EQ(std::tuple(generator.RefreshType, generator.RefreshDelayHour, generator.RefreshPeriodHour,
                         generator.RefreshRatio),
              std::tuple(NPC_REFRESH_TYPE::NPC_REFRESH_TYPE_MERGE, 2, 3, 0.5f));

    const auto mine = Loaded<UEScnDataMine>("mine");
    EXPECT_THAT(mine->Area.Pos, IsAt(1, 2, 3));
    EXPECT_THAT(mine->Area.Dir, IsAt(4, 5, 6));
    // In stored order these are 0, 3, 1, 4, 5 after the extents, so the two flags stand on either
    // side of the revive value and a shift by one would change them.
    EXPECT_EQ(std::tuple(mine->Area.NumRes, mine->Area.InitGen, mine->Area.AutoRevive, mine->Area.ValidOnce,
                         mine->Area.CtrlKey, mine->Area.MaxNum, mine->Area.AttachAreaID),
              std::tuple(2, false, 3, true, 4, 5, "5,7"));
    EXPECT_EQ(std::tuple(mine->AIGen.ResType, mine->AIGen.Template, mine->AIGen.HeiOff), std::tuple(1, 2, 0.5f));

    const auto creature = Loaded<UEScnDataCreature>("creature");
    EXPECT_THAT(creature->Position, IsAt(1, 2, 3));
    EXPECT_THAT(creature->Direction, IsAt(4, 5, 6));
    EXPECT_EQ(creature->ModPath, "wolf.mod.bytes");

    const auto dynamic = Loaded<UEScnDataDynamicObj>("dynamic");
    EXPECT_EQ(std::tuple(dynamic->DynPathName, dynamic->DynConvexPathName), std::tuple("gate", "gate.bytes"));
    EXPECT_THAT(dynamic->Position, IsAt(1, 2, 3));
    EXPECT_THAT(dynamic->Dir, IsAt(0, 0, 1));
    EXPECT_EQ(std::tuple(dynamic->PositionType, dynamic->Scale, dynamic->GlobalDisplay), std::tuple(6, 2.f, true));
}

TEST(Records, EveryStoredFieldOfPathsAndAreasLandsUnderItsName) {
    const auto path = Loaded<UEScnDataBezier>("path");
    EXPECT_EQ(std::tuple(path->NextPathID, path->LoopType, path->PassMapVail, path->HighAccuracy),
              std::tuple(3u, BEZIER_LOOP::LOOP_RETURN, true, false));
    // The first segment has its control points on the path's two points, at x = 0 and x = 8.
    const Ref<UEBezierSeg> segment = path->GetSegment(0);
    EXPECT_THAT(segment->HeadCtrl, IsAt(0, 0, 0));
    EXPECT_THAT(segment->TailCtrl, IsAt(8, 0, 0));
    ASSERT_EQ(path->LstPathMoveSamples.Count(), 1);
    const UEBezierSample& sample = *path->LstPathMoveSamples[0];
    EXPECT_THAT(sample.Pos, IsAt(1, 2, 3));
    EXPECT_EQ(std::pair(sample.Time, sample.Speed), std::pair(4.f, 5.f));

    const auto shadow = Loaded<UEScnDataArea>("shadow");
    const Ref<UEScnAreaEvent> shape = shadow->CurEvent;
    EXPECT_THAT(shape->Position(), IsAt(1, 2, 3));
    EXPECT_EQ(std::tuple(shape->Radius(), shape->Length(), shape->Width(), shape->MinHeight(), shape->MaxHeight()),
              std::tuple(4.f, 5.f, 6.f, 0.f, 8.f));
    // The sound id is stored from version 13 on, between the heights and the polygon.
    EXPECT_EQ(shape->ActSpecialSoundId, 77);
}

// A new record starts with one generator of its own kind. For a mine, new and reset are two
// different states: the extents are 3 by 3 when new and 0 after a reset.
TEST(Records, NewMonsterAndNpcRecordsGenerateTheirOwnKindAndAResetMineHasNoExtents) {
    EXPECT_EQ(New<UEScnDataMonster>()->AIGen[0]->NPCType, NPC_TYPE::NPC_MONSTER);
    EXPECT_EQ(New<UEScnDataNpc>()->AIGen[0]->NPCType, NPC_TYPE::NPC_SERVER);
    UEScnDataMine mine;
    EXPECT_THAT(mine.Area.Exts, IsAt(3, 0, 3));
    mine.Reset();
    EXPECT_THAT(mine.Area.Exts, IsAt(0, 0, 0));
    // The number of resources goes back to 1 and not to 0, and the attached areas to "0", the text
    // form of an empty list.
    EXPECT_EQ(std::tuple(mine.Area.NumRes, mine.Area.AttachAreaID), std::tuple(1, "0"));
}

TEST(Records, PartsComeFromTheSharedPoolsFirstInFirstOutAndGoBackOnReset) {
    // The pools are static and outlive a test, so parts that earlier tests returned have to go
    // before their contents can be compared.
    UEScnData::Destroy();
    const auto first = New<UEScnNpcAIGen>();
    const auto second = New<UEScnNpcAIGen>();
    UEScnData::CachedLstAIGen = {first, second};
    EXPECT_EQ(UEScnData::GetCachedAIGen(), first);
    EXPECT_EQ(UEScnData::GetCachedAIGen(), second);
    // The pool is empty by now, so the third request must make a new generator and not hand out
    // one of the first two again.
    const Ref<UEScnNpcAIGen> made = UEScnData::GetCachedAIGen();
    EXPECT_TRUE(made && made != first && made != second);
    // An empty place at the front is taken out, and a new part stands in for it.
    UEScnData::CachedLstSeg = {nullptr, New<UEBezierSeg>()};
    // Held before the request, because taking out the empty place in front moves this segment to
    // the first position.
    const Ref<UEBezierSeg> kept = UEScnData::CachedLstSeg[1];
    const Ref<UEBezierSeg> segment = UEScnData::GetCachedBezierSeg();
    EXPECT_TRUE(segment && segment != kept);
    EXPECT_EQ(UEScnData::CachedLstSeg, List<Ref<UEBezierSeg>>{kept});

    const auto monster = Loaded<UEScnDataMonster>("monster");
    const List<Ref<UEScnNpcAIGen>> generators = monster->AIGen;
    // Emptied after loading, so that what the pool holds after the reset can only have come from
    // this monster, and in the order it had there.
    UEScnData::CachedLstAIGen.Clear();
    monster->Reset();
    EXPECT_TRUE(monster->AIGen.empty());
    EXPECT_EQ(UEScnData::CachedLstAIGen, generators);
    // The id was 101 before. It is reset on its way into the pool, so the next user does not
    // inherit the monster's values.
    EXPECT_EQ(generators[1]->TID, 1u) << "a pooled generator is reset";

    const auto path = Loaded<UEScnDataBezier>("path");
    // Returns the path's points, segments and samples. The generators of the monster above are
    // still pooled, so none of the four pools is empty now.
    path->Reset();
    for (const bool empty : {UEScnData::CachedLstAIGen.empty(), UEScnData::CachedLstPoint.empty(),
                             UEScnData::CachedLstSeg.empty(), UEScnData::CachedLstPathMoveSamples.empty()})
        EXPECT_FALSE(empty);
    UEScnData::Destroy();
    for (const bool empty : {UEScnData::CachedLstAIGen.empty(), UEScnData::CachedLstPoint.empty(),
                             UEScnData::CachedLstSeg.empty(), UEScnData::CachedLstPathMoveSamples.empty()})
        EXPECT_TRUE(empty);
}

TEST(Records, TextDumpsWriteOneLabelledLineAField) {
    TempFolder folder;
    const std::string path = folder.Path("dump.txt");
    const auto file = New<UETextFile>();
    // The text file exists but has not been opened for writing, and both dumps must report that by
    // returning false.
    EXPECT_FALSE(UEScnCtrl().Save(file)) << "a file without a writer takes no dump";
    EXPECT_FALSE(UEScnCtrlTime().Save(file));

    ASSERT_TRUE(file->OpenWrite(path, OPEN_MODE::OPEN_WRITE_CREATE));
    UEScnCtrl ctrl;
    ctrl.Key = 4;
    ctrl.ControllerID = 6;
    ctrl.Name = "gate";
    ctrl.WaitTime = 30;
    ctrl.StopTime = 90;
    ctrl.StopTimeInvalid = true;
    // Just one part is set in each of the two times, so the dump also shows the values the other
    // parts start with: minutes of 0 in the first and hours of -1 in the second.
    ctrl.ActiveTime.Hours = 20;
    ctrl.CStopTime.Minutes = 15;
    ctrl.ActiveTimeRange = 2;
    ctrl.RepeatActived = 1;
    ctrl.DatSet = {1, 3};
    ASSERT_TRUE(ctrl.Save(file));
    // Continues in the same open file. The expected text has the control's own lines first and
    // then the id, the name and the data sets, with a comma after each number including the last.
    ctrl.ExportToTxt(file);
    // The generators' header, read in its order and written as six numbers with nothing between them.
    UEScnNpcHeader header;
    FieldTransfer read = FieldTransfer::Reading(L().I32(5, 1, 2, 3, 4, 6).Open(), 5);
    header.Transfer(read);
    EXPECT_EQ(std::tuple(header.Version, header.NumMonster, header.NumNpc, header.NumResArea, header.NumDynObj,
                         header.NumCtrl),
              std::tuple(5, 1, 2, 3, 4, 6));
    header.Save(*file);
    // The file has to be closed before its text is read back from the disk.
    file->Close();

    // The heading and the first four lines are the same for both times, as neither test value
    // touches them.
    const std::string time = "  CtrlTime----------------------\n  Year:-1\n  Month:-1\n  Week:-1\n  Day:-1\n";
    EXPECT_EQ(ReadFile(path), "\uFEFF  CtrlData--------------------------\n  Key:4\n  ControllerID:6\n  Name:gate\n"
                              "  Actived:1\n  WaitTime:30\n  StopTime:90\n  ActiveTimeInvalid:False\n"
                              "  StopTimeInvalid:True\n" +
                                  time + "  Hours:20\n  Minutes:0\n" + time +
                                  "  Hours:-1\n  Minutes:15\n  ActiveTimeRange:2\n  RepeatActived:1\n"
                                  "ID:0\nName:gate\nDatSet:1,3,\n512346");
}

TEST(Records, GeneratorDumpsNameTheirEnumeratorsAndLeaveOutWhatTheDumpSkips) {
    TempFolder folder;
    const std::string path = folder.Path("dump.txt");
    const auto file = New<UETextFile>();
    ASSERT_TRUE(file->OpenWrite(path, OPEN_MODE::OPEN_WRITE_CREATE));
    // A fresh mine is dumped first and a monster after it into the same file, so the start of the
    // text belongs to the mine and its end to the monster's generator.
    UEScnDataMine().ExportToTxt(file);
    const auto monster = New<UEScnDataMonster>();
    monster->Area.mServerDir = {0.5f, 0, -1};
    monster->ExportToTxt(file);
    file->Close();
    const std::string dump = ReadFile(path);

    // The middle extent is written as an underscore and not as a number, just as the binary form
    // leaves it out.
    EXPECT_THAT(dump, testing::StartsWith("\uFEFFID:0\nName:\nDatSet:\n  MineArea-------------------------\n"
                                          "  Pos:(0,0,0)\n  Dir:(0,0,0)\n  Exts:(3,_,3)\n  InitGen:1\n  AutoRevive:0\n"
                                          "  ValidOnce:1\n  GenID:0\n  CtrlKey:0\n  MaxNum:1\n  ExportID:0\n"
                                          "  AttachNum:0\n  AttachAreaID:0\n  MineAIGen-------------------------\n"
                                          "  ResType:0\n  Template:0\n  Refresh:0\n  Number:1\n  HeiOff:0\n"));
    EXPECT_THAT(dump, testing::HasSubstr("  NpcArea----------------\n  AreaType:Terrain\n  NumGen:TYPE1\n"));
    // The area of a new monster says mixed pack, whereas its generator says monster. The dump must
    // name each by its own value.
    EXPECT_THAT(dump, testing::HasSubstr("  NPCType:MONSTER_NPC_PACK\n  GroupType:NORMAL_MOB\n"));
    EXPECT_THAT(dump, testing::HasSubstr("  AttachAreaID:0\n  AreaID:0\n  mServerDir:(0.5,0,-1)\n  NpcAIGen---"));
    // The refresh fields, which the binary form stores right after the NPC type, are not part of
    // the dump.
    EXPECT_THAT(dump, testing::EndsWith("  DeadTime:0\n  NPCType:NPC_MONSTER\n")) << "the generator's dump stops there";
}

TEST(Records, NewerVersionsAndCutDataAreRefused) {
    const LogCapture log;
    // Version 8 is above the newest of these four kinds, which are 7, 3, 5 and 5. There are more
    // zero bytes than a record with empty lists takes, so the refusal is due to the version and
    // not to missing data.
    for (const ScnDataType type : {SDT_BEZIER, SDT_DYNOBJ, SDT_MONSTER, SDT_MINE})
        EXPECT_FALSE(UEScnData::CreateScnDataByType(type)->Load(LaidBytes().Zeros(400).Open(), 8));
    EXPECT_TRUE(log.Contains("exported by a newer editor"));
    EXPECT_TRUE(log.Contains("UEScnDataDynamicObj load data error version > UEScnDataVersion.DYNAMIC_DATA_VERSION"));
    // Id 1, an empty name and no data sets are followed by area type 3, while the layouts above
    // use only 0, 1 and 2. Enough bytes follow, so it is the type that is refused.
    EXPECT_FALSE(New<UEScnDataArea>()->Load(LaidBytes().I32(1, 0, 0, 3).Zeros(100).Open(), 15));
    // The data set list claims the largest possible count with four bytes left. Such cut data ends
    // in an exception, unlike the unknown type, which returns false.
    EXPECT_ANY_THROW(New<UEScnDataArea>()->Load(LaidBytes().I32(1, 0, INT32_MAX, 3).Open(), 15));
}

TEST(Records, AMaskNamesDataSetsFromBit0ToBit31AndAContainerStartsWithItsVersionAndCount) {
    Layer masked(10, false);
    // Bits 31 and 0 are set, the two ends of the mask. The top bit makes the stored number
    // negative, so a signed shift or an early end of the loop over the bits would show here.
    masked.I32(9).Text(u"wolf").I32(static_cast<int32_t>(0x80000001u)).F32(1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    masked.Text(u"wolf.mod.bytes");
    const auto creature = New<UEScnDataCreature>();
    ASSERT_TRUE(creature->LoadClient(masked.Open(), 10));
    EXPECT_THAT(creature->DatSet, testing::ElementsAre(0u, 31u));

    const auto saved = LaidBytes::WrittenBy(
        [&](const auto& out) { EXPECT_TRUE(UEScnData::SaveContainer(out, SDT_CREATURE, {creature})); });
    // The first eight bytes are the version 11 and the count 1. The creature was read from version
    // 10, and the container still takes the newest version.
    const Bytes header(saved.Contents().begin(), saved.Contents().begin() + 8);
    EXPECT_EQ(header, L().I32(11, 1).Contents());
    // A creature does not belong in a container of areas, and saving reports that by returning
    // false.
    LaidBytes::WrittenBy(
        [&](const auto& out) { EXPECT_FALSE(UEScnData::SaveContainer(out, SDT_AREA, {creature})) << "another type"; });
    for (const auto& [type, version] : {std::pair(SDT_BEZIER, 7),
                                        {SDT_REGION, 19},
                                        {SDT_DYNOBJ, 3},
                                        {SDT_AREA, 15},
                                        {SDT_BEZIEREFFECT, 11},
                                        {SDT_MONSTER, 5}}) {
        // An empty list still gives a complete container: the version of its type and a count of
        // 0.
        const auto empty = [type = type](const auto& out) { EXPECT_TRUE(UEScnData::SaveContainer(out, type, {})); };
        EXPECT_EQ(LaidBytes::WrittenBy(empty).Contents(), L().I32(version, 0).Contents()) << static_cast<int>(type);
    }
}

TEST(Records, TheBaseFormReadsItsDataSetWordAndDropsItAndWritesAList) {
    UEScnData base(SDT_CONTROL);
    // A set that is not in the file, so that it can be seen whether loading touches the list.
    base.DatSet = {3};
    const auto file = L().I32(9).Text(u"门").I32(5, 77).Open();
    ASSERT_TRUE(base.Load(file, 1));
    EXPECT_EQ(std::tuple(base.ID, base.Name, base.DatSet), std::tuple(9u, "门", List<uint32_t>{3}));
    // Just one word was taken for the data sets, and the 77 laid after it is still there. The word
    // 5 was neither read as a mask nor as a count of five.
    EXPECT_EQ(LaidBytes::BytesLeft(file), 4);
    EXPECT_EQ(LaidBytes::WrittenBy([&](const auto& out) { EXPECT_TRUE(base.Save(out)); }).Contents(),
              L().I32(9).Text(u"门").I32(1, 3).Contents());
    EXPECT_FALSE(base.Load(nullptr, 1));
}

TEST(Records, AServerRegionHoldsOneDataSetNumberBeforeVersion13AndAListFromItOn) {
    // In the server's form the single word is a set number: 5 means set 5, whereas the client's
    // older form reads the same word as a mask for the sets 0 and 2. Version 13 is the first with
    // a list, and 12 and 13 test both sides of that border.
    for (const auto& [version, sets, expected] : {std::tuple(12u, L().I32(5), List<uint32_t>{5}),
                                                  {13u, L().I32(2, 0, 2), List<uint32_t>{0, 2}},
                                                  {19u, L().I32(2, 0, 2), List<uint32_t>{0, 2}}}) {
        LaidBytes bytes;
        bytes.I32(9).Text(u"gate").Append(sets).I32(2, 1).F32(1, 2, 3, 4, 5, 6, 7, 8).I32(1).F32(1, 2).I32(30, 4, 1);
        // The server's form has these seven words at each version tested, without the extra word
        // that the client's form has in front of them from version 17 on. The three zeros are the
        // empty event lists.
        bytes.I32(1, 2, 3, 4, 1, 1, 1).I32(0, 0, 0);
        const auto region = New<UEScnDataRegion>();
        const auto file = bytes.Open();
        ASSERT_TRUE(region->Load(file, version)) << version;
        EXPECT_EQ(LaidBytes::BytesLeft(file), 0) << version;
        EXPECT_EQ(region->DatSet, expected) << version;
        EXPECT_EQ(region->ControllerID, 4u) << version;
    }
}

TEST(Records, AnAreaWithoutGeneratorsLoadsNone) {
    // Version 5: the area with a generator count of 0, and nothing after it.
    LaidBytes bytes;
    // The first 7 is the export id and the last one the area's id. The 0 after the area type is
    // the number of generators, and the final 0 is the count of attached areas.
    bytes.I32(7, 1, 0).F32(1, 2, 3, 4, 5, 6, 7, 8, 9).I32(1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 7).I32(0);
    for (const ScnDataType type : {SDT_MONSTER, SDT_SERVNPC}) {
        const auto record = As<NpcAreaRecord>(UEScnData::CreateScnDataByType(type));
        ASSERT_EQ(record->AIGen.Count(), 1) << "a new record holds one generator";
        const auto file = bytes.Open();
        ASSERT_TRUE(record->LoadClient(file, 5));
        EXPECT_EQ(LaidBytes::BytesLeft(file), 0);
        // The generator that a new record starts with has to go as well, or saving would write one
        // that the file did not have.
        EXPECT_TRUE(record->AIGen.empty());
        EXPECT_EQ(std::tuple(record->ID, record->Area.AreaID, record->Area.ExportID), std::tuple(0u, 7u, 7));
    }
}

TEST(Records, AnIdThatIsNoNumberFailsTheListAndIsLogged) {
    const LogCapture log;
    // The count 2 and the id 10 are fine, and the failure comes from the last part, which is also
    // what the log has to name.
    const auto save = [](const auto& out) { EXPECT_FALSE(UEScnNpcArea::SaveStringIDs(out, "2,10,x")); };
    LaidBytes::WrittenBy(save);
    EXPECT_TRUE(log.Contains("The id 'x' is not a number"));
}

TEST(Records, AnIdListWritesAsManyIdsAsItsCountSays) {
    // The first number of the text is its count. An empty text, a count of 0, or a count above the
    // ids that follow, as in "2,10", gives an empty list. A count below them is replaced:
    // "1,10,11" is written as 2, 10, 11.
    const std::pair<const char*, LaidBytes> cases[] = {{"", L().I32(0)},
                                                       {"0,5", L().I32(0)},
                                                       {"2,10", L().I32(0)},
                                                       {"2,10,11", L().I32(2, 10, 11)},
                                                       {"1,10,11", L().I32(2, 10, 11)}};
    for (const auto& [text, expected] : cases) {
        const auto save = [text = text](const auto& out) { EXPECT_TRUE(UEScnNpcArea::SaveStringIDs(out, text)); };
        EXPECT_EQ(LaidBytes::WrittenBy(save).Contents(), expected.Contents()) << text;
    }
}

// One kind of region event. The layout covers only what follows the header, so whoever uses it
// lays the header's two words first, and it takes the form as an argument because client and
// server store different fields.
struct EventCase {
    int kind;
    void (*lay)(Layer&, bool client);
};

// Holds the kinds 1 to 13 in rising order without a gap. The region file writes them in this
// order, and the script test relies on the place in the list being equal to the kind.
const EventCase kEvents[] = {
    {1,
     [](Layer& b, bool client) {
         b.F32(1)
             .I32(1, 0, 1)
             .Text(u"雨")
             .I32(0, 1)
             .F32(1, 2, 3, 4, 5, 6, 7, 8)
             .I32(1)
             .F32(4, 3, 2, 1)
             .I32(1)
             .Text(u"fx");
         b.Since(11, L().I32(1).Text(u"sky"), L().I32(0, 0));
         // The server's form ends here. The fields of versions 14 and 15 exist only for the
         // client, and those a file lacks have starting values that are partly not zero, such as
         // 1.5 and 1.
         if (client) {
             b.Since(14, L().I32(2).F32(3, 4, 5, 1, 1, 1, 1), L().I32(0).F32(1.5f, 0, 0, 0, 0, 0, 1));
             b.Since(15, L().F32(0.5f, 0.25f), L().F32(1, 0));
         }
     }},
    {2,
     [](Layer& b, bool client) {
         client ? b.I32(1).F32(1, 2, 3, 4, 5, 6).I32(0, 1) : b.I32(0, 0).F32(1);
         // Both forms grew at the end but at different versions: the client's in 18 by two floats,
         // the server's in 7 by three.
         client ? b.Since(18, L().F32(7, 8), L().F32(0, 0)) : b.Since(7, L().F32(1, 2, 3), L().F32(0, 0, 0));
     }},
    {3,
     [](Layer& b, bool client) {
         b.I32(2).Text(u"a").Text(u"镜头");
         if (client)
             b.Since(16, L().I32(1).F32(2), L().I32(0, 0));
         b.I32(5);
         b.Since(6, L().I32(1), L().I32(0)).Since(12, L().I32(1), L().I32(0));
     }},
    {4,
     [](Layer& b, bool client) {
         // In the paddings below, a word of 0 also stands for a float of 0, an empty text and an
         // empty list, since each of them is four zero bytes.
         b.I32(7).Text(u"gate").Text(u"open").I32(1).F32(1, 2, 3, 4).Text(u"noise").F32(5);
         b.Since(3, L().F32(6).I32(1), L().I32(0, 0)).Since(9, L().Text(u"mat"), L().I32(0));
         if (client)
             b.Since(13, L().F32(2).I32(1).Text(u"_Color").I32(5).F32(1, 2, 3, 4), L().I32(0, 0));
     }},
    {5, [](Layer& b, bool) { b.I32(12, 3); }},
    {6, [](Layer& b, bool) { b.I32(44); }},
    {7, [](Layer& b, bool) { b.F32(2).I32(1).Text(u"乐"); }},
    {8, [](Layer&, bool) {}},
    {9, [](Layer& b, bool) { b.I32(3, 12, 7, 30); }},
    {10, [](Layer& b, bool) { b.I32(5, 7, 2); }},
    {11, [](Layer& b, bool) { b.F32(1).I32(1, 0).F32(1, 2, 3, 4, 5, 6, 7); }},
    {12, [](Layer& b, bool) { b.I32(1).F32(1, 2, 3, 4, 5, 6, 7, 8, 9, 10).I32(1).F32(1, 2, 3, 4, 5, 6, 7, 8); }},
    {13, [](Layer& b, bool) { b.I32(2, 300, 10).F32(2, 0.5f); }},
};

// Loads each kind in both forms at the versions 1 to 19, copies it and saves the copy. The copy is
// what gets saved, so a field that copying forgets fails the comparison just like one that reading
// or writing forgets.
TEST(RegionEvents, EveryKindFormAndVersionIsReadCopiedAndWritten) {
    for (const EventCase& c : kEvents) {
        for (const bool client : {false, true}) {
            for (uint32_t version = 1; version <= 19; ++version) {
                SCOPED_TRACE(fmt::format("kind {} client {} version {}", c.kind, client, version));
                Layer stored(version, false);
                // The header, here id 8 and a 2, exists from version 4 on. Older files begin
                // directly with the event's own fields, and the id must then be 0.
                c.lay(stored.Since(4, L().I32(8, 2), L()), client);
                const auto file = stored.Open();
                const auto event = UEScnRegionEvent::CreateEvent(static_cast<REGION_EVENT_TYPE>(c.kind));
                ASSERT_TRUE(client ? event->LoadForClient(file, version) : event->LoadForServer(file, version));
                EXPECT_EQ(LaidBytes::BytesLeft(file), 0);
                EXPECT_EQ(event->EventID, version >= 4 ? 8u : 0u);

                // A copy has every field but the header.
                const auto copy = UEScnRegionEvent::CreateEvent(event->EventType());
                // An event copied onto itself must keep its contents. Clearing a list before
                // filling it from the source would lose them, and the copy made next would show
                // it.
                event->CloneData(event);
                copy->CloneData(event);
                Layer expected(version, true);
                // The copy was made without a header, so two zeros are expected in place of 8 and
                // 2, and they are written at any version.
                expected.I32(0, 0);
                c.lay(expected, client);
                const auto save = [&](const auto& out) {
                    client ? copy->SaveForClient(out) : copy->SaveForServer(out);
                };
                EXPECT_EQ(LaidBytes::WrittenBy(save).Contents(), expected.Contents());
            }
        }
    }
}

TEST(RegionEvents, FieldsLandUnderTheirNames) {
    // Loads one kind in the client's form at version 19, with the header that this version has.
    const auto loaded = [](REGION_EVENT_TYPE type) {
        Layer stored(19, false);
        stored.I32(8, 2);
        std::ranges::find(kEvents, static_cast<int>(type), &EventCase::kind)->lay(stored, true);
        const auto event = UEScnRegionEvent::CreateEvent(type);
        EXPECT_TRUE(event->LoadForClient(stored.Open(), 19));
        return event;
    };
    const auto fog = As<UESREFog>(loaded(REGION_EVENT_TYPE::EVENT_FOG));
    EXPECT_EQ(std::pair(fog->FogStartDistance, fog->FogEndDistance), std::pair(5.f, 6.f));
    const auto lock = As<UESRECameraLock>(loaded(REGION_EVENT_TYPE::EVENT_CAMERA_LOCK));
    EXPECT_EQ(std::pair(lock->CameraPos, lock->CameraRotation), std::pair(Vector3(1, 2, 3), Vector3(4, 5, 6)));
    EXPECT_EQ(std::pair(lock->IsLockMoveX, lock->IsLockMoveY), std::pair(false, true));
    EXPECT_EQ(std::pair(lock->CameraDist, lock->MoveTime), std::pair(7.f, 8.f));
    const auto shake = As<UESRECameraShake>(loaded(REGION_EVENT_TYPE::EVENT_CAMERA_SHAKE));
    EXPECT_EQ(std::pair(shake->MaxTime, shake->Period), std::pair(300, 10));
    const auto sky = As<UESRECameraAndSkyControl>(loaded(REGION_EVENT_TYPE::EVENT_CAMERA_SKY_CONTROL));
    // The layout holds two runs of floats that both start at 1, so the numbers 5 to 8 appear under
    // the axis here as well as under the camera's speed and angles below.
    EXPECT_EQ(std::pair(sky->AxisForAxis, sky->RotateSpeedForAxis), std::pair(Vector3(5, 6, 7), 8.f));
    EXPECT_EQ(std::tuple(sky->CameraPitchAngle, sky->CameraYawAngle, sky->CameraMaxSpeed, sky->CameraAcc,
                         sky->CameraZRotateMinAngle, sky->CameraZRotateMaxAngle),
              std::tuple(1.f, 2.f, 5.f, 6.f, 7.f, 8.f));
    const auto teleport = As<UESRETeleport>(loaded(REGION_EVENT_TYPE::EVENT_TELEPORT));
    EXPECT_EQ(std::tuple(teleport->DungeonId, static_cast<int>(teleport->TeleportType), teleport->HomeIndex),
              std::tuple(5, 7, 2));
    const auto buff = As<UESREPlayerTriggerBuff>(loaded(REGION_EVENT_TYPE::EVENT_TRIGGER_BUFF));
    EXPECT_EQ(std::pair(buff->BuffSkillID, buff->BuffSkillLvl), std::pair(12u, 3));

    // A copy of a building event holds properties of its own.
    const Ref<UEScnRegionEvent> gate = loaded(REGION_EVENT_TYPE::EVENT_DYNBUILDING_ELEMENT);
    const auto copy = As<UESREDynamicBuildingEvent>(UEScnRegionEvent::CreateEvent(gate->EventType()));
    copy->CloneData(gate);
    ASSERT_EQ(copy->Propertys.Count(), 1);
    EXPECT_NE(copy->Propertys[0], As<UESREDynamicBuildingEvent>(gate)->Propertys[0]);
}

TEST(RegionEvents, WithoutAFileNothingIsReadOrWritten) {
    // Goes through the kinds 1 to 13 by number, so a new kind has to extend this range to be
    // covered.
    for (int kind = 1; kind <= 13; ++kind) {
        const auto event = UEScnRegionEvent::CreateEvent(static_cast<REGION_EVENT_TYPE>(kind));
        // Each pair is joined by an "or", so both forms must return false for the check to pass.
        EXPECT_FALSE(event->LoadForServer(nullptr, 19) || event->LoadForClient(nullptr, 19)) << kind;
        EXPECT_FALSE(event->SaveForServer(nullptr) || event->SaveForClient(nullptr)) << kind;
    }
}

TEST(RegionEvents, ANewFogIsOnAndGreyFrom33To600) {
    const auto fog = As<UESREFog>(UEScnRegionEvent::CreateEvent(REGION_EVENT_TYPE::EVENT_FOG));
    EXPECT_TRUE(fog->FogEnable);
    EXPECT_EQ(fog->FogColor, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(std::pair(fog->FogStartDistance, fog->FogEndDistance), std::pair(33.f, 600.f));
}

/// Four regions around the origin, each with every kind of event on entering: a circle, one that has a controller,
/// one that asks for level 30, and a square high up.
Bytes RegionFile() {
    // The container begins with version 19 and the count 4, followed directly by the regions.
    Layer file(19, false);
    file.I32(19, 4);
    for (int id = 1; id <= 4; ++id) {
        const bool highSquare = id == 4;
        // Position at the origin, radius 5, length and width 10, then the two heights. The first
        // three regions have 0 for both heights, which takes in a point at height 0 but not one at
        // 25; the square reaches from 20 to 30.
        file.I32(id).Text(u"区").I32(1, 0, highSquare, 0).F32(0, 0, 0, 5, 10, 10, highSquare * 20, highSquare * 30);
        // After the empty polygon, the third word is the controller's id, 1 for region 2 and 0 for
        // the others. The level asked for is the first word of the requirement, and the count of
        // entering events follows it.
        file.I32(0, 0, id == 2, 0, 0).I32(id == 3 ? 30 : 0, 0, 0, 0, 0, 0, 0).I32(std::size(kEvents));
        for (const EventCase& c : kEvents) {
            // The event id is made from region and kind, for example 4 and 13 give 413, so the
            // script's result shows which event it has read.
            file.I32(c.kind, 100 * id + c.kind, 0);
            c.lay(file, true);
        }
        // The second list is empty, and the third holds one event of kind 6 with an empty header
        // and the value 40 plus the region's id. The script checks exactly this sequence, so the
        // two must change together.
        file.I32(0, 1, 6, 0, 0, 40 + id);
    }
    return file.Contents();
}

class RegionFileTest : public ClientTest {
protected:
    /// Starts the client with that ending of the main script, and loads a map with the regions.
    Ref<UEScene> Load(const std::string& script, const List<Ref<UEScnData>>& areas = {}) {
        TestMap map("Vale");
        map.Set("region", RegionFile());
        // The areas file is added only when a test brings areas; the other tests load a map
        // without it.
        if (!areas.empty())
            map.AddRecords("areas", areas);
        // The files must be in the app folder before the client starts and loads the map.
        for (const auto& [path, contents] : map.files)
            folders.WriteApp("Assets/Resources/" + path, contents);
        Boot(script);
        EXPECT_TRUE(RunTo(State::GAMELOGIN));

        const Ref<UEScene> scene = RUDavadoRoot::Scene();
        scene->OnEnterSceneCallBack.Add([] {});
        RUDavadoUtil::LoadScene(map.Path(), 0, false, false);
        // Waits for the load to end, whether it worked or not, so a test that needs the map has to
        // check the scene for a failure itself.
        EXPECT_TRUE(RunUntil([&] { return !scene->IsInSceneLoading(); }));
        return scene;
    }

    // Reads the events of a region on the script's side. It shares the file with the loader, so it
    // has to read to the end of the region, or the next one would start at the wrong place. The
    // name failAt is nil unless a test sets it, and no id equals nil; setting it to 2 makes the
    // assertion fail at region 2.
    static constexpr char kReader[] = R"(
        entering, controllers = {}, {}
        function Main.LoadRegionEvent(id, file, version)
            entering[id] = {}
            for i = 1, file:ReadInt32() do
                entering[id][i] = RUDavado.UEScnRegionEvent.CreateEvent(file:ReadInt32())
                assert(entering[id][i]:LoadForClient(file, version))
            end
            assert(id ~= failAt and file:ReadInt32() == 0 and file:ReadInt32() == 1 and file:ReadInt32() == 6)
            file:ReadUInt32() file:ReadInt32()
            controllers[id] = file:ReadUInt32()
        end
    )";
};

TEST_F(RegionFileTest, TheScriptReadsTheEventsAndJudgesTheRequirements) {
    ASSERT_FALSE(Load(kReader)->IsLoadFailed());
    // The controller list shows that the last word of each region was reached, 41 to 44, and 413
    // is the id of the thirteenth event in the fourth region.
    EXPECT_EQ(Lua("return table.concat(controllers, ' ') .. ' ' .. entering[4][13].EventID"), "41 42 43 44 413");

    // Asks at (1, y, 1), which is inside the ground shape of each of the four regions, so that
    // height, controller and requirement decide. An answer of nil becomes an empty text.
    Lua(R"(function At(y, check)
        return table.concat(RUDavado.RUDavadoUtil.BuildPosInRegions(Host.Vector3(1, y, 1), check) or {}, " ")
    end)");
    // Region 2 is missing because it has a controller and has not been made valid yet, and region
    // 4 because it begins at height 20.
    EXPECT_EQ(Lua("return At(0)"), "1 3");
    EXPECT_EQ(Lua("return At(25)"), "4");
    EXPECT_EQ(Lua("RUDavado.RUDavadoRoot.Scene:SetDynRegionValid(2, true) return At(0)"), "1 2 3");
    // The check function drops region 3, which asks for level 30. Region 2 is present because the
    // line before made it valid, so the order of these queries matters.
    EXPECT_EQ(Lua("return At(0, function(region) return region.EventRequire.PlayerLevel <= 10 end)"), "1 2");
}

TEST_F(RegionFileTest, EachAreaQueryStartsFromNothing) {
    const auto shade = New<UEScnDataArea>();
    shade->ID = 1;
    // The map is loaded with data set 0, so both areas are put into that set.
    shade->DatSet = {0};
    const auto brook = New<UEScnDataArea>();
    brook->ID = 2;
    brook->DatSet = {0};
    brook->RegionType = AREA_TYPE::TYPE_AUDIO;
    brook->CurEvent = UEScnAreaEvent::CreateEvent(AREA_TYPE::TYPE_AUDIO);
    // Ten metres from the other area, which stays at the origin. The point halfway between them at
    // x = 5 lies in neither.
    brook->CurEvent->Position({10, 0, 0});
    for (const Ref<UEScnDataArea>& area : {shade, brook}) {
        area->CurEvent->MinHeight(-1);
        area->CurEvent->MaxHeight(1);
    }
    const Ref<UEAreasMan> areas = Load("", {shade, brook})->AreasMan();
    EXPECT_TRUE(areas->IsPointInArea({})->ShadowOrWater.IsIn);
    EXPECT_EQ(areas->IsPointInArea({10, 0, 0})->Audios.Count(), 1);
    // The two queries before have each found something, so a result carried over from either of
    // them would show up here.
    const Ref<AreaTraceInfoSet> nowhere = areas->IsPointInArea({5, 0, 0});
    EXPECT_FALSE(nowhere->ShadowOrWater.IsIn);
    EXPECT_TRUE(nowhere->Audios.empty());
}

TEST_F(RegionFileTest, AnUnloadedDynamicObjectTakesItsColliderAway) {
    const Ref<UEScene> scene = Load("");
    const auto crate = New<UEScnDataDynamicObj>();
    crate->ID = 5;
    // Two objects with the crate's id but of different kinds, which shows that unloading goes by
    // kind and id together and takes away the collider alone.
    for (const ScnObjType kind : {ScnObjType::SOT_COLLIDE, ScnObjType::SOT_DYNBUILDING}) {
        const auto handle = New<UEScnCollider>();
        handle->ObjType = kind;
        handle->ID = 5;
        scene->AddScnObject(handle);
    }
    crate->UnLoad();
    EXPECT_FALSE(scene->GetScnObject(ScnObjType::SOT_COLLIDE, 5));
    EXPECT_TRUE(scene->GetScnObject(ScnObjType::SOT_DYNBUILDING, 5));
}

TEST_F(RegionFileTest, WithoutTheScriptEveryRegionStillLoads) {
    const Ref<UEScene> scene = Load("");
    EXPECT_FALSE(scene->IsLoadFailed());
    // The regions are there with their ids even though no script function has read their events.
    EXPECT_THAT(scene->GetScnDataDict(SDT_REGION)->Keys(), testing::ElementsAre(1, 2, 3, 4));
}

TEST_F(RegionFileTest, AScriptErrorFailsTheLoadAndMakesUpNoRegion) {
    // The setting goes in front of the script text, which begins with a line break and so keeps
    // the two statements apart.
    const Ref<UEScene> scene = Load(std::string("failAt = 2") + kReader);
    EXPECT_THAT(scene->LoadError(), testing::HasSubstr("data&region.bytes"));
    // Region 1 was complete before the script failed at region 2, and it stays. Neither the failed
    // region nor those after it may appear.
    EXPECT_THAT(scene->GetScnDataDict(SDT_REGION, true)->Keys(), testing::ElementsAre(1));
}

} // namespace
