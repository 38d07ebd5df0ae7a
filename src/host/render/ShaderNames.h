#pragma once

#include <string>
#include <string_view>

namespace Host {

/// Gives the names of shader properties and keywords small numbers that last as long as the process.
/// Usable from any thread.
class ShaderNames {
public:
    static int IdOf(std::string_view name);
    /// Empty for a number that was never given out.
    static std::string NameOf(int id);
    /// The vector property that holds a texture property's scale (xy) and offset (zw).
    static int TilingIdOf(int textureId);

    static constexpr std::string_view kTilingSuffix = "_Tiling";
    static constexpr std::string_view kTexelSuffix = "_Texel";
    static constexpr std::string_view kBiasSuffix = "_Bias";
};

} // namespace Host
