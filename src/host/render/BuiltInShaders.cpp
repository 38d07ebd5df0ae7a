/*
 * Maps shader names and include file names to paths by walking the engine's content folder once,
 * at the first lookup. Texts are read from disk at each request, so an edited file shows its new
 * text, while a file added after the walk is not found.
 */
#include "host/render/BuiltInShaders.h"

#include "host/system/Application.h"

namespace Host {

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

/// The quoted name on the first line that starts with `shader`.
std::string DeclaredName(const fs::path& path) {
    constexpr std::string_view kOpening = "shader \"";
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        // For `shader "Unlit/Color"` the name starts at 8 and the closing quote is at 19, which
        // leaves 11 characters. Without a closing quote the rest of the line is taken.
        if (line.starts_with(kOpening))
            return line.substr(kOpening.size(), line.find('"', kOpening.size()) - kOpening.size());
    }
    return "";
}

struct Index {
    std::map<std::string, fs::path> shaders;
    std::map<std::string, fs::path> includes;

    Index() {
        std::error_code ignored;
        // With the error code, a folder that cannot be opened gives an empty index. emplace keeps
        // the first path for a name, and the walk has no fixed order, so names should be unique.
        for (const auto& entry : fs::recursive_directory_iterator(Application::EngineContentFolder(), ignored)) {
            const fs::path& path = entry.path();
            if (path.extension() == ".shader")
                shaders.emplace(DeclaredName(path), path);
            else if (path.extension() == ".glsl")
                includes.emplace(path.filename(), path);
        }
    }
};

const Index& GetIndex() {
    static const Index index;
    return index;
}

} // namespace

std::optional<BuiltInShaders::Source> BuiltInShaders::Find(const std::string& shaderName) {
    const auto found = GetIndex().shaders.find(shaderName);
    if (found == GetIndex().shaders.end())
        return std::nullopt;
    return Source{found->second, ReadText(found->second)};
}

std::optional<std::string> BuiltInShaders::ReadInclude(const std::string& fileName) {
    const auto found = GetIndex().includes.find(fileName);
    if (found == GetIndex().includes.end())
        return std::nullopt;
    return ReadText(found->second);
}

} // namespace Host
