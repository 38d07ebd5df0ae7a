#pragma once

#include "LowPolyMesh.h"
#include "files/UEBinaryFile.h"

#include <filesystem>
#include <functional>

namespace Recipes {

/// The `Assets/Resources` folder that the recipes fill. Every operation throws when a file cannot be written.
class Output {
public:
    explicit Output(const std::filesystem::path& app)
        : mApp(app), mResources(app / "Assets/Resources"), mPackaged(app / "StreamingAssets") {}

    void Write(const std::string& path, std::string_view contents) const;
    /// With the import settings that give it a material of the folder "Material".
    void WriteModel(const std::string& path, const LowPolyMesh& mesh, const std::string& material) const;
    /// A data file of the engine, filled by `save`.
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

/// The ground and the buildings of the map "Village", and its eight data files.
void MakeVillage(const Output& output);
/// The character's skins and weapon, its model data file and its attack.
void MakeHero(const Output& output);
/// The atlas of the dialogs, and the picture of the particles.
void MakePictures(const Output& output);
void MakeSounds(const Output& output);
/// The opening movie, with the sound of the skill; needs the sounds, and ffmpeg on the path.
void MakeMovie(const Output& output);
/// A new key pair for signing releases, in "Signing": "primary.txt", which only its owner may read, and "public.txt",
/// which the installed game carries as its "ServerList/public.txt".
void MakeSigningKey(const Output& output);

} // namespace Recipes
