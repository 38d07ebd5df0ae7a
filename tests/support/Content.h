#pragma once

#include "host/asset/Assets.h"
#include "host/asset/BuiltInStore.h"
#include "host/asset/Bundle.h"
#include "host/object/Scene.h"
#include "support/Files.h"

#include <map>

namespace Testing {

/// File contents by path. A path that does not start with "Assets/" lies below "Assets/Resources/".
using ContentFiles = std::map<std::string, std::string>;

/// Files that the built-in store serves, in front of all others, for as long as this lives:
///
///     TestContent content({{"Config/a.txt", "text"}, {"Effect/Fire.template", R"({"name": "Fire"})"}});
class TestContent {
public:
    explicit TestContent(const ContentFiles& files = {});
    ~TestContent();

    void Add(const std::string& path, std::string_view contents) const;
    /// Serves as an app folder too.
    std::string Folder() const { return mFolder.Path(); }

private:
    TempFolder mFolder;
};

/// The text of a shader of one pass whose vertex stage draws nothing and whose fragment stage is `fragment`, e.g.
/// "void main() { outColor = vec4(1.0); }"; a fragment that does not compile makes a shader that fails to load.
std::string OnePassShader(std::string_view name, std::string_view fragment);

/// Builds a template from the JSON of a ".template" file that lies in "Assets/Resources/". Throws when it is bad.
Host::Ref<Host::Template> MakeTemplate(std::string_view json);
/// A live copy of such a template, under the template's own name.
Host::Handle<Host::SceneObject> Spawn(std::string_view json, const Host::Handle<Host::Transform>& parent = nullptr);

/// Writes a bundle, making the folders on its way, and answers `file`.
std::string WriteBundle(const std::string& file, const ContentFiles& files);
/// An open bundle of these files.
Host::Ref<Host::Bundle> MakeBundle(const ContentFiles& files);

} // namespace Testing
