/*
 * Answers the build's fixed switches, finds shaders and textures for the engine and the widget
 * toolkit, and tests or rewrites text. The toolkit's loaders are connected during static
 * initialization, and from then on its requests go through the same asset lookup as the engine's.
 */
#include "client/UEMacroConf.h"

#include "files/CommonUtility.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/BuiltInStore.h"
#include "host/render/Shader.h"
#include "host/render/Texture.h"
#include "host/text/Text.h"
#include "host/toolkit/ToolkitAssets.h"

#include <algorithm>
#include <malloc.h>

namespace RUDavado {
namespace {

/// The widget toolkit loads through the engine from the first screen on, also before there is an engine root.
[[maybe_unused]] const bool kToolkitConnected = [] {
    // Only stores functions. Nothing is loaded until the toolkit calls them, so this may run
    // before the engine is up.
    ToolkitAssets::shaderLoader = &UEMacroConf::GetShader;
    ToolkitAssets::textureLoader = [](const std::string& path) {
        return As<Texture>(CommonUtility::GetAsset(path, true));
    };
    return true;
}();

} // namespace

bool UEMacroConf::IsNoLog(LOG_TYPE logType) {
    return logType == LOG_TYPE::LOG_NO;
}

Ref<Shader> UEMacroConf::GetShader(const std::string& name) {
    if (const auto shader = As<Shader>(CommonUtility::GetAsset(name, true)))
        return shader;
    return BuiltInStore::Load<Shader>(RUDavadoFileUtil::GetResourcesLoadPathByName(name));
}

bool UEMacroConf::IsKelvoEditor() {
    return false;
}

bool UEMacroConf::IsChinese(const std::string& text) {
    const std::u32string characters = Text::ToUtf32(text);
    // `all_of` is true for an empty range, so the test for emptiness is what makes an empty text
    // answer false.
    return !characters.empty() && std::ranges::all_of(characters, Text::IsChineseCharacter);
}

void UEMacroConf::ProcessAndroidSkinPathName(InOut<std::string> path) {
    const std::string extension = RUDavadoFileUtil::PrefabExt;
    // Puts the suffix in front of the extension: with extension "E" and suffix "S", "skinE"
    // becomes "skinSE".
    path = Text::Replace(path, extension, RUDavadoFileUtil::AndroidEndName + extension);
}

std::string UEMacroConf::GetMemeryInfo() {
    const struct mallinfo2 heap = mallinfo2();
    // Adds the bytes in use in the heap to those in separately mapped blocks. The division rounds
    // down: 3 MiB and 2.5 MiB print as "5M".
    const size_t mebibytes = (heap.uordblks + heap.hblkhd) / (1024 * 1024);
    return "memery: \nGCTotalMemory:" + std::to_string(mebibytes) + "M\n";
}

void UEMacroConf::WriteBundleLog(const std::string& message) {}

void UEMacroConf::RayTraceTerrainHitUV(const Vector3& hitPosition, const Rect& terrain, UERayTrace& trace) {}

void UEMacroConf::SetAdvancedSkinRenderer(const Handle<SkinnedMeshRenderer>& renderer) {}

void UEMacroConf::ChineseWarning(const std::string& path) {}

} // namespace RUDavado
