/*
 * Maps shader names to asset paths and caches what was loaded. Find consults the cache, then has
 * GetShaderPathByName check the name against the two lists below, choose the folder by list and
 * add the name from FileName. The result, null or not, is stored under the shader's name.
 */
#include "host/toolkit/panel/UIShaderFinder.h"

#include "host/object/FrameLoop.h"
#include "host/render/Shader.h"
#include "host/toolkit/ToolkitAssets.h"

#include <fmt/format.h>

namespace Host {
namespace {

constexpr std::string_view kToolkitFolder = "Assets&Resources&shader&UI&VelumShaders&";
constexpr std::string_view kOwnFolder = "Assets&Resources&shader&UI&";

// Only names listed here or in kOwnShaders are ever loaded, and the list decides the folder, so a
// new shader must be entered in the one that matches its place.
constexpr std::string_view kToolkitShaders[] = {
    "Unlit/Premultiplied Colored",
    "Hidden/Unlit/Premultiplied Colored (TextureClip)",
    "Hidden/Unlit/Premultiplied Colored 1",
    "Hidden/Unlit/Premultiplied Colored 2",
    "Hidden/Unlit/Premultiplied Colored 3",
    "Unlit/Text",
    "Hidden/Unlit/Text (TextureClip)",
    "Hidden/Unlit/Text 1",
    "Hidden/Unlit/Text 2",
    "Hidden/Unlit/Text 3",
    "Unlit/Transparent Colored",
    "Unlit/Transparent Colored (Packed) (TextureClip)",
    "Hidden/Unlit/Transparent Colored (TextureClip)",
    "Unlit/Transparent Colored (Top)",
    "Hidden/Unlit/Transparent Colored (Top) 1",
    "Hidden/Unlit/Transparent Colored (Top) 2",
    "Hidden/Unlit/Transparent Colored (Top) 3",
    "Hidden/Unlit/Transparent Colored 1",
    "Hidden/Unlit/Transparent Colored 2",
    "Hidden/Unlit/Transparent Colored 3",
    "Unlit/Transparent Colored Alpha",
    "Hidden/Unlit/Transparent Colored Alpha 1",
    "Unlit/Transparent Masked",
    "Hidden/Unlit/Transparent Masked 1",
    "Hidden/Unlit/Transparent Masked 2",
    "Hidden/Unlit/Transparent Masked 3",
    "Unlit/Transparent Packed",
    "Hidden/Unlit/Transparent Packed 1",
    "Hidden/Unlit/Transparent Packed 2",
    "Hidden/Unlit/Transparent Packed 3",
};

// Names are compared exactly: "Transparent Colored(Top)" belongs here, while the one with a space
// before the bracket is in the toolkit's list.
constexpr std::string_view kOwnShaders[] = {
    "Unlit/Text ZWrite",
    "Unlit/Transparent Colored ZWrite",
    "Mobile/Particles/Additive(Top)",
    "UE/UI/UI_mask",
    "UE/UI/UI_Portrait",
    "Unlit/Transparent Colored 3D Texture",
    "Hidden/Unlit/Transparent Colored 3D Texture 1",
    "Hidden/Unlit/Transparent Colored 3D Texture 2",
    "Hidden/Unlit/Transparent Colored 3D Texture 3",
    "Unlit/Transparent Colored(Top)",
    "Hidden/Unlit/Transparent Colored(Top) 1",
    "Hidden/Unlit/Transparent Colored(Top) 2",
    "Hidden/Unlit/Transparent Colored(Top) 3",
    "Unlit/Additive UVMove ZWrite",
    "Unlit/Additive UVMove",
    "Unlit/Additive UVMove 1",
    "Unlit/Additive UVMove 2",
    "Unlit/Additive UVMove 3",
    "Unlit/Text Dynamic (Top)",
    "Unlit/UIEffect MoveConvex",
    "Unlit/UIEffect MoveConvexFlash",
    "Unlit/UIEffect MoveBlink",
};

// Names whose file does not follow the rule in FileName. One with two slashes needs an entry,
// because the rule replaces only the first.
constexpr std::pair<std::string_view, std::string_view> kIrregularFileNames[] = {
    {"Mobile/Particles/Additive(Top)", "Mobile-Particle-Add(Top)"},
    {"UE/UI/UI_mask", "UI_Mask"},
    {"UE/UI/UI_Portrait", "UI_Portrait"},
    {"Unlit/Text Dynamic (Top)", "Dynamic Font (Top)"},
};

// Drops a leading "Hidden/" and turns the first slash into a spaced dash: "Hidden/Unlit/Text 1"
// becomes "Unlit - Text 1".
std::string FileName(std::string_view name) {
    for (const auto& [irregular, file] : kIrregularFileNames) {
        if (name == irregular)
            return std::string(file);
    }
    constexpr std::string_view hidden = "Hidden/";
    std::string file(name.starts_with(hidden) ? name.substr(hidden.size()) : name);
    // Needs a slash in what is left, since replacing at a position that was not found throws. A
    // listed name without one must have an irregular entry.
    return file.replace(file.find('/'), 1, " - ");
}

// Lets go of the shaders at shutdown, as the static cache would otherwise hold them until statics
// are destroyed.
const FrameHook kForgetShaders(FramePhase::Shutdown, &UIShaderFinder::ClearCache);

} // namespace

Ref<Shader> UIShaderFinder::Find(const std::string& name) {
    const auto cached = msPathShaderCacheDict.find(name);
    // A shader that was unloaded since is looked for again; a name that gave none is not.
    if (cached != msPathShaderCacheDict.end() && (cached->second || !cached->second.GetStored()))
        return cached->second;
    const std::optional<std::string> path = GetShaderPathByName(name);
    Ref<Shader> shader = path ? ToolkitAssets::LoadShader(*path) : nullptr;
    // Overwrites the entry of a shader that was unloaded, so the next call finds the fresh one.
    return msPathShaderCacheDict[name] = std::move(shader);
}

std::optional<std::string> UIShaderFinder::GetShaderPathByName(const std::string& name) {
    const auto listedIn = [&](const auto& names) {
        return std::find(std::begin(names), std::end(names), name) != std::end(names);
    };
    if (!listedIn(kToolkitShaders) && !listedIn(kOwnShaders))
        return std::nullopt;
    // "Unlit/Text ZWrite" gives "Assets&Resources&shader&UI&Unlit - Text ZWrite.shader". A name in
    // both lists would get the own folder.
    return fmt::format("{}{}.shader", listedIn(kOwnShaders) ? kOwnFolder : kToolkitFolder, FileName(name));
}

void UIShaderFinder::ClearCache() {
    msPathShaderCacheDict.clear();
}

List<std::string> UIShaderFinder::KnownNames() {
    List<std::string> names(std::begin(kToolkitShaders), std::end(kToolkitShaders));
    names.AddRange(List<std::string>(std::begin(kOwnShaders), std::end(kOwnShaders)));
    return names;
}

} // namespace Host
