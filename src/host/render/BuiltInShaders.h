#pragma once

#include <optional>
#include <string>

namespace Host {

/// Finds the shader files that come with the engine, anywhere in its content folder. Usable from any thread.
class BuiltInShaders {
public:
    struct Source {
        std::string path;
        std::string text;
    };

    /// By the name on the file's `shader` line.
    static std::optional<Source> Find(const std::string& shaderName);
    /// A ".glsl" file by its bare file name.
    static std::optional<std::string> ReadInclude(const std::string& fileName);
};

} // namespace Host
