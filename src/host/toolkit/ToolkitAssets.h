#pragma once

#include "host/object/Delegate.h"

#include <string>

namespace Host {

class Shader;
class Texture;

/// Where the toolkit gets the assets that it knows by path ("Assets&Resources&..."). The engine layer fills the slots
/// with its resource manager; what they do not deliver is looked for in the built-in store. Main thread only.
class ToolkitAssets {
public:
    static inline Delegate<Ref<Shader>(const std::string& path)> shaderLoader;
    static inline Delegate<Ref<Texture>(const std::string& path)> textureLoader;

    static Ref<Shader> LoadShader(const std::string& path);
    static Ref<Texture> LoadTexture(const std::string& path);
};

} // namespace Host
