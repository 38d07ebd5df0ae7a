/*
 * Collects coloured triangles and turns them into one glTF text with its binary data embedded.
 * Boxes and cones become two rings that `AddPrism` joins, and each triangle ends in `AddTriangle`,
 * which applies the current `placement` and notes the paint and the bone. Both must therefore be
 * set before a shape is added. `ToGltf` spreads the triangles into vertex arrays, which
 * `Accessors` packs into one buffer.
 */
#include "tools/LowPolyMesh.h"

#include "files/Base64.h"

#include <nlohmann/json.hpp>

namespace RUDavado {
namespace {

using nlohmann::json;

// Red, green, blue from the high byte down, in the order of `Paint`, whose number is the index:
// `Rock` is 3 and gets 0x8E939A.
constexpr uint32_t kPalette[] = {0x7DB358, 0x6CA24F, 0xCDB585, 0x8E939A, 0xDCCB9A, 0xF0E4CC, 0x7A5338, 0xC25B45,
                                 0x3F8A55, 0xF2C39B, 0x5B3826, 0x3F6FB5, 0x594032, 0xD5DDE5, 0xE8B84A, 0x272B36};
constexpr int kPaletteSize = std::size(kPalette);

/// Appends arrays to a model's one buffer.
class Accessors {
public:
    explicit Accessors(json& model) : mModel(model) {}

    // `width` is the count of numbers in one element and must agree with `type`: six floats as
    // "VEC3" with width 3 make two elements in 24 bytes.
    template <class T>
    size_t Add(const std::vector<T>& values, const char* type, size_t width) {
        constexpr int kUnsignedByte = 5121;
        constexpr int kFloat = 5126;
        const size_t index = mModel["accessors"].size();
        const size_t length = values.size() * sizeof(T);
        // The offset is the buffer's size before these bytes go in, so the view is recorded ahead
        // of the insert.
        mModel["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", mBuffer.size()}, {"byteLength", length}});
        mModel["accessors"].push_back({{"bufferView", index},
                                       {"type", type},
                                       {"count", values.size() / width},
                                       {"componentType", sizeof(T) == 1 ? kUnsignedByte : kFloat}});
        const auto* bytes = reinterpret_cast<const uint8_t*>(values.data());
        mBuffer.insert(mBuffer.end(), bytes, bytes + length);
        return index;
    }

    // Comes after the last `Add`, since it stores the size and contents of the buffer as they are
    // now.
    void Finish() {
        mModel["buffers"][0] = {{"byteLength", mBuffer.size()},
                                {"uri", "data:application/octet-stream;base64," + ToBase64(mBuffer)}};
    }

private:
    json& mModel;
    Bytes mBuffer;
};

// The corners run clockwise as seen from above, as `AddPrism` needs; `size.y` lies along z.
List<Vector3> Rectangle(const Vector3& center, const Vector2& size) {
    const Vector3 right(size.x / 2, 0, 0);
    const Vector3 ahead(0, 0, size.y / 2);
    return {center - right - ahead, center - right + ahead, center + right + ahead, center + right - ahead};
}

List<Vector3> Circle(const Vector3& center, float radius, int sides) {
    List<Vector3> ring;
    for (int i = 0; i < sides; ++i) {
        // Starts at +z and turns towards +x, which is clockwise from above: four sides give +z,
        // +x, -z, -x.
        const float angle = Math::TwoPi * i / sides;
        ring.Add(center + Vector3(std::sin(angle), 0, std::cos(angle)) * radius);
    }
    return ring;
}

} // namespace

std::string PalettePicture() {
    constexpr char kTrueColor = 2;
    std::string file = {0, 0, kTrueColor, 0, 0, 0, 0, 0, 0, 0, 0, 0, kPaletteSize, 0, 1, 0, 24, 0};
    // TGA stores blue first, so the low byte leads: 0x7DB358 becomes 58, B3, 7D.
    for (const uint32_t color : kPalette)
        file += {static_cast<char>(color), static_cast<char>(color >> 8), static_cast<char>(color >> 16)};
    return file;
}

void LowPolyMesh::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, Paint paint) {
    // A triangle without area has no normal. `AddPrism` relies on this check where a top narrows
    // to a ridge or a point, and at both ends of its cap fans.
    if (Vector3::Cross(b - a, c - a) == Vector3::Zero())
        return;
    for (const Vector3& corner : {a, b, c})
        mCorners.Add(placement.MultiplyPoint3x4(corner));
    mPaints.Add(paint);
    // The bone added last, or -1 before the first. Joints are written only when there are bones,
    // so in a skin `UseBone` comes before the first triangle.
    mBoneIndices.Add(mBones.Count() - 1);
}

void LowPolyMesh::AddBox(const Vector3& center, const Vector3& size, Paint paint) {
    // The tapered box wants the middle of its underside: a centre at y 1 with height 2 gives a
    // base at y 0.
    AddTaperedBox(center.WithY(center.y - size.y / 2), size.XZ(), size.XZ(), size.y, paint);
}

void LowPolyMesh::AddTaperedBox(const Vector3& base, const Vector2& baseSize, const Vector2& topSize, float height,
                                Paint paint) {
    AddPrism(Rectangle(base, baseSize), Rectangle(base.WithY(base.y + height), topSize), paint);
}

void LowPolyMesh::AddCone(const Vector3& base, float baseRadius, float topRadius, float height, int sides,
                          Paint paint) {
    AddPrism(Circle(base, baseRadius, sides), Circle(base.WithY(base.y + height), topRadius, sides), paint);
}

// Both rings need the same number of corners, and the caps, fanned from corner 0, need convex
// ones. A box makes 16 calls, of which 4 cap triangles have no area, leaving 12.
void LowPolyMesh::AddPrism(const List<Vector3>& bottom, const List<Vector3>& top, Paint paint) {
    for (int i = 0; i < bottom.Count(); ++i) {
        const int next = (i + 1) % bottom.Count();
        AddTriangle(bottom[i], bottom[next], top[next], paint);
        AddTriangle(bottom[i], top[next], top[i], paint);
        AddTriangle(top[0], top[i], top[next], paint);
        AddTriangle(bottom[0], bottom[next], bottom[i], paint);
    }
}

std::string LowPolyMesh::ToGltf() const {
    std::vector<float> positions, normals, uvs, weights;
    std::vector<uint8_t> joints;
    for (int triangle = 0; triangle < mPaints.Count(); ++triangle) {
        const Vector3* corners = &mCorners[3 * triangle];
        // A first edge of length one keeps the direction but makes the product less tiny: edges of
        // 0.01 at a right angle give 0.01, not 0.0001.
        const Vector3 normal =
            Vector3::Cross((corners[1] - corners[0]).Normalized(), corners[2] - corners[0]).Normalized();
        // The importer mirrors x, which also turns the winding.
        for (const Vector3& corner : {corners[0], corners[2], corners[1]}) {
            positions.insert(positions.end(), {-corner.x, corner.y, corner.z});
            normals.insert(normals.end(), {-normal.x, normal.y, normal.z});
            // The middle of the paint's texel, so that filtering does not blend in its neighbours:
            // `Rock` gives 3.5 / 16 = 0.21875.
            uvs.insert(uvs.end(), {(static_cast<int>(mPaints[triangle]) + 0.5f) / kPaletteSize, 0.5f});
            weights.insert(weights.end(), {1, 0, 0, 0});
            joints.insert(joints.end(), {static_cast<uint8_t>(mBoneIndices[triangle]), 0, 0, 0});
        }
    }

    json model = {{"asset", {{"version", "2.0"}}}, {"scene", 0}};
    model["materials"][0] = {{"name", "Palette"}};
    model["nodes"][0] = {{"name", "Mesh"}, {"mesh", 0}};
    model["scenes"][0]["nodes"] = {0};
    Accessors accessors(model);
    json attributes = {{"POSITION", accessors.Add(positions, "VEC3", 3)},
                       {"NORMAL", accessors.Add(normals, "VEC3", 3)},
                       {"TEXCOORD_0", accessors.Add(uvs, "VEC2", 2)}};
    if (!mBones.empty()) {
        attributes["JOINTS_0"] = accessors.Add(joints, "VEC4", 4);
        attributes["WEIGHTS_0"] = accessors.Add(weights, "VEC4", 4);
        std::vector<float> bindPoses;
        for (const auto& [name, at] : mBones) {
            // The node's index is the count before it is added. Node 0 is the mesh, so the first
            // bone is node 1.
            model["skins"][0]["joints"].push_back(model["nodes"].size());
            model["scenes"][0]["nodes"].push_back(model["nodes"].size());
            model["nodes"].push_back({{"name", name}, {"translation", {-at.x, at.y, at.z}}});
            // Undoes the bone's translation, column by column: a bone at (1, 2, 3) has its node at
            // (-1, 2, 3) and ends this matrix with (1, -2, -3).
            bindPoses.insert(bindPoses.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, at.x, -at.y, -at.z, 1});
        }
        model["skins"][0]["inverseBindMatrices"] = accessors.Add(bindPoses, "MAT4", 16);
        model["nodes"][0]["skin"] = 0;
    }
    model["meshes"][0]["primitives"][0] = {{"attributes", attributes}, {"material", 0}};
    accessors.Finish();
    return model.dump();
}

} // namespace RUDavado
