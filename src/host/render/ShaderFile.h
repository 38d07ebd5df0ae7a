#pragma once

#include "host/render/RenderState.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

/// What a texture property samples while no texture is set.
enum class DefaultTexture { White, Black, Gray, Clear, Normal };

/// A parsed shader file; docs/rendering.md describes the format. Plain data, usable from any thread.
struct ShaderFile {
    /// Answers the text of an included file by the name written in the `#include`, or nothing.
    using IncludeReader = std::function<std::optional<std::string>(const std::string& name)>;

    enum class PropertyKind { Float, Vector, Color, Texture };

    struct Property {
        int id = 0;
        PropertyKind kind = PropertyKind::Float;
        std::array<float, 4> value{};
        DefaultTexture texture = DefaultTexture::White;
    };

    /// A constant, or the value of the property `propertyId` when that is not 0.
    struct StateValue {
        int constant = 0;
        int propertyId = 0;
    };

    struct Pass {
        std::string name;
        /// Cameras skip it: it is drawn only when asked for by index.
        bool manual = false;
        RenderStateOf<StateValue> state;
        std::string common;
        std::string vertex;
        std::string fragment;
    };

    /// Where a line of the expanded text came from.
    struct Origin {
        int file = 0;
        int line = 0;
    };

    static constexpr size_t kMaxKeywords = 32;

    std::string name;
    int queue = kOpaqueQueue;
    std::vector<Property> properties;
    std::vector<int> keywords;
    std::string common;
    std::vector<Pass> passes;
    bool usesDetailLevel = false;
    /// The shader's own file comes first.
    std::vector<std::string> files;
    std::vector<Origin> origins;

    /// Includes that `readInclude` does not know are taken from the built-in shader folder.
    /// Throws an `Error` that names the file and the line.
    static ShaderFile Parse(std::string_view text, const std::string& fileName, const IncludeReader& readInclude = {});

    const Property* FindProperty(int id) const;
    /// "file:line" for a line number of the expanded text, as the driver reports them.
    std::string Locate(int expandedLine) const;
};

} // namespace Host
