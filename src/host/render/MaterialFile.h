#pragma once

#include "host/object/Basics.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>

namespace Host {

class Material;
class Shader;
class Texture;

/// The JSON form of a material; docs/rendering.md describes it. Main thread only.
struct MaterialFile {
    /// How references to other files are loaded. Each answers null for one that is missing.
    struct Links {
        std::function<Ref<Shader>(const std::string& path)> shader;
        std::function<Ref<Texture>(const std::string& path)> texture;
    };

    /// Throws an error that names the field at fault.
    static Ref<Material> Read(const nlohmann::json& json, const Links& links);
};

} // namespace Host
