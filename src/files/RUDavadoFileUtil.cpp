#include "files/RUDavadoFileUtil.h"

#include "core/UELogMan.h"
#include "host/text/Encoding.h"
#include "host/text/Text.h"

namespace RUDavado {
namespace {

constexpr size_t kNotFound = std::string::npos;
constexpr bool kIs64BitMachine = sizeof(void*) == 8;

std::string BeforeLastDot(const std::string& text) {
    return text.substr(0, text.rfind('.'));
}

/// The whole text when there is no `separator`.
std::string AfterLast(const std::string& text, char separator) {
    const size_t position = text.rfind(separator);
    return position == kNotFound ? text : text.substr(position + 1);
}

std::string ToPathName(std::string_view path) {
    return Text::Join(Text::SplitAny(path, RUDavadoFileUtil::msPathTrim), RUDavadoFileUtil::msNameSpliter);
}

/// What follows the first occurrence of `folder` and one separator; nothing when there is no such folder.
std::optional<std::string> BelowFolder(const std::string& path, std::string_view folder) {
    const size_t position = path.find(folder);
    if (position == kNotFound)
        return std::nullopt;
    return path.substr(std::min(position + folder.size() + 1, path.size()));
}

std::string LuaBytesRoot() {
    const std::string root =
        kIs64BitMachine ? RUDavadoFileUtil::LUA_BYTES_PATH_ROOT_64 : RUDavadoFileUtil::LUA_BYTES_PATH_ROOT_32;
    return root + RUDavadoFileUtil::msNameSpliter;
}

bool IsAtlasResource(const std::string& bundleName) {
    return Text::Contains(bundleName, RUDavadoFileUtil::ATLAS) || Text::Contains(bundleName, RUDavadoFileUtil::DIALOGS);
}

Bytes LittleEndianBytes(uint32_t value) {
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

} // namespace

std::string RUDavadoFileUtil::GetSVNPathByPath(const std::string& path) {
    return Text::Replace(path, '\\', '/');
}

std::string RUDavadoFileUtil::GetPathNameByPath(const std::string& path) {
    const size_t start = path.find(ASSETS_PATH);
    if (start != kNotFound)
        return ToPathName(path.substr(start));
    if (!path.empty())
        UELogMan::LogError("Path is not contains Assets folder! please check: " + path);
    return {};
}

std::string RUDavadoFileUtil::GetReplaceNameToPathName(const std::string& path) {
    return GetPathNameByPath(path);
}

std::string RUDavadoFileUtil::GetPathNameInAssets(const std::string& path) {
    if (path.empty())
        return {};
    const std::optional<std::string> below = BelowFolder(path, ASSETS_PATH);
    if (!below)
        UELogMan::LogError("Path is not contains Assets folder! please check : " + path);
    else if (below->empty())
        UELogMan::LogError("asset is not in Assets folder! please check : " + path);
    return BeforeLastDot(ToPathName(below.value_or("")));
}

std::string RUDavadoFileUtil::GetResourcesLoadPathByName(const std::string& name) {
    if (name.empty())
        return {};
    const std::string path = GetPathByName(name);
    const std::optional<std::string> below = BelowFolder(path, msResourcesName);
    if (!below) {
        UELogMan::LogError("Path is not contains Resources folder! please check : " + name);
        return path;
    }
    if (below->empty())
        UELogMan::LogError("asset is not an Resources path ! please check : " + path);
    return BeforeLastDot(*below);
}

std::string RUDavadoFileUtil::GetPathByName(const std::string& name, bool isfullpath) {
    const std::string path = Text::Replace(name, '&', '/');
    return isfullpath && !path.empty() ? std::filesystem::absolute(path).lexically_normal().string() : path;
}

std::string RUDavadoFileUtil::GetFileDirByPathName(const std::string& pathname) {
    return GetDirectoryName(GetPathByName(pathname));
}

std::string RUDavadoFileUtil::GetDirectoryName(const std::string& pathname) {
    return std::filesystem::path(GetSVNPathByPath(pathname)).parent_path().string();
}

std::string RUDavadoFileUtil::GetFileNameByPathName(const std::string& pathname) {
    return AfterLast(GetPathByName(pathname), '/');
}

std::string RUDavadoFileUtil::GetFileNameWithoutExtentByPathName(const std::string& pathname) {
    const std::string fileName = GetFileNameByPathName(pathname);
    return fileName == pathname ? fileName : BeforeLastDot(fileName);
}

std::string RUDavadoFileUtil::GetClipNameByCompleteName(const std::string& name) {
    if (!IsEndWithFbxOrMax(name))
        return AfterLast(name, '&');
    return Text::Contains(name, '@') ? BeforeLastDot(AfterLast(name, '@')) : name;
}

bool RUDavadoFileUtil::IsEndWithFbxOrMax(const std::string& str) {
    return Text::EndsWithIgnoreCase(str, FbxExt) || Text::EndsWithIgnoreCase(str, MaxExt);
}

std::string RUDavadoFileUtil::GetRelativeNameByPath(const std::string& name, const std::string& path) {
    return path.empty() ? std::string() : Text::Replace(name, path, "");
}

std::string RUDavadoFileUtil::GetKelvoPathFromFullPath(const std::string& path) {
    const size_t start = path.find(ASSETS_PATH);
    return GetSVNPathByPath(start == kNotFound ? path : path.substr(start));
}

std::string RUDavadoFileUtil::GetScenePathByPathName(const std::string& pathname) {
    return Text::Replace(GetPathByName(pathname), KelvoExt, "");
}

std::string RUDavadoFileUtil::GetLuaBindBytesPath() {
    return LuaBytesRoot() + LUA_BIND_SUB_DIR;
}

std::string RUDavadoFileUtil::GetCustomLuaBytesPath() {
    return LuaBytesRoot() + LUA_CUSTOM_LUA_SUB_DIR;
}

bool RUDavadoFileUtil::IsHeighVerAtlasResource(const std::string& bundlename) {
    return IsAtlasResource(bundlename) && !Text::Contains(bundlename, LOWVER);
}

bool RUDavadoFileUtil::IsLowVerAtlasResource(const std::string& bundlename) {
    return IsAtlasResource(bundlename) && Text::Contains(bundlename, LOWVER);
}

Bytes RUDavadoFileUtil::ConvertStringToBytes(const std::string& data, const Encoding& encoding) {
    Bytes text = encoding.Encode(data);
    Bytes field = LittleEndianBytes(static_cast<uint32_t>(text.size()));
    field.AddRange(std::move(text));
    return field;
}

Bytes RUDavadoFileUtil::ConvertBoolToBytes(bool data) {
    return LittleEndianBytes(data ? 1 : 0);
}

bool RUDavadoFileUtil::ConvertBytesToBool(const Bytes& data) {
    return data[0] != 0;
}

std::string RUDavadoFileUtil::ParseSize(int64_t size) {
    constexpr int kStep = 1024;
    const float kibibytes = static_cast<float>(size) / kStep;
    return size > kStep * kStep ? Text::ToString(kibibytes / kStep) + "m" : Text::ToString(kibibytes) + "k";
}

bool RUDavadoFileUtil::StringEqualsIgnoreCase(const std::string& left, const std::string& right) {
    return Text::EqualsIgnoreCase(left, right);
}

} // namespace RUDavado
