#include "files/RUDavadoFileUtil.h"

#include "client/RUDavadoRoot.h"
#include "host/asset/AssetPath.h"
#include "host/system/Application.h"

namespace RUDavado {
namespace {

using Names = RUDavadoFileUtil;
static_assert(std::string_view(Names::PrefabExt) == AssetExtension::kTemplate);
static_assert(std::string_view(Names::KelvoExt) == AssetExtension::kLevel);
static_assert(std::string_view(Names::AnimatorControlExt) == AssetExtension::kController);
static_assert(std::string_view(Names::ShaderVariantsExt) == AssetExtension::kShaderVariants);
static_assert(std::string_view(Names::m_assetExt) == AssetExtension::kData);
static_assert(std::string_view(Names::MetaExt) == AssetExtension::kSettings);

/// The engine's data folder as it stood at the first call. Only moving the host's own data folder fixes it anew.
std::string FixedDataFolder() {
    static std::mutex mutex;
    static std::string hostFolder;
    static std::string fixedFolder;

    const std::lock_guard lock(mutex);
    if (hostFolder != Application::DataFolder()) {
        hostFolder = Application::DataFolder();
        fixedFolder = RUDavadoRoot::PersistentDataPath();
    }
    return fixedFolder;
}

/// Where an asset path name lies in the game's project.
std::string ProjectPath(const std::string& pathName) {
    return Application::AppFolder() + "/" + RUDavadoFileUtil::GetPathByName(pathName);
}

} // namespace

std::string RUDavadoFileUtil::UPDATE_DIRECTORY() {
    return FixedDataFolder() + "/Update/";
}

std::string RUDavadoFileUtil::UPDATE_INGAME_DIRECTORY() {
    return FixedDataFolder() + "/UpdateInGame/";
}

std::string RUDavadoFileUtil::UPDATE_BEFOREGAME_DIRECTORY() {
    return FixedDataFolder() + "/UpdateBeforeGame/";
}

std::string RUDavadoFileUtil::BUNDLE_STREAMING_DIRECTORY() {
    return Application::PackagedFolder() + "/";
}

std::string RUDavadoFileUtil::RECORDE_BUNDLE_DIRECTORY() {
    return FixedDataFolder() + "/RecordeFile/";
}

std::string RUDavadoFileUtil::TEXTURE_SHARE_DIRECTORY() {
    return FixedDataFolder() + "/TextureShare/";
}

std::string RUDavadoFileUtil::LUA_GAME_VERSION() {
    return ProjectPath(LUA_CUSTOM_LUA_PATH_ROOT) + "/Game/UELuaVersion.lua";
}

std::string RUDavadoFileUtil::NAME32_FILE_PATH_IN_RES() {
    return ProjectPath(msResourcesPath) + NAME_CODER_FILE_PATH + TxtExt;
}

std::string RUDavadoFileUtil::NAME32_FILE_PATH_IN_STREAM() {
    return BUNDLE_STREAMING_DIRECTORY() + NAME_CODER_FILE_PATH + TxtExt;
}

} // namespace RUDavado
