/*
 * Resolves names against the folders of a game and writes text, models and engine data there.
 * `Write` and `WriteData` go through `Prepare`, so parent folders exist before a file is opened.
 */
#include "tools/ContentFolder.h"

#include <fmt/format.h>
#include <fstream>

namespace RUDavado {

std::filesystem::path ContentFolder::Prepare(const std::string& path) const {
    const std::filesystem::path full = mResources / path;
    std::filesystem::create_directories(full.parent_path());
    return full;
}

std::filesystem::path ContentFolder::PackagedPath(const std::string& name) const {
    std::filesystem::create_directories(mPackaged);
    return mPackaged / name;
}

std::filesystem::path ContentFolder::PrivateFolder(const std::string& name) const {
    std::filesystem::create_directories(mApp / name);
    return mApp / name;
}

void ContentFolder::Write(const std::string& path, std::string_view contents) const {
    std::ofstream file(Prepare(path), std::ios::binary);
    // The flush brings buffered text to the file before the check; otherwise a full disk would
    // show only in the destructor, which reports nothing. A file that did not open fails here too.
    if (!(file << contents).flush())
        throw Error("cannot write " + path);
}

void ContentFolder::WriteModel(const std::string& path, const LowPolyMesh& mesh, const std::string& material) const {
    Write(path, mesh.ToGltf());
    // Doubled braces come out of the format as single ones; only the last `{}` takes the material.
    Write(path + ".meta", fmt::format(R"({{"materials": {{"Palette": "Assets/Resources/Material/{}"}}}})", material));
}

void ContentFolder::WriteData(const std::string& path,
                              const std::function<bool(const Ref<UEBinaryFile>&)>& save) const {
    const auto file = New<UEBinaryFile>(Encoding::Utf16());
    if (!file->Open(Prepare(path).string(), OPEN_MODE::OPEN_WRITE_CREATE) || !save(file))
        throw Error("cannot write " + path);
    file->Close();
}

} // namespace RUDavado
