/*
 * Produces the height and collision files of a map as bytes. Height maps are packed value by
 * value, while collision objects go through the engine's own Save into a temporary file that is
 * read back.
 */
#include "support/MapFiles.h"

#include "collision/brush/ConvexData.h"
#include "collision/brush/UEConvexSaveTool.h"
#include "collision/geometry/OBB.h"
#include "files/UEBinaryFile.h"
#include "support/Files.h"

using namespace RUDavado;

namespace Testing {

Ref<UEBinaryFile> FileOver(const Bytes& bytes) {
    const auto file = New<UEBinaryFile>(Encoding::Utf16());
    file->OpenRead(bytes);
    return file;
}

Bytes WrittenBy(const std::function<void(const Ref<UEBinaryFile>&)>& write) {
    const TempFolder folder;
    const auto file = New<UEBinaryFile>(Encoding::Utf16());
    file->Open(folder.Path("file"), OPEN_MODE::OPEN_WRITE_CREATE);
    write(file);
    // The file must be closed before it is read, or buffered output could be missing.
    file->Close();
    const std::string contents = ReadFile(folder.Path("file"));
    return Bytes(contents.begin(), contents.end());
}

Bytes HeightMapFile(int rows, int columns, float blockSize, float gridSize,
                    const std::function<float(float x, float z)>& heightAt) {
    // Each value takes the width of its C++ type, so changing a type here changes the format.
    // Heights belong to grid corners, hence one more than the cells each way.
    Bytes bytes = Packed(1, rows, columns, blockSize, gridSize, (rows + 1) * (columns + 1));
    for (int row = 0; row <= rows; ++row) {
        // Row 0 has the largest z. With 2 by 2 cells of size 10 the first height is taken at (-10,
        // 10) and the last at (10, -10).
        for (int column = 0; column <= columns; ++column)
            bytes.AddRange(Packed(heightAt((column - columns / 2.0f) * gridSize, (rows / 2.0f - row) * gridSize)));
    }
    return bytes;
}

Ref<UECollide> BoxCollide(uint32_t id, const Vector3& center, const Vector3& extents, const Vector3& rotation,
                          uint32_t flags) {
    OBB box;
    // The extents are half sizes: (1, 2, 3) spans 2 by 4 by 6. The box is built around the origin,
    // and the transform below places it.
    box.Build(AABB(-extents, extents));
    const auto hull = New<ConvexData>();
    hull->Import(box);
    hull->Flags(flags);
    const auto collide = New<UECollide>();
    collide->ID = id;
    collide->AddConvexHullData(hull);
    collide->Transform(Matrix4x4::TRS(center, Quaternion::Euler(rotation), Vector3::One()));
    return collide;
}

Bytes ConvexFile(const List<Ref<UECollide>>& collides, COLLIDE_DATA_FLAG form) {
    return WrittenBy([&](const Ref<UEBinaryFile>& file) {
        file->Writer->WriteBytes(Packed(UEConvexVersion::CONVEX_DATA_VERSION, collides.Count(), form));
        for (const Ref<UECollide>& collide : collides) {
            collide->DataFlag = form;
            collide->Save(file);
        }
    });
}

} // namespace Testing
