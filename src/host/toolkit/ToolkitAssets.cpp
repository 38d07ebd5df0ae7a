/*
 * Asks the engine layer's loader for a shader or texture first, with the path as given, and goes
 * to the built-in store under the normalized path only when that answer is empty.
 */
#include "host/toolkit/ToolkitAssets.h"

#include "host/asset/AssetPath.h"
#include "host/asset/BuiltInStore.h"
#include "host/render/Shader.h"
#include "host/render/Texture.h"

namespace Host {
namespace {

template <class T>
Ref<T> Load(const Delegate<Ref<T>(const std::string&)>& loader, const std::string& path) {
    const Ref<T> loaded = loader(path);
    return loaded ? loaded : As<T>(BuiltInStore::LoadFile(AssetPath::Normalize(path)));
}

} // namespace

Ref<Shader> ToolkitAssets::LoadShader(const std::string& path) {
    return Load(shaderLoader, path);
}

Ref<Texture> ToolkitAssets::LoadTexture(const std::string& path) {
    return Load(textureLoader, path);
}

} // namespace Host
