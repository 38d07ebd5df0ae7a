/*
 * Counts what is loaded, for comparing two moments, and moves a running test engine from loose
 * files to packed bundles. The order matters: bundle mode is chosen before the engine root exists,
 * then the content is packed and its loose files are removed, and only then does the resource
 * manager start. Its start is polled through `IsStarted`, and release passes can follow. The
 * platform's game id is changed for this time and put back at the end.
 */
#include "support/PackedContent.h"

#include "host/animation/AnimationClip.h"
#include "host/asset/Assets.h"
#include "host/audio/AudioClip.h"
#include "host/reflect/Type.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/Texture.h"
#include "host/system/Application.h"
#include "host/toolkit/text/BitmapFont.h"
#include "host/toolkit/text/Font.h"
#include "host/toolkit/widget/Atlas.h"
#include "platform/Platform.h"
#include "resource/UEAsset.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/BundlePublisher.h"
#include "resource/bundle/UEDLCMan.h"
#include "resource/web/UEWWWAssetMan.h"

#include <filesystem>
#include <fstream>

namespace Testing {

using namespace RUDavado;

namespace {

// The id to put back. It is empty while nothing has been replaced, so `EndBundleMode` does nothing
// in a test that never packed.
std::optional<GAME_ID> gFormerGameId;

std::string KindOf(const Ref<Asset>& asset) {
    if (const Ref<Template> tree = As<Template>(asset)) {
        // Atlases and bitmap fonts are templates too, told apart by a component on the root. The
        // atlas is looked for first, so a root with both counts as an atlas.
        if (tree->Root()->GetComponent<Atlas>())
            return "atlas";
        return tree->Root()->GetComponent<BitmapFont>() ? "font" : "template";
    }
    if (As<Font>(asset))
        return "font";
    if (As<Mesh>(asset))
        return "mesh";
    if (As<Material>(asset))
        return "material";
    if (As<Texture>(asset))
        return "texture";
    if (As<AnimationClip>(asset))
        return "clip";
    // A kind that none of the checks knows is counted under its own class name.
    return As<AudioClip>(asset) ? "sound" : asset->GetType().name;
}

} // namespace

LoadedAssets LoadedAssets::Now() {
    LoadedAssets loaded;
    for (const Ref<Asset>& asset : Assets::Loaded())
        ++loaded.kinds[KindOf(asset)];
    // Without a resource manager only the kinds are filled in.
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr()) {
        // Records that share a name are summed: counts of 2 and 1 give 3.
        for (const Ref<UEAsset>& record : resources->DLCMan()->GetRefAssetLst())
            loaded.references[record->AssetName] += record->GetReference();
        // The prefix keeps a file apart from a record of the same name in the other manager.
        for (const Ref<UEAsset>& record : resources->WWWMan()->GetRefAssetLst())
            loaded.references["packaged:" + record->AssetName] += record->GetReference();
    }
    return loaded;
}

int LoadedAssets::Kind(const std::string& kind) const {
    return kinds.contains(kind) ? kinds.at(kind) : 0;
}

int LoadedAssets::References(const std::string& name) const {
    return references.contains(name) ? references.at(name) : 0;
}

// The references stay as they are, also those of assets of the removed kind.
LoadedAssets LoadedAssets::Without(const std::string& kind) const {
    LoadedAssets rest = *this;
    rest.kinds.erase(kind);
    return rest;
}

void PrintTo(const LoadedAssets& loaded, std::ostream* out) {
    *out << "{";
    for (const auto& [kind, count] : loaded.kinds)
        *out << " " << kind << ": " << count;
    *out << " |";
    for (const auto& [name, count] : loaded.references)
        *out << " " << name << ": " << count;
    *out << " }";
}

namespace Detail {

BundleModeChoice::BundleModeChoice() {
    // The engine root reads this while the fixture is built, which is why `Packed` names this base
    // before the fixture: bases are constructed in that order.
    EngineTest::nextRootInBundleMode = true;
}

void PackAndStart(const TestContent& content, const std::string& rules) {
    // The stream is a temporary, closed at the end of the statement, so the rules are on disk
    // before the publisher is made.
    if (!rules.empty())
        std::ofstream(content.Folder() + "/pack.json") << rules;
    BundlePublisher publisher(content.Folder(), Application::EngineContentFolder());
    for (const PlannedBundle& bundle : publisher.Bundles())
        publisher.WriteBundle(bundle, Application::PackagedFolder());
    publisher.WriteMap(Application::PackagedFolder());
    // From now on only the bundles have these files.
    std::filesystem::remove_all(content.Folder() + "/Assets");

    // Where a packaged bundle needs no entry in a manifest.
    gFormerGameId.emplace(std::exchange(Platform::GameID, GAME_ID::ANDROID_INTRANET_PUBLISH));
    RUDavadoRoot::ResMgr()->InitResourceMan();
}

bool IsStarted() {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    // Throwing ends the wait at once; a plain false would look like a start that is still under
    // way.
    if (resources->IsGameDataError())
        throw Error("the packed content does not start");
    return resources->IsGameDataInit();
}

int ReleasePass() {
    RUDavadoRoot::ResMgr()->OnLeaveScene(false, true);
    // `FreeUnused` compares this count with that of the pass before, and stops when the two are
    // equal.
    return Assets::LoadedCount();
}

void EndBundleMode() {
    // The exchange also empties the stored id, so a second call changes nothing.
    if (gFormerGameId)
        Platform::GameID = *std::exchange(gFormerGameId, std::nullopt);
}

} // namespace Detail
} // namespace Testing
