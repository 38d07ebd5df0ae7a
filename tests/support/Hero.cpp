/*
 * Builds in memory the files of a small test character: glTF meshes, JSON templates, materials, a
 * shader, clips and two model files. The list of patches given to AddSkin or AddWeapon drives the
 * mesh, the bone list and the material list alike, so their orders agree. Content gathers the
 * files under bare names and moves them into the hero's folder as its last step. File describes
 * the model itself and refers to those files by name, so a renamed piece, state or material has to
 * change in both places.
 */
#include "support/Hero.h"

#include "files/Base64.h"

#include <nlohmann/json.hpp>

namespace Testing {
namespace {

using nlohmann::json;
using enum RUDavado::UEAnimatorLayer;

// The colour is a plain sum, so with _tintColor2 at its default of zero a surface shows exactly
// _tintColor1. Culling is off because the patches are flat and would otherwise vanish from one
// side.
constexpr char kShader[] = R"(shader "Test/Tinted"
texture _MainTex = white
color _tintColor1 = 1 1 1 1
color _tintColor2 = 0 0 0 0
pass {
    cull Off
    vertex {
        void main() { gl_Position = ReadVertex().clipPosition; }
    }
    fragment {
        void main() { outColor = _tintColor1 + _tintColor2; }
    }
}
)";

// Positions are relative to the parent. HH_RightHandWeapon thus lies at x 0.4 + 0.1 = 0.5 and y 1
// + 0 + 0.25 = 1.25. The bone names must match those in the skins' patches, and the clip paths
// start below the root that carries the Animator.
constexpr char kSkeleton[] = R"({
    "name": "Hero",
    "components": [{"class": "Animator", "controller": "Assets/Resources/Model/AnimatorRes/PlayerControl.controller"}],
    "children": [
        {"name": "Bip001", "position": [0, 1, 0], "children": [
            {"name": "Bip001 Spine", "children": [
                {"name": "Bip001 Head", "position": [0, 0.5, 0], "children": [{"name": "HH_tou"}]},
                {"name": "Bip001 R Hand", "position": [0.4, 0.25, 0],
                 "children": [{"name": "HH_RightHandWeapon", "position": [0.1, 0, 0]}]},
                {"name": "Bip001 L Hand", "position": [-0.4, 0.25, 0],
                 "children": [{"name": "HH_LeftHandWeapon", "position": [-0.1, 0, 0]}]},
                {"name": "BJ_Chest", "position": [0, 0.25, 0]}, {"name": "HH_shenti"}, {"name": "HH_Spine"}]},
            {"name": "Bip001 L Thigh", "children": [{"name": "BJ_Leg", "position": [0, -0.5, 0]}]},
            {"name": "Bip001 Tail", "children": [{"name": "Bip001 Tail1", "position": [0, 0, -0.3]}]}]},
        {"name": "NAME", "position": [0, 2, 0]}, {"name": "HH_Ride"}, {"name": "HH_Stand"}, {"name": "CC_Ride"}]
})";

/// An upright rectangle around the y axis that one bone moves.
struct Patch {
    // Empty for an unskinned patch, where Gltf reads neither the bone nor its height.
    std::string bone;
    // The bone's y in the whole model at rest, not relative to its parent; bottom and top are
    // measured from the same origin.
    float boneHeight;
    float bottom;
    float top;
    std::string material;
    float halfWidth = 0.25f;
};

/// A model with one node, "Mesh", of which each patch is a sub-mesh.
std::string Gltf(const std::vector<Patch>& patches, bool skinned) {
    // Component type codes of glTF. The accessor below picks between them by element size alone,
    // so it suits vectors of uint8_t and float.
    constexpr int unsignedByte = 5121;
    constexpr int floating = 5126;
    json file = {{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"nodes", {{{"name", "Mesh"}, {"mesh", 0}}}}};
    Host::Bytes buffer;
    // Appends the values to the buffer and answers the index of their accessor. Each accessor gets
    // a buffer view of its own, so one index serves for both. The width is the number of
    // components in an element: 18 floats as "VEC3" make a count of 6.
    const auto accessor = [&]<class T>(const std::vector<T>& values, const char* type, size_t width) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(values.data());
        const size_t index = file["accessors"].size();
        const size_t length = values.size() * sizeof(T);
        // The offset is the buffer's size before the values go in, so this has to precede the
        // insert.
        file["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", length}});
        file["accessors"].push_back({{"bufferView", index},
                                     {"type", type},
                                     {"count", values.size() / width},
                                     {"componentType", sizeof(T) == 1 ? unsignedByte : floating}});
        buffer.insert(buffer.end(), bytes, bytes + length);
        return index;
    };

    // The braces make this an array that holds node 0, the mesh. Bone nodes join it as further
    // roots.
    json roots = {0};
    std::vector<float> bindPoses;
    // The counter is the patch's index among the skin's joints until it is raised, and its node
    // index afterwards, since node 0 is the mesh.
    for (uint8_t joint = 0; const Patch& patch : patches) {
        std::vector<float> positions;
        std::vector<float> weights;
        // Two triangles that share the edge from corner 1 to corner 2. An odd corner lies on the
        // right, and corners 2 and 3 lie at the top.
        for (const int corner : {0, 1, 2, 2, 1, 3}) {
            positions.insert(positions.end(), {corner % 2 ? patch.halfWidth : -patch.halfWidth,
                                               corner / 2 ? patch.top : patch.bottom, 0});
            weights.insert(weights.end(), {1, 0, 0, 0});
        }
        json attributes = {{"POSITION", accessor(positions, "VEC3", 3)}};
        if (skinned) {
            attributes["WEIGHTS_0"] = accessor(weights, "VEC4", 4);
            // The vertices store the joint before the increment, and the lines below use it after:
            // the first patch writes 0 here and becomes node 1. Six vertices take 24 bytes, which
            // keeps the floats that follow aligned to four.
            attributes["JOINTS_0"] = accessor(std::vector<uint8_t>(weights.size(), joint++), "VEC4", 4);
            // A column-major matrix that moves the patch into its bone's space. With a bone at
            // height 1, a vertex at y 1.5 becomes 0.5, and the bone's own height brings it back to
            // 1.5 at rest.
            bindPoses.insert(bindPoses.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -patch.boneHeight, 0, 1});
            file["nodes"].push_back({{"name", patch.bone}, {"translation", {0, patch.boneHeight, 0}}});
            file["skins"][0]["joints"].push_back(joint);
            roots.push_back(joint);
        }
        file["meshes"][0]["primitives"].push_back({{"attributes", attributes}});
    }
    if (skinned) {
        // One matrix for each joint, in the order of the joints, so it can be stored only after
        // the loop.
        file["skins"][0]["inverseBindMatrices"] = accessor(bindPoses, "MAT4", 16);
        file["nodes"][0]["skin"] = 0;
    }
    file["scenes"][0]["nodes"] = roots;
    // Has to follow the last accessor call, as both the length and the encoded text cover the
    // whole buffer.
    file["buffers"][0] = {{"byteLength", buffer.size()},
                          {"uri", "data:application/octet-stream;base64," + RUDavado::ToBase64(buffer)}};
    return file.dump();
}

json FromModel(const std::string& name, const std::vector<Patch>& patches, const char* rendererClass) {
    json renderer = {{"class", rendererClass}};
    // The materials follow the order of the patches, as the sub-meshes in Gltf do, so the two pair
    // up by index.
    for (const Patch& patch : patches)
        renderer["materials"].push_back(patch.material + ".mat");
    json tree = {{"name", name}, {"from", name + ".gltf"}};
    // "Mesh" is the node name that Gltf writes.
    tree["changes"]["Mesh"]["components"][0] = renderer;
    return tree;
}

void AddSkin(ContentFiles& files, const std::string& name, const std::vector<Patch>& patches) {
    json bones = {{"RenderName", "Mesh"}};
    for (const Patch& patch : patches)
        bones["BoneList"].push_back(patch.bone);
    json tree = FromModel(name, patches, "SkinnedMeshRenderer");
    // The bones are listed in the order of the skin's joints. json::array keeps the one-entry list
    // an array, because compilers differ on braces around a single json value.
    tree["components"][0] = {{"class", "UEModelSkinConfig"}, {"BoneNameList", json::array({bones})}};
    files[name + ".gltf"] = Gltf(patches, true);
    files[name + ".template"] = tree.dump();
}

/// Its grip is off its origin and turned, and so is the blade, which therefore stands upright on the hang point.
void AddWeapon(ContentFiles& files, const std::string& name, const std::string& material) {
    // Half a metre high, so on a hang point at y 1.25 it reaches y 1.75. HH_Tip below marks its
    // upper end.
    const std::vector<Patch> blade = {{"", 0, 0, 0.5f, material, 0.06f}};
    const json grip = {
        {"name", "CC_Weapon"},
        {"position", {0.3, -0.2, 0.1}},
        {"rotation", {20, 40, 60}},
        {"children", {FromModel(name, blade, "MeshRenderer"), {{"name", "HH_Tip"}, {"position", {0, 0.5, 0}}}}}};
    files[name + ".gltf"] = Gltf(blade, false);
    files[name + ".template"] = json{{"name", name}, {"children", json::array({grip})}}.dump();
}

/// Moves spine and thigh alike, through keys of [seconds, x, y, z].
std::string BodyClip(const std::string& keys) {
    // Doubled braces come out as single ones, and the keys fill both tracks. The caller passes the
    // keys without the outer brackets, which stand here.
    return fmt::format(R"({{"tracks": [{{"path": "Bip001/Bip001 Spine", "position": [{0}]}},
                                       {{"path": "Bip001/Bip001 L Thigh", "position": [{0}]}}]}})",
                       keys);
}

void AddClips(ContentFiles& files) {
    files["idle.anim"] = BodyClip("[0, 0, 0, 0], [1, 0, 0, 0]");
    // File looks for a clip under the state's name, so a state that shares a movement still needs
    // its own file.
    files["left.anim"] = files["hit.anim"] = BodyClip("[0, -0.5, 0, 0], [1, -0.5, 0, 0]");
    files["right.anim"] = BodyClip("[0, 0.5, 0, 0], [1, 0.5, 0, 0]");
    files["skill.anim"] = files["split.anim"] = BodyClip("[0, 0, 0, 0], [2, 0, 0, 2]");
    files["run.anim"] = R"({"tracks": [{"path": "Bip001/Bip001 L Thigh", "position": [[0, 0, 0, 0], [1, 0, 0, 1]]}]})";
    // The keys replace the bone's position instead of adding to it: y starts at 1, the height of
    // Bip001 at rest, and ends at 0.
    files["die.anim"] = R"({"tracks": [{"path": "Bip001", "position": [[0, 0, 1, 0], [1, 0, 0, 0]]}]})";
    files["wave.anim"] =
        R"({"tracks": [{"path": "Bip001/Bip001 Spine/Bip001 R Hand", "rotation": [[0, 0, 0, 0], [1, 0, 0, 90]]}]})";
}

} // namespace

ModelFile Hero::File() {
    ModelFile file;
    file.skeletons = {Asset("Skeleton.template")};
    for (const std::string piece : {"Body", "Hair", "Head"})
        file.skins.push_back({piece, Asset(piece + ".template")});
    file.attachments = {{"RightHand", Asset("Sword.template")}};

    // Ties a state to the clip of the same name, which AddClips must provide.
    const auto addState = [&](const std::string& name, std::vector<ModelFile::Entry> entries) {
        file.states.push_back({name, Asset(name + ".anim"), std::move(entries)});
    };
    addState("idle", {{StandbyLayer}});
    addState("run", {{RunLayer}});
    for (const char* attack : {"left", "right", "wave"})
        addState(attack, {{AttackLayer}});
    addState("hit", {{SmallHitLayer}});
    addState("skill", {{SkillLayer}});
    // Two entries play the one clip on separate layers, each for one half of the body.
    addState("split", {{.layer = SkillLayer, .half = RUDavado::UEActionMixType::UpMix},
                       {.layer = DownMoveLayer, .half = RUDavado::UEActionMixType::DownMix}});
    addState("die", {{DieLayer}});
    return file;
}

ContentFiles Hero::Content() {
    ContentFiles files = {
        {"Hero.mod.bytes", File().Bytes()}, {"Skeleton.template", kSkeleton}, {"Tinted.shader", kShader}};
    const ContentFiles colors = {{"Red", "FF0000"},  {"Green", "00FF00"},   {"Blue", "0000FF"}, {"Yellow", "FFFF00"},
                                 {"Cyan", "00FFFF"}, {"Magenta", "FF00FF"}, {"White", "FFFFFF"}};
    // The file name is the colour's name plus ".mat", as FromModel refers to it.
    for (const auto& [name, hex] : colors)
        files[name + ".mat"] = json{{"shader", "Tinted.shader"}, {"properties", {{"_tintColor1", "#" + hex}}}}.dump();

    // The patches meet without overlapping: legs to y 1, torso to 1.5, head to 1.75 and hair to 2.
    AddSkin(files, "Body", {{"Bip001 Spine", 1, 1, 1.5f, "Red"}, {"Bip001 L Thigh", 1, 0, 1, "Cyan"}});
    AddSkin(files, "Head", {{"Bip001 Head", 1.5f, 1.5f, 1.75f, "Green"}});
    AddSkin(files, "Hair", {{"Bip001 Head", 1.5f, 1.75f, 2, "Blue"}});
    // Takes the same place as "Hair", so exchanging them changes nothing but the colour.
    AddSkin(files, "LongHair", {{"Bip001 Head", 1.5f, 1.75f, 2, "Magenta"}});
    AddSkin(files, "Whole", {{"Bip001", 1, 0, 2, "White"}});
    AddWeapon(files, "Sword", "Yellow");
    AddWeapon(files, "Axe", "White");
    AddClips(files);
    // A model completes only with a second part.
    files["Sword.mod.bytes"] = ModelFile{.skeletons = {Asset("Sword.template")}, .nodes = {"Guard"}}.Bytes();

    // The names get their folder here, so a file added to the first map after this loop would be
    // left out.
    ContentFiles placed;
    for (const auto& [name, contents] : files)
        placed["Model/Hero/" + name] = contents;
    return placed;
}

} // namespace Testing
