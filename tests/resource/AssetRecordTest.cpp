#include "core/UEMonoHelperUtil.h"
#include "files/UETextFile.h"
#include "host/asset/TextAsset.h"
#include "host/object/Template.h"
#include "host/object/Time.h"
#include "host/reflect/EnumNames.h"
#include "resource/UEAsset.h"
#include "support/EngineTest.h"
#include "support/Files.h"
#include "support/LaidBytes.h"
#include "support/ModelFile.h"

#include <regex>

namespace RUDavado {
namespace {

using enum ASSET_STAY_TYPE;
using enum MEMORY_LEVEL;

/// One record, on its own, over a real root whose memory level each test sets.
class AssetRecord : public Testing::EngineTest {
protected:
    ~AssetRecord() override {
        RUDavadoRoot::MemoryLevel(MEMORY_HIGH);
        UEAsset::MAX_RELEASE_DELAY_TIME = mDelay;
    }

    static Ref<TextAsset> Text(const Host::Bytes& bytes) { return New<TextAsset>(bytes); }
    static Ref<TextAsset> Text(const std::string& bytes) { return Text(Host::Bytes(bytes.begin(), bytes.end())); }
    static Ref<TextAsset> ModelFile() { return Text(Testing::ModelFile().Bytes()); }
    /// An attack file of no records.
    static Ref<TextAsset> AttackFile() { return Text(Testing::LaidBytes().I32(15, 0).Contents()); }

    /// How many attack data objects wait in the process's free list.
    int FreeAttackData() {
        log.Clear();
        UEMonoHelperUtil::PrintCount();
        std::smatch found;
        const std::string text = log.Errors();
        return std::regex_search(text, found, std::regex("AttdataCount: ([0-9]+)")) ? std::stoi(found[1]) : -1;
    }

    /// Moves the real clock to a whole number of seconds, so that times compare exactly.
    static void ClockAt(double seconds) { Time::Advance(seconds - Time::RealSeconds()); }

private:
    const int mDelay = UEAsset::MAX_RELEASE_DELAY_TIME;
};

// Two kinds of data file are parsed when taken, and then stay for as long as their kind and the memory level say,
// whatever stay type the record had; everything else is held as it came, with the stay type it had.
TEST_F(AssetRecord, TakingADataFileParsesItAndSetsItsStayTypeOutright) {
    struct Case {
        std::string name;
        Ref<TextAsset> file;
        MEMORY_LEVEL memory;
        ASSET_STAY_TYPE before;
        ASSET_STAY_TYPE after;
        bool parsed;
    };
    const Case cases[] = {
        {"Model&a.mod.bytes", ModelFile(), MEMORY_HIGH, USE_LIFE, GAME_LIFE, true},
        {"Model&a.mod.bytes", ModelFile(), MEMORY_MIDDLE, GAME_LIEF_HIGH_PERFORMANCE, GAME_LIFE, true},
        {"Model&a.mod.bytes", ModelFile(), MEMORY_LOW, GAME_LIEF_HIGH_PERFORMANCE, USE_LIFE, true},
        {"Attack&a.att.bytes", AttackFile(), MEMORY_HIGH, USE_LIFE, SCENE_LIFE_AND_TIME, true},
        {"Attack&a.att.bytes", AttackFile(), MEMORY_HIGH, GAME_LIFE, SCENE_LIFE_AND_TIME, true},
        {"Attack&a.att.bytes", AttackFile(), MEMORY_LOW, GAME_LIFE, USE_LIFE, true},
        {"Data&a.txt", ModelFile(), MEMORY_HIGH, SCENE_LIEF, SCENE_LIEF, false},
        {"Model&a.MOD.BYTES", ModelFile(), MEMORY_HIGH, USE_LIFE, USE_LIFE, false},
        {"Attack&a.att.bytes.txt", AttackFile(), MEMORY_LOW, SCENE_LIEF, SCENE_LIEF, false},
    };
    for (const Case& c : cases) {
        RUDavadoRoot::MemoryLevel(c.memory);
        const auto record = New<UEAsset>(c.name, nullptr);
        record->AssetStayType = c.before;
        EXPECT_TRUE(record->SetAsset(c.file)) << c.name;
        const Ref<Object> held = record->GetAsset(false);
        ASSERT_TRUE(held) << c.name;
        EXPECT_EQ(held != c.file, c.parsed) << c.name << " is parsed";
        EXPECT_EQ(record->AssetStayType, c.after) << c.name << " at memory level " << static_cast<int>(c.memory);
        record->Release();
    }
}

// A data file that does not parse leaves the record empty, with its stay type, and gives its attack data object back.
TEST_F(AssetRecord, ADataFileThatDoesNotParseLeavesTheRecordEmptyAndAFreeListAsItWas) {
    const int free = FreeAttackData();
    ASSERT_GE(free, 0);
    for (const std::string name : {"Model&a.mod.bytes", "Attack&a.att.bytes"}) {
        const auto record = New<UEAsset>(name, nullptr);
        record->AssetStayType = SCENE_LIEF;
        EXPECT_FALSE(record->SetAsset(Text("not a data file"))) << name;
        EXPECT_FALSE(record->GetAsset(true)) << name;
        EXPECT_EQ(record->GetReference(), 0) << name;
        EXPECT_EQ(record->AssetStayType, SCENE_LIEF) << name;
    }
    EXPECT_EQ(FreeAttackData(), free + 1) << "the one taken for the attack file came back";

    // A parsed attack file goes back when its record lets it go.
    const auto attack = New<UEAsset>("Attack&b.att.bytes", AttackFile());
    const int held = FreeAttackData();
    attack->Release();
    EXPECT_EQ(FreeAttackData(), held + 1);

    // No object is no failure; a plain object is taken as it is, and a null one refused.
    const auto record = New<UEAsset>("Data&a", nullptr);
    EXPECT_TRUE(record->SetAsset(Ref<HostObject>()));
    EXPECT_FALSE(record->GetAsset(false));
    EXPECT_FALSE(record->SetAssetUnparsed(nullptr));
    EXPECT_TRUE(record->SetAssetUnparsed(New<Object>()));
}

// The release tests: what a stay type, the count, a forced pass, the memory level and the idle time decide.
TEST_F(AssetRecord, TheReleaseTestsWeighStayTypeCountForceMemoryAndIdleTime) {
    struct Case {
        ASSET_STAY_TYPE stay;
        int references;
        bool force;
        MEMORY_LEVEL memory;
        double idle;
        bool releasable;
    };
    UEAsset::MAX_RELEASE_DELAY_TIME = 180;
    const Case cases[] = {
        {GAME_LIFE, 0, true, MEMORY_HIGH, 1000, false},
        {GAME_LIFE, 0, false, MEMORY_LOW, 1000, false},
        {SCENE_LIEF, 2, true, MEMORY_HIGH, 0, true},
        {SCENE_LIEF, 1, false, MEMORY_LOW, 1000, false},
        {USE_LIFE, 1, true, MEMORY_HIGH, 1000, false},
        {SCENE_LIFE_AND_TIME, 0, true, MEMORY_HIGH, 0, true},
        {GAME_LIEF_HIGH_PERFORMANCE, 0, false, MEMORY_LOW, 0, true},
        {USE_LIFE, 0, false, MEMORY_HIGH, 179.9, false},
        {USE_LIFE, 0, false, MEMORY_HIGH, 180, true},
        {SCENE_LIEF, 0, false, MEMORY_MIDDLE, 180, true},
        {GAME_LIEF_HIGH_PERFORMANCE, 1, false, MEMORY_HIGH, 1000, false},
    };
    for (const Case& c : cases) {
        RUDavadoRoot::MemoryLevel(c.memory);
        const auto record = New<UEAsset>("Data&a", nullptr);
        record->SetAssetUnparsed(New<Object>());
        record->AssetStayType = c.stay;
        record->GetAsset(true);
        ClockAt(std::ceil(Time::RealSeconds()) + 100);
        record->ReleaseAssetReference();
        for (int i = 0; i < c.references; ++i)
            record->GetAsset(true);
        Time::Advance(c.idle);
        EXPECT_EQ(record->CanRelease(c.force), c.releasable)
            << EnumName(c.stay) << " with " << c.references << " references, " << (c.force ? "forced" : "unforced")
            << ", memory level " << static_cast<int>(c.memory) << ", idle for " << c.idle << " s";
    }
}

// The count never goes below 0, and its fall to 0 stamps the idle time; a new record is idle from start-up, and a
// released one not at all until it is handed out and given back again.
TEST_F(AssetRecord, TheCountStampsItsIdleTimeAndReleaseForgetsTheNameTheCallbacksAndTheTime) {
    UEAsset::MAX_RELEASE_DELAY_TIME = 180;
    ClockAt(std::ceil(Time::RealSeconds()) + 200);
    const auto record = New<UEAsset>("Data&a", nullptr);
    EXPECT_TRUE(record->CanRelease(false)) << "idle since start-up";
    record->SetAssetUnparsed(New<Object>());
    record->GetAsset(true);
    record->GetAsset(true);
    EXPECT_FALSE(record->GetAsset(false) == nullptr);
    EXPECT_EQ(record->GetReference(), 2);
    record->ReleaseAssetReference();
    Time::Advance(500);
    EXPECT_FALSE(record->CanRelease(false)) << "still held once";
    record->ReleaseAssetReference();
    record->ReleaseAssetReference();
    EXPECT_EQ(record->GetReference(), 0);
    EXPECT_FALSE(record->CanRelease(false)) << "the idle time starts again at each release";
    Time::Advance(180);
    EXPECT_TRUE(record->CanRelease(false));

    // Each waiting callback is answered once, in order, and counted; then the list is empty.
    std::string heard;
    const AssetCallback first = [&](const std::string& name, const Ref<Object>& obj) { heard += "1" + name; };
    const AssetCallback second = [&](const std::string& name, const Ref<Object>& obj) { heard += obj ? "2" : "-"; };
    // One added twice waits once, and one withdrawn is not answered.
    const AssetCallback withdrawn = [&](const std::string& name, const Ref<Object>& obj) { heard += "x"; };
    record->AddCallBack(first);
    record->AddCallBack(withdrawn);
    record->AddCallBack(second);
    record->AddCallBack(first);
    record->DelCallBack(withdrawn);
    record->CallBack();
    record->CallBack();
    EXPECT_EQ(heard, "1Data&a2");
    EXPECT_EQ(record->GetReference(), 2);

    // A released record keeps nothing of its asset: no name, no object, no count, no callbacks and no idle time.
    record->AddCallBack(first);
    record->ReleaseAssetReference();
    record->ReleaseAssetReference();
    record->GetAsset(true);
    record->Release();
    EXPECT_EQ(record->AssetName, "");
    EXPECT_FALSE(record->GetAsset(true));
    EXPECT_EQ(record->GetReference(), 0);
    record->CallBack();
    EXPECT_EQ(heard, "1Data&a2");
    EXPECT_TRUE(record->CanRelease(false)) << "idle as if since start-up";

    // Stamped while held, the time is no time: a count that is then dropped outright leaves the record idle.
    record->SetAssetUnparsed(New<Object>());
    record->GetAsset(true);
    record->SetTime();
    record->ReleaseAsset();
    EXPECT_TRUE(record->CanRelease(false));
}

// Trimming unloads what the record held, but leaves a template to the engine; only a record with an object is listed.
TEST_F(AssetRecord, TrimmingUnloadsTheAssetButATemplateAndOnlyAHeldObjectIsListed) {
    const Ref<TextAsset> text = Text(std::string("A"));
    const auto kept = New<Template>(SceneObject::CreateDormant("kept"));
    for (const Ref<HostObject>& asset : {Ref<HostObject>(text), Ref<HostObject>(kept)}) {
        const auto record = New<UEAsset>("Data&a", asset);
        record->GetAsset(true);
        record->ReleaseInGame();
        EXPECT_EQ(record->AssetName, "");
        EXPECT_EQ(record->GetReference(), 0);
        EXPECT_FALSE(record->GetAsset(false));
    }
    EXPECT_FALSE(text) << "unloaded";
    EXPECT_TRUE(kept) << "a template is the engine's";

    Testing::TempFolder folder;
    const auto file = New<UETextFile>();
    ASSERT_TRUE(file->OpenWrite(folder.Path("assets.txt"), OPEN_MODE::OPEN_WRITE_CREATE));
    New<UEAsset>("Data&empty", nullptr)->SaveLoadedAssets(file);
    New<UEAsset>("Data&held", Text(std::string("B")))->SaveLoadedAssets(file);
    New<UEAsset>("Data&none", nullptr)->SaveLoadedAssets(nullptr);
    file->Close();
    EXPECT_EQ(Testing::ReadFile(folder.Path("assets.txt")), "\xEF\xBB\xBF"
                                                            "Data&held ref: 0 type: USE_LIFE bunle: \n");
}

} // namespace
} // namespace RUDavado
