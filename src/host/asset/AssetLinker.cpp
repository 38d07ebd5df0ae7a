/*
 * Turns the references and field values written in an asset's file into objects. Require does the
 * finding: it loads the named file, looks for a fitting asset in it, then for a place in a
 * template's tree, and throws when it has neither. Resolve wraps it for callers that can go on
 * with null, and LoadFields hands it to the field reader; LoadObject makes an object by its class
 * and fills it through LoadFields.
 */
#include "host/asset/AssetLoader.h"
#include "host/asset/AssetPath.h"
#include "host/asset/Importer.h"
#include "host/asset/TreeReference.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/reflect/SavedJson.h"

#include <nlohmann/json.hpp>

namespace Host {

namespace {

/// Without a name, the main asset or else the first part of the wanted kind.
Ref<Asset> FindAsset(const LoadedAsset& loaded, std::string_view partName, const Type* wanted) {
    // With a name, only the parts are looked at, and the kind decides between two of the same
    // name. `loaded.asset` must not be null, which Require checks beforehand.
    if (partName.empty() && loaded.asset->GetType().IsA(wanted))
        return loaded.asset;
    for (const auto& [name, part] : loaded.parts) {
        if (part && (partName.empty() || name == partName) && part->GetType().IsA(wanted))
            return part;
    }
    return nullptr;
}

} // namespace

const std::string& AssetLinker::Path() const {
    return mLoaded.path;
}

Ref<Object> AssetLinker::Require(std::string_view reference, const Type* wanted) {
    const auto [file, part] = AssetPath::SplitReference(reference);
    const AssetLocation location = mLoader.FindReferenced(AssetPath::Resolve(Path(), file));
    if (!location)
        throw Error(fmt::format("there is no asset \"{}\"", file));
    const std::shared_ptr<LoadedAsset> loaded = mLoader.Load(location);
    if (!loaded || !loaded->asset)
        throw Error(fmt::format("\"{}\" could not be loaded", file));
    if (const Ref<Asset> asset = FindAsset(*loaded, part, wanted))
        return asset;

    // No asset fits, so the part is read as a place in the template's tree. A wanted kind of asset
    // is not looked for there and fails at once.
    const Ref<Template> tree = As<Template>(loaded->asset);
    if (!tree || wanted->IsA(TypeOf<Asset>()))
        throw Error(fmt::format("\"{}\" is not a {}", reference, wanted->name));
    const TreeReference inTree(part);
    return inTree.Select(TreeReference::Follow(tree->Root()->GetTransform(), inTree.path), wanted);
}

Ref<Object> AssetLinker::Resolve(std::string_view reference, const Type* wanted, std::string_view place) {
    try {
        return Require(reference, wanted);
    } catch (const Error& error) {
        // In a file "a.json", the place "layer 0" gives "a.json: layer 0: " and then the error; an
        // empty place leaves out its colon too.
        Log::Error(fmt::format("{}: {}{}{}", Path(), place, place.empty() ? "" : ": ", error.what()));
        return nullptr;
    }
}

void AssetLinker::LoadFields(Object& object, const nlohmann::json& fields, const std::string& place,
                             const ObjectFinder& findInTree, bool unresolvedFails) {
    JsonContext context;
    context.object = place;
    context.resolve = [&](const nlohmann::json& reference, const Type* wanted) -> Ref<Object> {
        if (!reference.is_string())
            return nullptr;
        const auto& text = reference.get_ref<const std::string&>();
        // `findInTree` may be empty. That is tested first, so it is called only when there is one.
        const bool namesFile = !findInTree || wanted->IsA(TypeOf<Asset>()) || Importer::IsFileReference(text);
        return namesFile ? Require(text, wanted) : findInTree(text, wanted);
    };
    if (!unresolvedFails)
        context.reportUnresolved = [this](const std::string& error) { Log::Error(Path() + ": " + error); };
    LoadSavedFields(object, fields, context);
}

Ref<Object> AssetLinker::LoadObject(const nlohmann::json& description, const Type* base) {
    // `contains` is false for JSON that is no object, so a plain string or a list ends here too.
    if (!description.contains("class") || !description["class"].is_string())
        throw Error(fmt::format("a {} is written as an object with a \"class\"", base->name));
    const auto className = description["class"].get<std::string>();
    const Type* type = Type::Find(className);
    const Ref<Object> object = type && type->IsA(base) ? type->Create() : nullptr;
    if (!object)
        throw Error(fmt::format("field \"class\": \"{}\" is no {} that can be made", className, base->name));
    nlohmann::json fields = description;
    fields.erase("class");
    LoadFields(*object, fields, className);
    return object;
}

void AssetLinker::AddPart(const std::string& name, const Ref<Asset>& part) {
    // FindAsset takes the first that fits, so of two parts with the same name and kind the one
    // added earlier wins.
    mLoaded.parts.Add({name, part});
}

} // namespace Host
