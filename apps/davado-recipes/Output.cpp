/*
 * Puts generated files into an application folder, making missing folders on the way. `Write` and
 * `WriteData` take their full path from `Prepare`, and `WriteModel` goes through `Write` twice,
 * for the mesh and for its settings.
 */
#include "Output.h"

#include <fmt/format.h>
#include <fstream>

namespace Recipes {

std::filesystem::path Output::Prepare(const std::string& path) const {
    const std::filesystem::path full = mResources / path;
    std::filesystem::create_directories(full.parent_path());
    return full;
}

std::filesystem::path Output::PackagedPath(const std::string& name) const {
    std::filesystem::create_directories(mPackaged);
    return mPackaged / name;
}

std::filesystem::path Output::PrivateFolder(const std::string& name) const {
    std::filesystem::create_directories(mApp / name);
    return mApp / name;
}

void Output::Write(const std::string& path, std::string_view contents) const {
    std::ofstream file(Prepare(path), std::ios::binary);
    // The flush brings out errors that buffering would hide, such as a full disk, while they can
    // still be thrown.
    if (!(file << contents).flush())
        throw Error("cannot write " + path);
}

void Output::WriteModel(const std::string& path, const LowPolyMesh& mesh, const std::string& material) const {
    Write(path, mesh.ToGltf());
    Write(path + ".meta", fmt::format(R"({{"materials": {{"Palette": "Assets/Resources/Material/{}"}}}})", material));
}

void Output::WriteData(const std::string& path, const std::function<bool(const Ref<UEBinaryFile>&)>& save) const {
    const auto file = New<UEBinaryFile>(Encoding::Utf16());
    // A failed open skips `save`, so the callback only ever gets an open file.
    if (!file->Open(Prepare(path).string(), OPEN_MODE::OPEN_WRITE_CREATE) || !save(file))
        throw Error("cannot write " + path);
    file->Close();
}

} // namespace Recipes
