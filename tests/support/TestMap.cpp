/*
 * Builds a map's files in memory, as a table from path to content. The constructor writes the
 * level's description, the height map and the collision box; further data files are set, extended
 * or removed by their short names, which `PathOf` turns into full paths. The box is described
 * twice, for collision and for navigation, and the two must agree.
 */
#include "support/TestMap.h"

#include "collision/nav/NavMeshBaker.h"
#include "support/LaidBytes.h"
#include "support/MapFiles.h"

#include <fmt/format.h>

namespace Testing {

using namespace RUDavado;

TestMap::TestMap(std::string mapName, float height, const std::string& children, const std::string& others)
    : name(std::move(mapName)), groundHeight(height) {
    // Doubled braces come out as the single ones of the JSON. The comma is written only if further
    // roots follow, as an empty list entry would not parse.
    files[fmt::format("MapRes/{0}/{0}.kelvo3d", name)] =
        fmt::format(R"({{"objects": [{{"name": "{}", "children": [{}]}}{}{}]}})", name, children,
                    others.empty() ? "" : ",", others);
    Set("heightmap", HeightMapFile(32, 32, 16, 1, [height](float, float) { return height; }));
    // The centre lies 1 above the ground and the half size is 1, so the box stands on the ground
    // and reaches 2 metres up, from x = 7 to 9.
    Set("convexdata", ConvexFile({BoxCollide(1, {8, height + 1, 0}, Vector3::One())}));
}

std::string TestMap::Path() const {
    return fmt::format("Assets&Resources&MapRes&{0}&{0}", name);
}

std::string TestMap::PathOf(const std::string& file) const {
    return fmt::format("MapRes/{}/data/{}.bytes", name, file);
}

void TestMap::Set(const std::string& file, const Bytes& bytes) {
    files[PathOf(file)].assign(bytes.begin(), bytes.end());
}

void TestMap::Remove(const std::string& file) {
    files.erase(PathOf(file));
}

void TestMap::AddNavigation() {
    NavMeshBaker baker;
    // The ground is a slab 1 metre thick whose top lies at the ground height.
    baker.AddBox(AABB({-16, groundHeight - 1, -16}, {16, groundHeight, 16}));
    baker.AddBox(AABB({7, groundHeight, -1}, {9, groundHeight + 2, 1}));
    Set("navmesh", baker.Bake());
}

void TestMap::AddRecords(const std::string& file, const List<Ref<UEScnData>>& records) {
    // The first record decides the type for all, so the list must not be empty.
    const ScnDataType type = records[0]->DatType();
    LaidBytes block;
    if (file == "creature")
        block.I16(static_cast<int>(type));
    block.Append(LaidBytes::WrittenBy([&](const auto& out) { UEScnData::SaveContainer(out, type, records); }));
    // Appends, and creates the file if there is none, so repeated calls add blocks where `Set`
    // would replace the content.
    files[PathOf(file)].append(block.Contents().begin(), block.Contents().end());
}

} // namespace Testing
