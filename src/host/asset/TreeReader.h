#pragma once

#include "host/asset/DormantTrees.h"
#include "host/asset/Importer.h"

namespace Host {

class JsonFields;

/// Builds dormant scene objects from the JSON of templates and levels (see docs/content.md). Main thread only.
/// The documents that it is given must outlive it.
class TreeReader {
public:
    /// In a template, paths start below the root; in a level, with the name of one of the roots.
    enum class Kind { Template, Level };

    TreeReader(AssetLinker& linker, Kind kind) : mLinker(linker), mKind(kind) {}

    void ReadRoot(const nlohmann::json& description, const std::string& defaultName);
    /// Fills the components' fields, which may point anywhere in the trees, and hands the roots over.
    List<Handle<SceneObject>> Finish();

private:
    struct PendingFields {
        Handle<Component> component;
        const nlohmann::json* description;
    };

    void ReadObject(const nlohmann::json& description, const Handle<Transform>& parent, const std::string& defaultName);
    void Apply(const JsonFields& fields, SceneObject& object);
    void ReadComponents(const JsonFields& fields, SceneObject& object);
    void ReadChanges(const JsonFields& fields, const SceneObject& object);
    void LoadFields(Component& component, const nlohmann::json& description);
    Handle<Transform> FindObject(const std::string& path, const Component& owner) const;

    AssetLinker& mLinker;
    Kind mKind;
    DormantTrees mTrees;
    List<PendingFields> mPending;
};

} // namespace Host
