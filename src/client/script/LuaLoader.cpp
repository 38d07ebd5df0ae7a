/*
 * Turns a script name into the script's bytes by one of two routes, and the constructor picks the
 * route. In archive mode the name becomes an asset name under each prefix of `bytesSearchPaths`,
 * and the resource manager supplies the contents. Otherwise the search folders are tried for a
 * plain file and then for a wrapped one, which is also decrypted. A script that is not found gives
 * nullopt on both routes, but only the archive route logs it.
 */
#include "client/script/LuaLoader.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UELuaEncryptUtil.h"
#include "host/asset/TextAsset.h"
#include "host/system/FileIo.h"
#include "host/text/Encoding.h"
#include "host/text/Strings.h"
#include "platform/Platform.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {
namespace {

constexpr const char* kPlainExtension = ".lua";
constexpr std::string_view kWrappedExtension = ".lua.bytes";

} // namespace

LuaLoader::LuaLoader() {
    // Bundles alone are not enough: `UseLocalLua` sends the loader to the search folders even when
    // the other resources come from bundles.
    readsArchives = Platform::CurResLoadType == RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE && !Platform::UseLocalLua;
    AddBytesSearchPath();
}

Ref<LuaLoader> LuaLoader::CreateInstance() {
    const auto loader = New<LuaLoader>();
    Install(loader);
    return loader;
}

void LuaLoader::AddBytesSearchPath() {
    bytesSearchPaths.Add(RUDavadoFileUtil::GetLuaBindBytesPath());
    bytesSearchPaths.Add(RUDavadoFileUtil::GetCustomLuaBytesPath());
}

void LuaLoader::Dispose() {
    // Holds a reference to this object, so that the base class cannot drop the last one before the
    // paths are cleared.
    const Ref<LuaLoader> keep = this;
    LuaFileLoader::Dispose();
    bytesSearchPaths.Clear();
}

std::optional<Bytes> LuaLoader::ReadFile(const std::string& fileName) {
    if (readsArchives)
        return ReadZipFile(fileName);
    if (auto plain = ReadWholeFile(FindFile(fileName)))
        return plain;
    if (const auto wrapped = ReadWholeFile(FindBytesFile(fileName)))
        return UELuaEncryptUtil::Decrypt(Encoding::Utf8().DecodeFile(*wrapped));
    return std::nullopt;
}

std::string LuaLoader::FindBytesFile(const std::string& fileName) const {
    if (fileName.empty())
        return {};
    std::string_view name = fileName;
    if (name.ends_with(kWrappedExtension))
        name.remove_suffix(kWrappedExtension.size());
    if (name.starts_with('/'))
        return std::string(name).append(kWrappedExtension);

    // The base scripts are asked for with their extension, and are wrapped under the same names as in bundles.
    if (fileName.ends_with(kPlainExtension))
        name.remove_suffix(std::strlen(kPlainExtension));
    for (const std::string& pattern : SearchPatterns()) {
        std::string path = ApplyPattern(pattern, name) + ".bytes";
        if (FileExists(path))
            return path;
    }
    return {};
}

// Slashes become `&`, and the extension is completed to `.lua.bytes`. With the prefix `p/`, both
// `ui/main` and `ui/main.lua` give `p/ui&main.lua.bytes`. The prefix keeps its own slashes.
std::string LuaLoader::ProcessFileName(const std::string& pre, const std::string& fileName) {
    const std::string_view extension = fileName.ends_with(kPlainExtension) ? ".bytes" : kWrappedExtension;
    return (pre + Text::Replace(fileName, '/', '&')).append(extension);
}

std::optional<Bytes> LuaLoader::ReadZipFile(const std::string& fileName) {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    for (const std::string& prefix : bytesSearchPaths) {
        const std::string name = ProcessFileName(prefix, fileName);
        if (!resources || !resources->HasAsset(name))
            continue;
        const auto script = As<TextAsset>(resources->GetAsset(name, ASSET_STAY_TYPE::USE_LIFE));
        // The manager gets its use back before the contents are read; `script` still holds a
        // reference of its own.
        resources->ReleaseAsset(name, false);
        if (script)
            return script->Contents();
        // The first known asset decides. If it is not a text asset, the later prefixes are not
        // tried and the script counts as missing.
        break;
    }
    UELogMan::LogError("LuaFileUtil.ReadZipFile file does not exist!!" + fileName);
    return std::nullopt;
}

} // namespace RUDavado
