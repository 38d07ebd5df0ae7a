/*
 * Keeps a single manifest read from the built-in assets, created on the first request, and answers
 * from it whether an asset path is listed.
 */
#include "update/manifest/UEVersionInResources.h"

#include "files/RUDavadoFileUtil.h"
#include "files/UETextFile.h"
#include "host/object/FrameLoop.h"

namespace UE::Update {
namespace {

Ref<UEVersionInResources> msInstance;

// Drops the manifest in the shutdown phase, so that this static reference does not keep it alive
// until static destruction.
const FrameHook forgetInstance(FramePhase::Shutdown, [] { msInstance.Reset(); });

} // namespace

Ref<UEVersionInResources> UEVersionInResources::Get() {
    if (!msInstance) {
        msInstance = New<UEVersionInResources>();
        msInstance->Load(RUDavadoFileUtil::VERSION_FILE_PATH_IN_RES);
    }
    return msInstance;
}

bool UEVersionInResources::IsAssetExist(const std::string& assetpath) {
    return static_cast<bool>(Get()->FindItem(assetpath));
}

bool UEVersionInResources::FileOpenRead(const std::string& filepath, const Ref<UETextFile>& file) {
    return file->OpenReadFromResources(filepath);
}

} // namespace UE::Update
