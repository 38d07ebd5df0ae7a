/*
 * Checks how assets and bundles are found, loaded on the loader thread, shared, unloaded and
 * reported when damaged. Two probe importers record what was decoded and in which order, and the
 * first also turns the name of the decoding thread into the asset's text. Tests of the loader
 * thread switch to the real clock and poll. The others use the stepped clock, under which a
 * request takes one frame, so their results do not depend on timing.
 */
#include "Pointer.h"
#include "host/asset/Importer.h"
#include "host/asset/LoaderThread.h"
#include "host/object/MainThread.h"
#include "support/Content.h"
#include "support/HostTest.h"

#include <nlohmann/json.hpp>

using namespace Host;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Guards gDecoded, which the decoders fill on the loader thread.
std::mutex gDecodedMutex;
// The text of each probe file, in the order of decoding. It shows both what ran and how often.
std::vector<std::string> gDecoded;

/// A file kind whose text says on which thread it was decoded.
const Importer kProbeImporter({".probe"}, [](AssetFile& file) -> AssetBuilder {
    // The suffix comes from the file's .meta, so "loader!" as the asset's text proves that the
    // settings reached the decoder on the loader thread.
    const std::string text = (IsMainThread() ? "main" : "loader") + file.Settings().value("suffix", std::string());
    std::lock_guard lock(gDecodedMutex);
    gDecoded.emplace_back(file.Text());
    // The builder runs after decoding has returned, so it keeps its own copy of the text.
    return [text](AssetLinker&) { return New<TextAsset>(Bytes(text.begin(), text.end())); };
});

std::atomic<bool> gSlowDecodeBegun = false;

/// Like the probe, but it takes a while, so that a load is still running when the test acts.
const Importer kSlowProbeImporter({".slowprobe"}, [](AssetFile& file) -> AssetBuilder {
    // Set before the sleep, so that a test that sees it knows the decoder is still at work.
    gSlowDecodeBegun = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::lock_guard lock(gDecodedMutex);
    gDecoded.emplace_back(file.Text());
    return [](AssetLinker&) { return New<TextAsset>(Bytes()); };
});

class LoadingTest : public HostTest {
protected:
    // The list is global, so entries of an earlier test would spoil the order and counts checked
    // here.
    LoadingTest() { gDecoded.clear(); }
    // The hold applies to the loader as a whole, so a test that ended early would otherwise leave
    // it held for the next one.
    ~LoadingTest() override { LoadRequest::HoldLoader(false); }

    /// Polls, so that the loader thread does the work and not the caller.
    static void PollOnRealClock(const LoadRequest& request) {
        // Runs no frames: on the real clock a request becomes done when the loader has finished
        // it.
        Time::UseRealClock();
        while (!request.IsDone())
            std::this_thread::yield();
    }

    static std::string TemplateWith(const std::string& field, const std::string& reference) {
        // Doubled braces are how fmt writes single ones. TemplateWith("text", "a.probe") gives
        // {"components": [{"class": "Pointer", "text": "a.probe"}]}.
        return fmt::format(R"({{"components": [{{"class": "Pointer", "{}": "{}"}}]}})", field, reference);
    }
    static Handle<Pointer> PointerOf(const Ref<Asset>& asset) {
        // Reads the template's own root and not a copy, so references can be compared with the
        // loaded assets themselves.
        return As<Template>(asset)->Root()->GetComponent<Pointer>();
    }
};

TEST_F(LoadingTest, TheBuiltInStoreGoesByLoadPath) {
    // Both contents hold Config/a.txt. The one added later wins, while b.txt still shows through
    // from below.
    const TestContent below({{"Config/a.txt", "below"}, {"Config/b.txt", "b"}});
    const TestContent content({{"Model/hero.mod.bytes", "\xEF\xBB\xBFmodel"},
                               {"Update/Language.txt", "en"},
                               {"Update/Language/UpdateText.txt", "words"},
                               {"Config/a.txt", "above"},
                               {"Config/a.template", "{}"},
                               {"Config/a.txt.meta", "{}"}});

    // A load path drops only the last extension, so hero.mod.bytes is "hero.mod".
    const auto model = BuiltInStore::Load<TextAsset>("Model/hero.mod");
    EXPECT_EQ(model->Name(), "hero.mod");
    // Three bytes of byte order mark and five of "model" make 8. Contents() keeps the mark and
    // Text() leaves it out.
    EXPECT_EQ(model->Contents().Count(), 8);
    EXPECT_EQ(model->Text(), "model");
    // Case does not matter, and the second load gives the same asset and not another copy.
    EXPECT_EQ(BuiltInStore::Load("model/HERO.mod"), model);
    EXPECT_EQ(BuiltInStore::Load<TextAsset>("Update/Language")->Text(), "en");
    EXPECT_EQ(BuiltInStore::Load<TextAsset>("Config/a")->Text(), "above");
    // a.txt and a.template share a load path. Asking for a TextAsset picked the text above;
    // without a type the template is found.
    EXPECT_TRUE(As<Template>(BuiltInStore::Load("Config/a")));
    EXPECT_THAT(BuiltInStore::AssetPaths("Assets/Resources/Config"),
                testing::IsSupersetOf({"Assets/Resources/Config/a.txt", "Assets/Resources/Config/b.txt"}));
    // A part of a name, a folder, an empty path, a path with its extension and a path that leads
    // out of the assets all find nothing.
    for (const char* missing : {"Model/hero", "Model", "", "Config/a.txt", "../../../../etc/passwd"})
        EXPECT_FALSE(BuiltInStore::Load(missing)) << missing;
    // A miss is an ordinary answer and logs no error.
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(LoadingTest, ARequestDecodesAllThatItsAssetNeedsOffTheMainThread) {
    const auto bundle = MakeBundle({{"Outer.template", TemplateWith("spawned", "Inner.template")},
                                    {"Inner.template", TemplateWith("text", "a.probe")},
                                    {"a.probe", ""},
                                    {"a.probe.meta", R"({"suffix": "!"})"}});
    const auto request = bundle->LoadAsync("Assets/Resources/Outer.template");
    PollOnRealClock(*request);
    EXPECT_EQ(request->Progress(), 1);
    EXPECT_EQ(PointerOf(PointerOf(request->Result())->spawned)->text->Text(), "loader!");
    // Loading again hands out the asset that is already there, so the probe is decoded once in
    // all.
    EXPECT_EQ(bundle->Load("Assets/Resources/Outer.template"), request->Result());
    EXPECT_EQ(gDecoded.size(), 1);
}

TEST_F(LoadingTest, WaitingRequestsGoByPriorityAndDroppedOnesNeverRun) {
    const TestContent content({{"low.probe", "low"}, {"high.probe", "high"}, {"dropped.probe", "dropped"}});
    // Held before the first request, so that the loader cannot start one before all are waiting.
    LoadRequest::HoldLoader(true);
    // Nobody keeps this request, so it must be gone by the time the loader is let go.
    BuiltInStore::LoadAsync("dropped");
    const auto low = BuiltInStore::LoadAsync("low");
    const auto high = BuiltInStore::LoadAsync("high");
    // Raised after queuing, so the order must be decided when a request starts and not when it is
    // made.
    high->Priority(2);
    RunFrames(2);
    EXPECT_FALSE(low->IsDone());
    EXPECT_FALSE(low->Result());
    EXPECT_LT(low->Progress(), 1);

    LoadRequest::HoldLoader(false);
    // Waiting for the low one is enough, as the high one runs before it.
    PollOnRealClock(*low);
    EXPECT_THAT(gDecoded, ElementsAre("high", "low"));
}

// The client stops the loader before the exit destroys what the decoders use.
TEST_F(LoadingTest, StoppingTheLoaderLetsTheRunningLoadFinishAndTheNextLoadStartsItAgain) {
    const TestContent content({{"slow.slowprobe", "slow"}, {"after.probe", "after"}});
    gSlowDecodeBegun = false;
    const auto slow = BuiltInStore::LoadAsync("slow");
    // Without this wait, Stop could come before the decoder has begun, and there would be no
    // running load to finish.
    while (!gSlowDecodeBegun)
        std::this_thread::yield();
    LoaderThread::Instance().Stop();
    {
        std::lock_guard lock(gDecodedMutex);
        // Holds without further waiting only if Stop returns after the running decoder has ended.
        EXPECT_THAT(gDecoded, ElementsAre("slow"));
    }
    const auto after = BuiltInStore::LoadAsync("after");
    PollOnRealClock(*after);
    EXPECT_EQ(As<TextAsset>(after->Result())->Text(), "loader");
    // Its file was decoded before the stop, but the request must still deliver its asset after the
    // restart.
    PollOnRealClock(*slow);
    EXPECT_TRUE(slow->Result());
}

TEST_F(LoadingTest, UnderASteppedClockARequestTakesExactlyOneFrame) {
    const TempFolder folder;
    const auto opening = Bundle::OpenAsync(WriteBundle(folder.Path("a.bundle"), {{"a.txt", "a"}}));
    const auto failing = Bundle::OpenAsync(folder.Path("none.bundle"));
    // Not done before a frame has run, however fast the loader was.
    EXPECT_FALSE(opening->IsDone());
    RunFrames();
    EXPECT_TRUE(failing->IsDone());
    EXPECT_FALSE(failing->Result());

    const auto present = opening->Result()->LoadAsync("Assets/Resources/a.txt");
    const auto missing = opening->Result()->LoadAsync("Assets/Resources/b.txt");
    // Closing right after the requests must not take the asset away from a load that is already
    // under way.
    opening->Result()->Close(true);
    RunFrames();
    EXPECT_EQ(As<TextAsset>(present->Result())->Text(), "a");
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->Result());
}

TEST_F(LoadingTest, ReferencesCrossOnlyToBundlesThatAreOpen) {
    const TempFolder folder;
    const std::string file = WriteBundle(folder.Path("a.bundle"), {{"A.template", TemplateWith("text", "shared.txt")}});
    const auto first = Bundle::Open(file);
    // Fails because no open bundle holds shared.txt yet.
    EXPECT_FALSE(first->Load("Assets/Resources/A.template"));
    EXPECT_TRUE(log.Contains(R"(A.template: object 'A:Pointer': field 'text': there is no asset "shared.txt")"));

    const auto shared = MakeBundle({{"shared.txt", "s"}});
    const auto second = Bundle::Open(file);
    const auto late = second->Load("Assets/Resources/A.template");
    EXPECT_EQ(PointerOf(late)->text, shared->Load("Assets/Resources/shared.txt"));
    // A reference may reach into another bundle, but a bundle's own Load finds only what that
    // bundle holds.
    EXPECT_FALSE(second->Load("Assets/Resources/shared.txt"));

    const auto clone = As<Template>(late)->Instantiate();
    // Close(false) would leave loaded assets alive, while Close(true) destroys them, so the
    // template goes. The clone's text belongs to the shared bundle, which is still open, and
    // survives.
    first->Close(false);
    second->Close(true);
    EXPECT_FALSE(first);
    EXPECT_FALSE(late);
    EXPECT_EQ(clone->GetComponent<Pointer>()->text->Text(), "s");
}

TEST_F(LoadingTest, UnloadingSparesWhatIsInUse) {
    const auto bundle = MakeBundle({{"Dialog.template", TemplateWith("other", "Atlas.template")},
                                    {"Atlas.template", TemplateWith("text", "sprites.txt")},
                                    {"sprites.txt", "s"}});
    // Weak, so that the test itself does not count as a user of these assets.
    const Weak<Template> dialog = bundle->Load<Template>("Assets/Resources/Dialog.template");
    const Weak<Asset> sprites = bundle->Load("Assets/Resources/sprites.txt");
    const auto shown = dialog->Instantiate();
    bundle->Close(false);

    Assets::UnloadUnused();
    // Unloading is spread over later frames, so a few have to pass before the result is checked.
    RunFrames(4);
    // A copy does not keep the template it was made from, only what its own fields point to: here
    // Atlas, and through Atlas the sprites.
    EXPECT_FALSE(dialog);
    EXPECT_EQ(shown->GetComponent<Pointer>()->other->text, sprites);

    Objects::Destroy(shown);
    // Destroy takes effect with the frame. Until then the copy would still keep its assets in use.
    RunFrames();
    Assets::UnloadUnused();
    RunFrames(4);
    EXPECT_FALSE(sprites);
    EXPECT_EQ(Assets::LoadedCount(), 0);
}

TEST_F(LoadingTest, AnUnloadedAssetIsReadAgain) {
    const TestContent content({{"a.txt", "first"}});
    const auto first = BuiltInStore::Load("a");
    content.Add("a.txt", "second");
    // Drops the loaded asset, so the next load has to go back to the file and finds the new
    // contents.
    Assets::Unload(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(BuiltInStore::Load<TextAsset>("a")->Text(), "second");
}

TEST_F(LoadingTest, ADamagedBundleGivesOneErrorThatNamesIt) {
    const TempFolder folder;
    const std::string good = ReadFile(WriteBundle(folder.Path("good.bundle"), {{"a.txt", std::string(5000, 'a')}}));
    // Overwrites as many bytes as it is given in a copy of the good archive, so each case has one
    // fault and the other offsets stay right.
    const auto patched = [&](size_t offset, std::string_view bytes) {
        return std::string(good).replace(offset, bytes.size(), bytes);
    };
    // Offsets within the archive's last directory entry: the checksum is at 16 and the unpacked
    // size at 24, lowest byte first. So "huge" claims 0xFFFFFFF0 bytes, "large" about a gigabyte,
    // and "small" 16 in place of 5000.
    const size_t claimedSize = good.rfind("PK\x01\x02") + 24;
    const size_t checksum = good.rfind("PK\x01\x02") + 16;
    const size_t data = good.find("a.txt") + 5;
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "not an archive"},
        {"cut", good.substr(0, good.size() - 30)},
        {"scrambled", patched(data, "\xFF\xFF\xFF\xFF")},
        {"checksum", patched(checksum, "1234")},
        {"huge", patched(claimedSize, "\xF0\xFF\xFF\xFF")},
        {"large", patched(claimedSize, "\x01\x01\x01\x3F")},
        {"small", patched(claimedSize, std::string("\x10\0\0\0", 4))},
    };
    for (const auto& [name, contents] : cases) {
        log.Clear();
        const auto bundle = Bundle::Open(folder.Write("bad.bundle", contents));
        // Some damage shows when the bundle is opened and some only when the asset is read. Either
        // may fail, but together they must log exactly one error.
        EXPECT_FALSE(bundle && bundle->Load("Assets/Resources/a.txt")) << name;
        EXPECT_EQ(log.Count(""), 1) << name;
        EXPECT_THAT(log.Errors(), HasSubstr("bad.bundle")) << name;
    }
}

} // namespace
