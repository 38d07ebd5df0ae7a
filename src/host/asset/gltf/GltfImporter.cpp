// Makes a template of a glTF file, with its meshes, materials, textures and clips as parts.

#include "host/asset/AssetPath.h"
#include "host/asset/DormantTrees.h"
#include "host/asset/Importer.h"
#include "host/asset/JsonFields.h"
#include "host/asset/gltf/GltfModel.h"
#include "host/object/Scene.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderState.h"
#include "host/render/Shader.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "host/render/Texture.h"

namespace Host {

namespace {

/// The files that replace the model's own materials, by the materials' names.
using MaterialFiles = std::map<std::string, std::string>;

/// By path and wrap mode.
using TextureVariants = std::map<std::pair<std::string, TextureWrap>, Ref<Texture>>;

/// A picture file is shared with its other users, unless the model asks for a wrap mode that the file lacks.
Ref<Texture> FindTexture(const GltfModel::Surface& surface, TextureVariants& variants, AssetLinker& linker) {
    // Without a path, the surface has either a picture that was decoded with the model or none.
    if (surface.texturePath.empty())
        return surface.embeddedTexture;
    const auto shared = linker.Resolve<Texture>(surface.texturePath, "material \"" + surface.name + '"');
    // The shared texture serves if the model leaves the wrap mode open or asks for the one it has.
    // A missing texture is passed on as null.
    if (!shared || !surface.wrap || shared->wrap == *surface.wrap)
        return shared;
    // Surfaces that want the same picture with the same wrap mode share one copy, which becomes a
    // part only when it is first made. Changing `shared` itself would alter it for its other
    // users.
    Ref<Texture>& variant = variants[{surface.texturePath, *surface.wrap}];
    if (!variant) {
        variant = Objects::CloneAs<Texture>(shared);
        variant->wrap = *surface.wrap;
        linker.AddPart(shared->Name(), variant);
    }
    return variant;
}

// Opaque surfaces keep the shader's own blending, depth and queue settings; the two other alpha
// modes override them.
Ref<Material> MakeMaterial(const GltfModel::Surface& surface, const Ref<Texture>& texture) {
    const auto material = New<Material>(Shader::Find(surface.unlit ? Shader::kUnlit : Shader::kDiffuse));
    material->Name(surface.name);
    material->MainColor(surface.color);
    material->MainTexture(texture);
    // The flag comes from the meshes that use the surface, not from the glTF material;
    // ModelReader::Read gathers it.
    material->SetKeyword("VERTEX_COLOR", surface.vertexColors);
    if (surface.twoSided)
        material->SetInt("_Cull", static_cast<int>(FaceCulling::Off));
    if (surface.alpha == GltfModel::Alpha::Cutout) {
        material->EnableKeyword("CUTOUT");
        material->SetFloat("_Cutoff", surface.cutoff);
        material->RenderQueue(kCutoutQueue);
    } else if (surface.alpha == GltfModel::Alpha::Blended) {
        // The surface's colour counts by its alpha and what lies behind by the rest: at alpha 0.25
        // a quarter of the one and three quarters of the other. Without depth writes, the surface
        // does not hide what is drawn behind it later.
        material->SetInt("_SrcBlend", static_cast<int>(BlendFactor::SrcAlpha));
        material->SetInt("_DstBlend", static_cast<int>(BlendFactor::OneMinusSrcAlpha));
        material->SetInt("_DepthWrite", 0);
        material->RenderQueue(kBlendedQueue);
    }
    return material;
}

// The list must keep the order and length of `model.surfaces`, because meshes name their materials
// by index into it.
List<Ref<Material>> MakeMaterials(const GltfModel& model, const MaterialFiles& files, AssetLinker& linker) {
    List<Ref<Material>> materials;
    TextureVariants variants;
    for (const GltfModel::Surface& surface : model.surfaces) {
        // A replaced material is not made a part of this model, and its surface's texture is not
        // looked up.
        if (const auto file = files.find(surface.name); file != files.end()) {
            materials.Add(linker.Resolve<Material>(file->second, "material \"" + surface.name + '"'));
        } else {
            materials.Add(MakeMaterial(surface, FindTexture(surface, variants, linker)));
            linker.AddPart(surface.name, materials.back());
        }
    }
    return materials;
}

// Needs every node's object to exist already, since a bone may be any node of the model.
Handle<Renderer> AddRenderer(SceneObject& object, const GltfModel::Node& node, const Ref<Mesh>& mesh,
                             const List<Handle<SceneObject>>& objects) {
    if (node.bones.empty()) {
        const auto renderer = object.AddComponent<MeshRenderer>();
        renderer->mesh = mesh;
        return renderer;
    }
    const auto renderer = object.AddComponent<SkinnedMeshRenderer>();
    renderer->mesh = mesh;
    // The bones keep the order of the skin's joints, because the vertices' weights name them by
    // that position.
    for (const int bone : node.bones)
        renderer->bones.Add(objects[bone]->GetTransform());
    return renderer;
}

// Works in two passes: first the whole tree of objects, then the renderers, whose bones may come
// later in the list than the node that uses them.
Ref<Template> MakeTemplate(const GltfModel& model, const List<Ref<Material>>& materials, const std::string& name) {
    DormantTrees trees;
    const Handle<SceneObject> root = SceneObject::CreateDormant(name);
    trees.Add(root);
    List<Handle<SceneObject>> objects;
    for (const GltfModel::Node& node : model.nodes) {
        // ReadNode lists a parent before its children, so `objects[node.parent]` exists by now.
        // Nodes without a parent hang below the added root.
        objects.Add(SceneObject::Create(node.name, (node.parent < 0 ? root : objects[node.parent])->GetTransform()));
        Transform& transform = objects.back()->OwnTransform();
        transform.LocalPosition(node.position);
        transform.LocalRotation(node.rotation);
        transform.LocalScale(node.scale);
    }
    for (int index = 0; index < model.nodes.Count(); ++index) {
        const GltfModel::Node& node = model.nodes[index];
        if (node.mesh < 0)
            continue;
        const Handle<Renderer> renderer = AddRenderer(*objects[index], node, model.meshes[node.mesh].mesh, objects);
        // One material for each sub-mesh, in the same order. ReadShape has replaced the -1 of a
        // missing material with the index of the default surface, so each index is valid here.
        for (const int material : model.meshes[node.mesh].materials)
            renderer->materials.Add(materials[material]);
    }
    // The root is the only tree that was added, so it is the first one taken.
    return New<Template>(trees.Take().front());
}

// Materials are missing here because MakeMaterials adds them, and only those that no file
// replaces.
void AddParts(const GltfModel& model, AssetLinker& linker) {
    for (const GltfMesh& mesh : model.meshes)
        linker.AddPart(mesh.mesh->Name(), mesh.mesh);
    for (const Ref<Texture>& texture : model.textures)
        linker.AddPart(texture->Name(), texture);
    for (const Ref<AnimationClip>& clip : model.clips)
        linker.AddPart(clip->Name(), clip);
}

// Finds the first item of that name; later ones with the same name are not reached. The
// dereference at the end relies on Fail not returning.
template <class Item, class NameOf>
const Item& Named(const List<Item>& items, const std::string& name, NameOf nameOf, const JsonFields& fields,
                  const char* field) {
    const auto found = std::ranges::find(items, name, nameOf);
    if (found == items.end())
        fields.Fail(field, fmt::format("the model has none named \"{}\"", name));
    return *found;
}

// Does all the work that needs the file and its settings, and answers a builder for the work that
// needs the linker.
AssetBuilder DecodeModel(AssetFile& file) {
    const nlohmann::json settings = file.Settings();
    const JsonFields fields(settings, "its .meta file", {"loop", "materials"});
    GltfModel model = GltfModel::Read(file);
    // Unnamed clips can be listed too, by the names that ReadClip makes up, such as "Clip0".
    for (const std::string& name : fields.OneOrMore("loop"))
        Named(
            model.clips, name, [](const auto& clip) { return clip->Name(); }, fields, "loop")
            ->Wrap(WrapMode::Loop);
    const auto materialFiles = fields.Get<MaterialFiles>("materials", {});
    // The result is dropped: the call is there so that a misspelt name is reported instead of
    // being ignored. "Default" is accepted, as the model always has a surface of that name.
    for (const auto& [name, path] : materialFiles)
        Named(model.surfaces, name, &GltfModel::Surface::name, fields, "materials");

    // The builder owns the model and the material files and refers to nothing local to this
    // function.
    return [model = std::move(model), materialFiles](AssetLinker& linker) {
        AddParts(model, linker);
        return MakeTemplate(model, MakeMaterials(model, materialFiles, linker),
                            std::string(AssetPath::Stem(linker.Path())));
    };
}

// One decoder serves both extensions, since GltfDocument tells text from binary by the content.
const Importer kModelImporter({".gltf", ".glb"}, DecodeModel);

} // namespace

} // namespace Host
