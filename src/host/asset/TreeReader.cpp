/*
 * Turns the JSON of a template or level into dormant object trees in two passes. The first walks
 * the description recursively, creating or copying objects, setting their names, poses and layers,
 * and attaching components. Each component's own fields are only noted down, with a pointer into
 * the JSON. Finish makes the second pass over these notes, when every object that a field may
 * refer to exists, and then gives up the roots. A template file is handled here from parsing to
 * the finished asset.
 */
#include "host/asset/TreeReader.h"

#include "host/asset/AssetPath.h"
#include "host/asset/JsonFields.h"
#include "host/asset/MissingComponent.h"
#include "host/asset/TreeReference.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/reflect/Type.h"

namespace Host {

namespace {

using nlohmann::json;

std::vector<float> ReadNumbers(const JsonFields& fields, const char* name) {
    const auto numbers = fields.Required<std::vector<float>>(name);
    // A number such as 1e300 is valid JSON but does not fit a float, where it becomes infinite.
    if (!std::ranges::all_of(numbers, [](float number) { return std::isfinite(number); }))
        fields.Fail(name, "a number is too large");
    return numbers;
}

Vector3 ReadVector(const JsonFields& fields, const char* name) {
    const std::vector<float> numbers = ReadNumbers(fields, name);
    if (numbers.size() != 3)
        fields.Fail(name, "it must be [x, y, z]");
    return {numbers[0], numbers[1], numbers[2]};
}

Quaternion ReadRotation(const JsonFields& fields) {
    const std::vector<float> numbers = ReadNumbers(fields, "rotation");
    // Four numbers are a quaternion, normalized because hand-written values seldom have length
    // one. Otherwise the field is read again as three Euler angles, and ReadVector rejects any
    // other count.
    if (numbers.size() == 4)
        return Quaternion(numbers[0], numbers[1], numbers[2], numbers[3]).Normalized();
    return Quaternion::Euler(ReadVector(fields, "rotation"));
}

void ReadPose(const JsonFields& fields, Transform& transform) {
    if (fields.Has("position"))
        transform.LocalPosition(ReadVector(fields, "position"));
    if (fields.Has("rotation"))
        transform.LocalRotation(ReadRotation(fields));
    // A single number scales all axes alike: 2 gives (2, 2, 2).
    if (fields.Value("scale").is_number())
        transform.LocalScale(Vector3::One() * fields.Required<float>("scale"));
    else if (fields.Has("scale"))
        transform.LocalScale(ReadVector(fields, "scale"));
}

/// Takes the first component of exactly that class out of `inherited`.
Ref<Component> TakeInherited(List<Ref<Component>>& inherited, const Type* type) {
    for (int index = 0; index < inherited.Count(); ++index) {
        // Taking the match out of the list lets a second entry of the same class go to the next
        // inherited component. With two inherited lights and three light entries, the first two
        // entries alter those lights and the third adds a new one.
        if (&inherited[index]->GetType() == type)
            return inherited.TakeAt(index);
    }
    return nullptr;
}

AssetBuilder DecodeTemplate(AssetFile& file) {
    // The closure owns the parsed document, so the pointers that the reader keeps into it stay
    // valid until Finish has used them. ReadRoot is called once, hence the single root at the
    // front.
    return [document = file.ParseJson()](AssetLinker& linker) {
        TreeReader reader(linker, TreeReader::Kind::Template);
        reader.ReadRoot(document, std::string(AssetPath::Stem(linker.Path())));
        return New<Template>(reader.Finish().front());
    };
}

const Importer kTemplateImporter({AssetExtension::kTemplate}, DecodeTemplate);

} // namespace

void TreeReader::ReadRoot(const json& description, const std::string& defaultName) {
    ReadObject(description, nullptr, defaultName);
}

List<Handle<SceneObject>> TreeReader::Finish() {
    // Must come before Take, because FindObject looks references up among the roots still held in
    // mTrees.
    for (const PendingFields& pending : mPending)
        LoadFields(*pending.component, *pending.description);
    return mTrees.Take();
}

// A null parent makes the object a root. Children pass an empty default name, so only roots are
// named after their file.
void TreeReader::ReadObject(const json& description, const Handle<Transform>& parent, const std::string& defaultName) {
    const std::string name =
        defaultName.empty() || description.contains("name") ? JsonFields::NameOf(description) : '"' + defaultName + '"';
    const JsonFields fields(description, "object " + name + (parent ? " in \"" + parent->Path() + '"' : ""),
                            {"name", "from", "active", "layer", "tag", "position", "rotation", "scale", "components",
                             "children", "changes"});
    Handle<SceneObject> object;
    if (fields.Has("from")) {
        const auto reference = fields.Required<std::string>("from");
        try {
            // The copy brings its own components and children, which the rest of this description
            // then alters or adds to.
            object = mLinker.Require<SceneObject>(reference)->CopyDormant();
        } catch (const Error& error) {
            fields.Fail("from", error.what());
        }
    } else {
        object = SceneObject::CreateDormant("Object");
        // A new object starts on its parent's layer, while a copied one keeps the layers it came
        // with.
        object->Layer(parent ? parent->OwnObject().Layer() : 0);
    }
    if (parent)
        object->OwnTransform().SetParent(parent, false);
    else
        mTrees.Add(object);
    // Set before Apply, which falls back on the current name: a "name" field still wins, and a
    // copied root without one is called after its own file instead of the template it was copied
    // from.
    if (!defaultName.empty())
        object->Name(defaultName);
    Apply(fields, *object);
}

// Serves both whole objects and entries under "changes". Each field falls back on the object's
// present value, so what a description leaves out stays as it was.
void TreeReader::Apply(const JsonFields& fields, SceneObject& object) {
    object.Name(fields.Get("name", object.Name()));
    object.SetActive(fields.Get("active", object.ActiveSelf()));
    object.Tag(fields.Get("tag", object.Tag()));
    if (fields.Has("layer")) {
        const int layer = fields.Required<int>("layer");
        if (layer < 0 || layer >= SceneObject::LayerCount)
            fields.Fail("layer", "layers run from 0 to 31");
        // At this point the object has only the children it was copied with, and they get the
        // layer too. Those listed under "children" are made later and take it from their parent
        // unless they say otherwise.
        object.SetLayerRecursively(layer);
    }
    ReadPose(fields, object.OwnTransform());
    ReadComponents(fields, object);
    ReadChanges(fields, object);
    // Read last, so that the paths under "changes" are resolved before these children exist and
    // cannot land on one of them.
    for (const json& child : fields.Items("children"))
        ReadObject(child, object.GetTransform(), "");
}

void TreeReader::ReadComponents(const JsonFields& fields, SceneObject& object) {
    // A separate list, so that taking entries out of it leaves the object's own components in
    // place.
    List<Ref<Component>> inherited = object.Components();
    for (const json& description : fields.Items("components")) {
        if (!description.contains("class") || !description["class"].is_string())
            fields.Fail("components", "each is an object with a \"class\"");
        const auto className = description["class"].get<std::string>();
        const Type* type = Type::Find(className);
        if (!type) {
            Log::Error(fmt::format("{}: {}: there is no class \"{}\"", mLinker.Path(), fields.What(), className));
            object.AddComponent<MissingComponent>()->className = className;
            continue;
        }
        // The transform is refused because every object has one already, and its values come from
        // the pose fields.
        if (!type->IsA(TypeOf<Component>()) || type == TypeOf<Transform>())
            fields.Fail("components", className + " is not a component that can be added");
        Ref<Component> component = TakeInherited(inherited, type);
        if (!component) {
            component = As<Component>(type->Create());
            if (!component)
                fields.Fail("components", className + " is not a component that can be added");
            object.Attach(component);
        }
        // Inherited and new components alike wait for Finish, since their fields may name objects
        // that have not been read yet.
        mPending.Add({component, &description});
    }
}

void TreeReader::ReadChanges(const JsonFields& fields, const SceneObject& object) {
    for (const auto& [path, description] : fields.Members("changes").items()) {
        const Handle<Transform> changed = TreeReference::Follow(object.GetTransform(), path);
        if (!changed)
            fields.Fail("changes", fmt::format("there is no object \"{}\"", path));
        Apply(JsonFields(description, fmt::format("object \"{}\"", changed->Path()),
                         {"name", "active", "layer", "tag", "position", "rotation", "scale", "components", "children"}),
              changed->OwnObject());
    }
}

void TreeReader::LoadFields(Component& component, const json& description) {
    const std::string place = component.OwnTransform().Path() + ":" + component.GetType().name;
    // Works on a copy because "class" and "enabled" are taken out here; whatever remains is handed
    // to the linker as the component's own fields.
    json fields = description;
    fields.erase("class");
    if (fields.contains("enabled")) {
        if (!fields["enabled"].is_boolean())
            throw Error(fmt::format("object \"{}\", field \"enabled\": it must be true or false", place));
        component.Enabled(fields["enabled"].get<bool>());
        fields.erase("enabled");
    }
    // A level or a template that lacks what it refers to cannot be used as its author meant.
    const auto findInTree = [&](const std::string& text, const Type* wanted) {
        const TreeReference reference(text);
        return reference.Select(FindObject(reference.path, component), wanted);
    };
    mLinker.LoadFields(component, fields, place, findInTree, true);
}

Handle<Transform> TreeReader::FindObject(const std::string& path, const Component& owner) const {
    // These forms are relative to the component's own object. From a component on "Body/Hand",
    // "../Foot" leads to "Body/Foot", and an empty path is the object itself.
    if (path.empty() || path == "." || path == ".." || path.starts_with("./") || path.starts_with("../"))
        return TreeReference::Follow(owner.GetTransform(), path);
    const std::string_view fromTop = std::string_view(path).substr(path.starts_with('/') ? 1 : 0);
    // A template has one root, and paths leave its name out: "Body/Hand" starts with a child of
    // the root.
    if (mKind == Kind::Template)
        return TreeReference::Follow(mTrees.Roots().front()->GetTransform(), fromTop);

    // In a level the first step names a root: "House/Door" looks for "Door" below the root
    // "House". The first root of that name settles the answer, even when the rest of the path is
    // not found there.
    const std::string_view rootName = fromTop.substr(0, fromTop.find('/'));
    for (const Handle<SceneObject>& root : mTrees.Roots()) {
        // For a bare "House" the rest would start at 6 in a text of 5 characters, where substr
        // throws; min makes it the empty text at 5.
        if (root->Name() == rootName)
            return root->OwnTransform().Find(fromTop.substr(std::min(fromTop.size(), rootName.size() + 1)));
    }
    // No root has that name, so the path is searched for deeper in each tree, in the order of the
    // roots.
    for (const Handle<SceneObject>& root : mTrees.Roots()) {
        if (const Handle<Transform> found = root->OwnTransform().FindDeep(fromTop))
            return found;
    }
    return nullptr;
}

} // namespace Host
