/*
 * Puts test files where the built-in store or a bundle finds them, and builds templates and live
 * objects from JSON. Paths pass through FullPath, so "Config/a.txt" becomes
 * "Assets/Resources/Config/a.txt" in a folder and in a bundle alike. Spawn builds on MakeTemplate,
 * which mounts a folder just for one load.
 */
#include "support/Content.h"

#include "host/asset/AssetPath.h"
#include "host/asset/ZipSource.h"
#include "support/LogCapture.h"

using namespace Host;

namespace Testing {

namespace {

std::string FullPath(const std::string& path) {
    return AssetPath::Resolve(AssetPath::kResourcesFolder, path);
}

} // namespace

TestContent::TestContent(const ContentFiles& files) {
    for (const auto& [path, contents] : files)
        Add(path, contents);
    BuiltInStore::Mount(Folder());
}

TestContent::~TestContent() {
    BuiltInStore::Unmount(Folder());
}

void TestContent::Add(const std::string& path, std::string_view contents) const {
    mFolder.Write(FullPath(path), contents);
}

Ref<Template> MakeTemplate(std::string_view json) {
    // Captures the loader's messages, so that a bad template throws an error with their text.
    const LogCapture log;
    const TestContent content({{"Test.template", std::string(json)}});
    const Ref<Template> made = BuiltInStore::Load<Template>("Test");
    if (!made)
        throw Error(log.Errors());
    return made;
}

Handle<SceneObject> Spawn(std::string_view json, const Handle<Transform>& parent) {
    // The copy stays dormant until it is given its parent, so its components wake in their final
    // place.
    const Handle<SceneObject> copy = MakeTemplate(json)->Root()->CopyDormant();
    copy->Wake(parent);
    return copy;
}

std::string WriteBundle(const std::string& file, const ContentFiles& files) {
    std::map<std::string, Bytes> entries;
    for (const auto& [path, contents] : files)
        entries[FullPath(path)] = Bytes(contents.begin(), contents.end());
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    ZipSource::Write(file, entries);
    return file;
}

std::string OnePassShader(std::string_view name, std::string_view fragment) {
    // All vertices fall on one point, so no triangle covers a pixel.
    return "shader \"" + std::string(name) +
           "\"\n\npass {\n    vertex {\n        void main() { gl_Position = vec4(0.0); }\n    }\n" +
           "    fragment {\n        " + std::string(fragment) + "\n    }\n}\n";
}

Ref<Bundle> MakeBundle(const ContentFiles& files) {
    // An open bundle outlives the name of its file.
    const TempFolder folder;
    return Bundle::Open(WriteBundle(folder.Path("Test.bundle"), files));
}

} // namespace Testing
