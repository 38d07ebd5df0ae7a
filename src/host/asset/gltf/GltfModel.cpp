/*
 * Turns a parsed glTF document into a GltfModel whose nodes, meshes and surfaces refer to each
 * other by index. ModelReader walks the scene's nodes first, because skins and animations name
 * nodes by the file's numbers and mNodeIndices translates them. Meshes follow, then surfaces,
 * which learn from the meshes whether they need vertex colours, and last the clips, which address
 * nodes by path. Embedded pictures are decoded on the way; others are only recorded by path.
 */
#include "host/asset/gltf/GltfModel.h"

#include "host/asset/Importer.h"
#include "host/asset/gltf/GltfDocument.h"
#include "host/render/Mesh.h"

namespace Host {

namespace {

// Bounds the recursion of ReadNode.
constexpr int kDeepestNode = 256;

std::string NameOr(const std::string& name, const char* kind, size_t index) {
    return name.empty() ? fmt::format("{}{}", kind, index) : name;
}

/// `fallback` stands for the numbers that the file leaves out.
Vector4 ToVector(const std::vector<double>& numbers, Vector4 fallback) {
    // Numbers beyond the fourth are ignored.
    for (size_t i = 0; i < numbers.size() && i < 4; ++i)
        fallback[i] = static_cast<float>(numbers[i]);
    return fallback;
}

void ReadPose(const tinygltf::Node& source, GltfModel::Node& node) {
    constexpr size_t kMatrixSize = 16;
    // A node gives either a matrix or separate values. The model keeps position, rotation and
    // scale, so a matrix is mirrored whole and then taken apart.
    if (source.matrix.size() == kMatrixSize) {
        Matrix4x4 matrix;
        std::ranges::copy(source.matrix, matrix.Data());
        matrix = GltfDocument::Mirrored(matrix);
        node.position = matrix.Position();
        node.rotation = matrix.Rotation();
        node.scale = matrix.AxisScale();
    } else {
        const Vector4 position = GltfDocument::MirroredVector(ToVector(source.translation, {}));
        const Vector4 rotation = GltfDocument::MirroredRotation(ToVector(source.rotation, {0, 0, 0, 1}));
        // Scale is not mirrored: negating x before and after scaling cancels out.
        const Vector4 scale = ToVector(source.scale, {1, 1, 1});
        node.position = {position.x, position.y, position.z};
        node.rotation = Quaternion(rotation.x, rotation.y, rotation.z, rotation.w).Normalized();
        node.scale = {scale.x, scale.y, scale.z};
    }
    // A rotation is tested by turning a vector with it, which brings out any component that is not
    // finite.
    if (!node.position.IsFinite() || !node.scale.IsFinite() || !(node.rotation * Vector3::One()).IsFinite())
        throw Error(fmt::format("the pose of node \"{}\" is not finite", node.name));
}

TextureWrap ToWrap(int mode) {
    if (mode == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE)
        return TextureWrap::Clamp;
    return mode == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT ? TextureWrap::Mirror : TextureWrap::Repeat;
}

class ModelReader {
public:
    // mSource refers into mDocument, so the fields must stay declared in this order.
    explicit ModelReader(AssetFile& file) : mFile(file), mDocument(file), mSource(mDocument.Model()) {}

    // Can be called once only, as it moves the model out.
    GltfModel Read() {
        for (const int root : RootNodes())
            ReadNode(root, -1, 0);
        if (mModel.nodes.empty())
            throw Error("it has no nodes");
        // Needs the complete node map, since a skin may name any node as a joint.
        for (const auto& [sourceIndex, index] : mNodeIndices)
            ReadShape(mSource.nodes[sourceIndex], mModel.nodes[index]);
        for (size_t index = 0; index < mSource.materials.size(); ++index)
            mModel.surfaces.Add(ReadSurface(index));
        // Must directly follow the file's materials: ReadShape gives primitives without a material
        // the index just past them. With two materials in the file, that is 2.
        mModel.surfaces.Add({.name = "Default"});
        // A surface gets the flag as soon as one mesh that uses it has colours. Indices were
        // checked or replaced in ReadShape.
        for (const GltfMesh& mesh : mModel.meshes) {
            for (const int material : mesh.materials)
                mModel.surfaces[material].vertexColors |= !mesh.mesh->Colors().empty();
        }
        for (size_t index = 0; index < mSource.animations.size(); ++index)
            mModel.clips.Add(ReadClip(index));
        return std::move(mModel);
    }

private:
    std::vector<int> RootNodes() const {
        // Without a default scene the index is negative and the first scene is taken.
        if (!mSource.scenes.empty())
            return GltfDocument::At(mSource.scenes, std::max(mSource.defaultScene, 0), "scene").nodes;
        // A file without scenes starts from the nodes that are no one's child. Nodes that form a
        // closed ring have no such start and are not reached.
        std::set<int> parentless;
        for (size_t index = 0; index < mSource.nodes.size(); ++index)
            parentless.insert(static_cast<int>(index));
        for (const tinygltf::Node& node : mSource.nodes) {
            for (const int child : node.children)
                parentless.erase(child);
        }
        return {parentless.begin(), parentless.end()};
    }

    // Adds a node before its children, so a parent's index is always lower than its child's;
    // MakeTemplate builds on that.
    void ReadNode(int sourceIndex, int parent, int depth) {
        const tinygltf::Node& source = GltfDocument::At(mSource.nodes, sourceIndex, "node");
        const int index = mModel.nodes.Count();
        // A node seen before means two parents or a ring, which would otherwise never end.
        if (!mNodeIndices.emplace(sourceIndex, index).second || depth > kDeepestNode)
            throw Error(fmt::format("node {} is reached twice, or lies too deep", sourceIndex));

        GltfModel::Node node{.name = NameOr(source.name, "Node", sourceIndex), .parent = parent};
        // Paths are joined with slashes, so a name must not hold one.
        std::ranges::replace(node.name, '/', '_');
        const std::string parentPath = parent < 0 ? "" : mModel.nodes[parent].path + "/";
        // Clips find nodes by path, so each path must be unique. If a sibling is already called
        // "Arm", a second one with number 7 becomes "Arm_7", and the suffix is repeated until the
        // path is free.
        while (!mPaths.insert(parentPath + node.name).second)
            node.name += fmt::format("_{}", sourceIndex);
        node.path = parentPath + node.name;
        ReadPose(source, node);
        mModel.nodes.Add(std::move(node));
        for (const int child : source.children)
            ReadNode(child, index, depth + 1);
    }

    void ReadShape(const tinygltf::Node& source, GltfModel::Node& node) {
        if (source.mesh < 0)
            return;
        // A mesh carries its bind poses, so it is read once for each skin that moves it.
        const auto [known, isNew] = mMeshIndices.try_emplace({source.mesh, source.skin}, mModel.meshes.Count());
        // The count was taken before the mesh is added, so for a new pair it is the index that the
        // mesh is about to get.
        node.mesh = known->second;
        if (isNew) {
            mModel.meshes.Add(GltfMesh::Read(mDocument, source.mesh, source.skin));
            // After this, materials index the model's surfaces and need no further check.
            for (int& material : mModel.meshes.back().materials) {
                if (material < 0)
                    material = static_cast<int>(mSource.materials.size());
                else
                    GltfDocument::At(mSource.materials, material, "material");
            }
        }
        if (source.skin < 0)
            return;
        // The skin's index was checked by GltfMesh::Read when this pair of mesh and skin was first
        // read.
        for (const int joint : mSource.skins[source.skin].joints) {
            // Only nodes reached from the scene become objects, so any other joint would have
            // nothing to move it.
            if (!mNodeIndices.contains(joint))
                throw Error(fmt::format("the joint node {} of \"{}\" is not in the scene", joint, node.name));
            node.bones.Add(mNodeIndices.at(joint));
        }
    }

    GltfModel::Surface ReadSurface(size_t index) {
        const tinygltf::Material& source = mSource.materials[index];
        GltfModel::Surface surface{.name = NameOr(source.name, "Material", index)};
        // glTF's factor is linear light; our colours are as they are shown.
        const Vector4 factor = ToVector(source.pbrMetallicRoughness.baseColorFactor, {1, 1, 1, 1});
        // A factor of 0.5 becomes about 0.73. Negative values are raised to 0 first, as their
        // power would be NaN. Alpha is not light and stays as it is.
        const auto shown = [](float light) { return std::pow(std::max(light, 0.0f), 1 / 2.2f); };
        surface.color = Color(shown(factor.x), shown(factor.y), shown(factor.z), factor.w);
        // Any mode other than OPAQUE and MASK counts as blended.
        if (source.alphaMode != "OPAQUE")
            surface.alpha = source.alphaMode == "MASK" ? GltfModel::Alpha::Cutout : GltfModel::Alpha::Blended;
        surface.cutoff = static_cast<float>(source.alphaCutoff);
        surface.twoSided = source.doubleSided;
        surface.unlit = source.extensions.contains("KHR_materials_unlit");
        if (const int texture = source.pbrMetallicRoughness.baseColorTexture.index; texture >= 0)
            ReadTexture(GltfDocument::At(mSource.textures, texture, "texture"), surface);
        return surface;
    }

    void ReadTexture(const tinygltf::Texture& source, GltfModel::Surface& surface) {
        if (source.source < 0)
            return;
        // The horizontal mode stands for both directions. Without a sampler `wrap` stays empty,
        // which lets FindTexture use a shared picture as it is.
        if (source.sampler >= 0)
            surface.wrap = ToWrap(GltfDocument::At(mSource.samplers, source.sampler, "sampler").wrapS);
        const std::span<const uint8_t> encoded = mDocument.EmbeddedPicture(source.source);
        // No embedded bytes means that the picture is a file of its own, found and adapted later
        // by FindTexture.
        if (encoded.empty()) {
            surface.texturePath = mDocument.PicturePath(source.source);
            mFile.Needs(surface.texturePath);
            return;
        }
        // The sampler is part of the key because wrap and filter are set on the texture: one
        // picture used with two samplers gives two textures.
        Ref<Texture>& texture = mTextures[{source.source, source.sampler}];
        if (!texture) {
            texture = New<Texture>(Picture::Decode(encoded), true);
            texture->Name(NameOr(mSource.images[source.source].name, "Image", source.source));
            texture->wrap = surface.wrap.value_or(TextureWrap::Repeat);
            if (source.sampler >= 0 && mSource.samplers[source.sampler].magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST)
                texture->filter = TextureFilter::Point;
            mModel.textures.Add(texture);
        }
        surface.embeddedTexture = texture;
    }

    Ref<AnimationClip> ReadClip(size_t index) {
        static const std::map<std::string, PoseChannel> kChannels = {
            {"translation", PoseChannel::Position}, {"rotation", PoseChannel::Rotation}, {"scale", PoseChannel::Scale}};
        const tinygltf::Animation& source = mSource.animations[index];
        List<PoseTrack> tracks;
        for (const tinygltf::AnimationChannel& channel : source.channels) {
            // Skips channels that animate something other than a pose, such as morph weights, and
            // those whose node is not in the scene.
            if (!kChannels.contains(channel.target_path) || !mNodeIndices.contains(channel.target_node))
                continue;
            const auto& sampler = GltfDocument::At(source.samplers, channel.sampler, "animation sampler");
            tracks.Add(ReadTrack(sampler, kChannels.at(channel.target_path)));
            // The path is the one made unique in ReadNode, not the name in the file.
            tracks.back().path = mModel.nodes[mNodeIndices.at(channel.target_node)].path;
        }
        const auto clip = New<AnimationClip>(std::move(tracks));
        clip->Name(NameOr(source.name, "Clip", index));
        return clip;
    }

    PoseTrack ReadTrack(const tinygltf::AnimationSampler& sampler, PoseChannel channel) {
        PoseTrack track{.channel = channel, .values = mDocument.ReadVectors(sampler.output)};
        // Times are single numbers, so they arrive in x.
        for (const Vector4& time : mDocument.ReadVectors(sampler.input))
            track.times.Add(time.x);
        if (sampler.interpolation == "STEP")
            track.interpolation = KeyInterpolation::Step;
        else if (sampler.interpolation == "CUBICSPLINE")
            track.interpolation = KeyInterpolation::Cubic;
        // Cubic tracks store tangents among their values. Mirroring only changes signs, so it is
        // right for them too. Scales need none.
        if (channel == PoseChannel::Position)
            std::ranges::transform(track.values, track.values.begin(), GltfDocument::MirroredVector);
        else if (channel == PoseChannel::Rotation)
            std::ranges::transform(track.values, track.values.begin(), GltfDocument::MirroredRotation);
        return track;
    }

    AssetFile& mFile;
    GltfDocument mDocument;
    const tinygltf::Model& mSource;
    GltfModel mModel;
    /// From the file's numbering to the model's.
    std::map<int, int> mNodeIndices;
    /// By mesh and skin.
    std::map<std::pair<int, int>, int> mMeshIndices;
    /// By image and sampler.
    std::map<std::pair<int, int>, Ref<Texture>> mTextures;
    // The paths given out so far, for ReadNode to keep them unique.
    std::set<std::string> mPaths;
};

} // namespace

GltfModel GltfModel::Read(AssetFile& file) {
    return ModelReader(file).Read();
}

} // namespace Host
