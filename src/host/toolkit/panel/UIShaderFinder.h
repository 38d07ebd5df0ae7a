#pragma once

#include "host/object/Basics.h"

#include <unordered_map>

namespace Host {

class Shader;

/// Finds the interface's shaders by name. They are assets with fixed paths, loaded through `ToolkitAssets`.
/// Main thread only.
class UE_SCRIPT UIShaderFinder {
public:
    /// Null for an unknown name or a missing file. Either answer is remembered until `ClearCache`.
    static Ref<Shader> Find(const std::string& name);
    static std::optional<std::string> GetShaderPathByName(const std::string& name);
    static void ClearCache();

    UE_HIDDEN static List<std::string> KnownNames();

private:
    static inline std::unordered_map<std::string, Ref<Shader>> msPathShaderCacheDict;
};

} // namespace Host
