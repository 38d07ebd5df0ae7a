#pragma once

#include "host/object/Basics.h"

#include <nlohmann/json_fwd.hpp>

namespace Host {

class AssetLinker;
class Material;
class Shader;

/// The JSON form of a material; docs/rendering.md describes it. Main thread only.
struct MaterialFile {
    /// Throws an error that names the field at fault.
    static Ref<Material> Read(const nlohmann::json& json, AssetLinker& linker);
    /// By the path of its file, or by its name. Throws when there is none.
    static Ref<Shader> FindShader(const std::string& reference, AssetLinker& linker);
};

} // namespace Host
