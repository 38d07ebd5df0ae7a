#pragma once

#include "host/math/Matrix4x4.h"
#include "host/object/List.h"

#include <span>
#include <tiny_gltf.h>

namespace Host {

class AssetFile;

/// A parsed glTF file with checked access to its data: the parser trusts indices and ranges, and this class does not.
/// Whatever is wrong with the file throws. Any thread.
class GltfDocument {
public:
    explicit GltfDocument(AssetFile& file);

    const tinygltf::Model& Model() const { return mModel; }

    /// `what` names the kind of item in the error.
    template <class Item>
    static const Item& At(const std::vector<Item>& items, int index, const char* what) {
        if (index < 0 || static_cast<size_t>(index) >= items.size())
            ThrowMissing(what, index);
        return items[index];
    }

    /// The elements of an accessor that has up to four components; those it lacks come from `fill`.
    List<Vector4> ReadVectors(int accessor, const Vector4& fill = {});
    List<Matrix4x4> ReadMatrices(int accessor);
    List<int> ReadIndices(int accessor);
    /// The encoded picture, or nothing for one that lies in a file of its own.
    std::span<const uint8_t> EmbeddedPicture(int image) const;
    /// The path of a picture that lies in a file of its own, relative to the model.
    std::string PicturePath(int image) const;

    // glTF space is right-handed. Negating x makes it ours, and leaves a model facing +z.
    static Vector4 MirroredVector(const Vector4& vector) { return {-vector.x, vector.y, vector.z, vector.w}; }
    static Vector4 MirroredRotation(const Vector4& rotation) {
        return {rotation.x, -rotation.y, -rotation.z, rotation.w};
    }
    static Matrix4x4 Mirrored(const Matrix4x4& matrix);

private:
    [[noreturn]] static void ThrowMissing(const char* what, int index);

    std::span<const uint8_t> View(int bufferView, size_t offset = 0) const;
    /// Element after element, `width` numbers each.
    std::vector<double> ReadNumbers(int accessor, int& width);
    void ApplySparseValues(const tinygltf::Accessor& accessor, int width, std::vector<double>& numbers) const;

    tinygltf::Model mModel;
    /// A small file can name the same data, or data that is not there, any number of times.
    size_t mNumbersLeft = 1 << 26;
};

} // namespace Host
