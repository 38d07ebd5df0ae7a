/*
 * Opens zip archives as bundles and registers them with the asset library until they are closed.
 * `OpenSource` reads the archive and the `Bundle` constructor registers it; `Open` does both in
 * turn, while `BundleRequest` does the first in its job and the second in `Finish`. A null
 * `mSource` marks a closed bundle.
 */
#include "host/asset/Bundle.h"

#include "host/asset/AssetLibrary.h"
#include "host/asset/AssetLoader.h"
#include "host/asset/AssetPath.h"
#include "host/asset/ZipSource.h"
#include "host/object/Log.h"

namespace Host {

namespace {

std::shared_ptr<ZipSource> OpenSource(const std::string& file) {
    try {
        return std::make_shared<ZipSource>(file);
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Cannot open the bundle {}: {}", file, error.what()));
        return nullptr;
    }
}

} // namespace

Bundle::Bundle(std::shared_ptr<ZipSource> source) : mSource(std::move(source)) {
    AssetLibrary::Instance().AddBundle(*this, mSource);
}

Bundle::~Bundle() {
    // Null after `Close`, so the source is not removed twice. The `false` leaves loaded assets
    // alive.
    if (mSource)
        AssetLibrary::Instance().RemoveBundle(mSource, false);
}

Ref<Bundle> Bundle::Open(const std::string& file) {
    std::shared_ptr<ZipSource> source = OpenSource(file);
    return source ? New<Bundle>(std::move(source)) : nullptr;
}

Ref<BundleRequest> Bundle::OpenAsync(const std::string& file) {
    return New<BundleRequest>(file);
}

std::string Bundle::Name() const {
    return std::filesystem::path(mSource->File()).filename().string();
}

List<std::string> Bundle::AssetPaths() const {
    return mSource->Paths(AssetPath::kRootFolder);
}

bool Bundle::Contains(const std::string& path) const {
    return static_cast<bool>(AssetSearch({mSource}).Find(path));
}

Ref<Asset> Bundle::Load(const std::string& path) {
    // The asset itself must be in this bundle, but the loader gets the full search, so its
    // references may lead to other open bundles or the built-in store.
    return AssetLoader(AssetLibrary::Instance().Search()).LoadAsset(AssetSearch({mSource}).Find(path));
}

Ref<AssetRequest> Bundle::LoadAsync(const std::string& path) {
    return New<AssetRequest>(AssetSearch({mSource}).Find(path));
}

void Bundle::Close(bool destroyLoaded) {
    if (!mSource)
        return;
    MarkDestroyed();
    // The exchange clears `mSource` before the library is called, so a repeated `Close` and the
    // destructor find nothing left to do.
    AssetLibrary::Instance().RemoveBundle(std::exchange(mSource, nullptr), destroyLoaded);
}

struct BundleRequest::Opening {
    std::shared_ptr<ZipSource> source;
};

BundleRequest::BundleRequest(const std::string& file) : mOpening(std::make_shared<Opening>()) {
    // Holds the shared `Opening` and a copy of the name, so the job does not depend on the
    // request's lifetime.
    Begin([opening = mOpening, file] { opening->source = OpenSource(file); });
}

Ref<Bundle> BundleRequest::Result() const {
    return IsDone() ? mResult : nullptr;
}

void BundleRequest::Finish() {
    if (mOpening->source)
        mResult = New<Bundle>(std::move(mOpening->source));
}

} // namespace Host
