/*
 * Packs a small application folder with BundlePacker and checks how the assets are grouped, what a
 * bundle carries along, that the bytes repeat, and how bad input is reported. The fixture's
 * constructor writes the rules, the assets and one template into a temporary folder. A test may
 * then change or add files, and Pack plans from scratch on every call, so it sees those changes.
 */
#include "host/asset/BundlePacker.h"

#include "Pointer.h"
#include "support/Content.h"
#include "support/HostTest.h"

using namespace Host;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class BundlePackerTest : public HostTest {
protected:
    BundlePackerTest() {
        // Common becomes one shared bundle, Model gets a bundle for each subfolder, Audio one for
        // each file, and Update none. No rule names Config, MapRes or loose.txt, so those show the
        // default grouping.
        app.Write("pack.json", R"({"rules": [
            {"folder": "Common", "shared": true, "options": {"stay": "GAME_LIFE"}},
            {"folder": "Model", "split": "folders"},
            {"folder": "Audio", "split": "files"},
            {"folder": "Update", "skip": true}]})");
        // Each file holds its own path as text. "../Art/raw.txt" lands in Assets/Art, outside
        // Resources, so no bundle is planned for it.
        for (const char* path : {"Common/shared.txt", "Config/private.txt", "Config/Deep/b.txt", "Model/Ox/ox.txt",
                                 "Audio/a.bytes", "Update/logo.txt", "loose.txt", "../Art/raw.txt", "Config/.hidden"})
            app.Write(std::string("Assets/Resources/") + path, path);
        app.Write("Assets/Resources/MapRes/town.kelvo3d", "{}");
        // The three references differ in kind: a shared asset, a path relative to the template's
        // folder (two steps up from Model/Hero is Assets/Resources), and an asset outside
        // Resources.
        app.Write("Assets/Resources/Model/Hero/Hero.template", R"({"components": [
            {"class": "Pointer", "text": "Assets/Resources/Common/shared.txt"},
            {"class": "Pointer", "text": "../../Config/private.txt"},
            {"class": "Pointer", "text": "Assets/Art/raw.txt"}]})");
    }

    // Errors from planning or writing reach the caller as exceptions, which the failure tests rely
    // on.
    void Pack(const TempFolder& output) {
        BundlePacker packer(app.Path(), app.Path("no content"));
        for (const PlannedBundle& bundle : packer.Bundles())
            packer.Write(bundle, output.Path(bundle.name));
    }

    TempFolder app;
};

TEST_F(BundlePackerTest, GroupsAssetsByTheRules) {
    const BundlePacker packer(app.Path(), app.Path("no content"));
    std::vector<std::string> plan;
    for (const PlannedBundle& bundle : packer.Bundles())
        plan.push_back(fmt::format("{} {}", bundle.name, bundle.assets.Count()));
    // The order counts too: bundles come sorted by name, with "&" where the path had "/".
    // Config.bundle has 2 assets, private.txt and Deep/b.txt, as .hidden is left out.
    // Model&Hero.bundle counts 1, because the plan counts a bundle's own assets and not those it
    // brings along.
    EXPECT_THAT(plan, ElementsAre("Audio&a.bytes.bundle 1", "Common.bundle 1", "Config.bundle 2",
                                  "MapRes&town.kelvo3d.bundle 1", "Model&Hero.bundle 1", "Model&Ox.bundle 1",
                                  "Resources.bundle 1"));
    EXPECT_EQ(packer.Bundles()[1].options.at("stay"), "GAME_LIFE");
}

TEST_F(BundlePackerTest, ABundleCarriesWhatItNeedsUnlessThatIsShared) {
    const TempFolder output;
    Pack(output);
    // Hero's template points to Common/shared.txt, which its bundle does not carry, so
    // Common.bundle has to be open when the template is loaded below.
    const auto common = Bundle::Open(output.Path("Common.bundle"));
    const auto hero = Bundle::Open(output.Path("Model&Hero.bundle"));
    // private.txt is carried here although it also belongs to Config.bundle, because that bundle
    // is not marked as shared.
    EXPECT_THAT(hero->AssetPaths(), ElementsAre("Assets/Art/raw.txt", "Assets/Resources/Config/private.txt",
                                                "Assets/Resources/Model/Hero/Hero.template"));
    EXPECT_TRUE(hero->Load("Assets/Resources/Model/Hero/Hero.template"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(BundlePackerTest, TheSameInputGivesTheSameBytes) {
    const TempFolder first;
    const TempFolder second;
    Pack(first);
    // Only the file's time changes, not its contents, so a time that found its way into the
    // archive would show as a difference.
    std::filesystem::last_write_time(app.Path("Assets/Resources/Config/private.txt"), {});
    Pack(second);
    // The second run writes over existing bundles, which must leave the same bytes as writing new
    // ones.
    Pack(second);
    const std::string bytes = ReadFile(first.Path("Config.bundle"));
    EXPECT_EQ(bytes, ReadFile(second.Path("Config.bundle")));
    // The first entry's time and date: midnight of 1 January 1980, whenever and wherever it is packed.
    EXPECT_EQ(bytes.substr(10, 4), std::string("\0\0\x21\0", 4));
}

TEST_F(BundlePackerTest, ABadFileStopsIt) {
    const TempFolder output;
    app.Write("Assets/Resources/Model/Ox/Ox.template", "{oops");
    EXPECT_THAT([&] { Pack(output); }, testing::ThrowsMessage<Error>(HasSubstr("Model/Ox/Ox.template")));
    // The broken Ox.template is still there, so this also shows that a bad rule is reported ahead
    // of a bad asset.
    app.Write("pack.json", R"({"rules": [{"folder": "Model", "split": "halves"}]})");
    EXPECT_THAT([&] { Pack(output); }, testing::ThrowsMessage<Error>(HasSubstr("pack.json: a rule, field \"split\"")));
}

TEST_F(BundlePackerTest, ReferencesThatLeadNowhereStopItBeforeAnythingIsWritten) {
    const TempFolder output;
    // The two bad references belong to different bundles, yet one error has to list both.
    app.Write("Assets/Resources/MapRes/town.kelvo3d", R"({"objects": [{"from": "Grund.gltf"}]})");
    app.Write("Assets/Resources/Model/Ox/Ox.mat",
              R"({"shader": "Host/Unlit", "properties": {"_MainTex": "Hide.png"}})");
    EXPECT_THAT([&] { Pack(output); },
                testing::ThrowsMessage<Error>(
                    testing::StrEq("2 references lead nowhere:\n"
                                   "    Assets/Resources/MapRes/town.kelvo3d, at objects[0]/from: there is no asset "
                                   "\"Assets/Resources/MapRes/Grund.gltf\"\n"
                                   "    Assets/Resources/Model/Ox/Ox.mat, at properties/_MainTex: there is no asset "
                                   "\"Assets/Resources/Model/Ox/Hide.png\"")));
    // Audio&a.bytes.bundle comes first in the plan, so a check made only while the faulty bundles
    // are written would have left it here.
    EXPECT_TRUE(std::filesystem::is_empty(output.Path()));
}

} // namespace
