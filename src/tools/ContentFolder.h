#pragma once

#include "files/UEBinaryFile.h"
#include "tools/LowPolyMesh.h"

#include <filesystem>
#include <functional>

namespace RUDavado {

/// The `Assets/Resources` folder of a game that a content program fills, and the game's `StreamingAssets` beside it.
/// Paths are relative to `Assets/Resources`, and folders are made as needed. Every operation throws when a file
/// cannot be written. A tool of content programs; any one thread.
class ContentFolder {
public:
    /// `app` is the game's app folder, the one that holds `Assets`.
    explicit ContentFolder(const std::filesystem::path& app)
        : mApp(app), mResources(app / "Assets/Resources"), mPackaged(app / "StreamingAssets") {}

    void Write(const std::string& path, std::string_view contents) const;
    /// The mesh as glTF, with the import settings (`path.meta`) that give its material "Palette" the material
    /// `Material/<material>`.
    void WriteModel(const std::string& path, const LowPolyMesh& mesh, const std::string& material) const;
    /// A data file of the engine (a map's data, a model file, an attack file), filled by `save`, which answers false
    /// when it cannot write.
    void WriteData(const std::string& path, const std::function<bool(const Ref<UEBinaryFile>&)>& save) const;

    /// Of a file that ships with the application, such as a movie; the folder is made.
    std::filesystem::path PackagedPath(const std::string& name) const;
    std::filesystem::path ResourcePath(const std::string& path) const { return mResources / path; }
    /// Of a folder beside "Assets", whose files are neither packed nor shipped; the folder is made.
    std::filesystem::path PrivateFolder(const std::string& name) const;

private:
    std::filesystem::path Prepare(const std::string& path) const;

    std::filesystem::path mApp;
    std::filesystem::path mResources;
    std::filesystem::path mPackaged;
};

} // namespace RUDavado
