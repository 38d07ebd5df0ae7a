/*
 * Packs the tiles of a Detour mesh into one run of bytes and builds a mesh from such bytes again.
 * Read takes the set header, sets up a mesh from its parameters, then passes each tile's bytes to
 * AddTile, which copies them, has TileInspector check the copy and hands it to the mesh. Any
 * failure on the way discards the whole mesh, including tiles already added. Write stores each
 * tile's reference along with its data, so that reading puts it back under the same one.
 */
#include "collision/nav/NavMeshFile.h"

#include <DetourNavMesh.h>

#include <bit>
#include <cstring>
#include <span>

namespace RUDavado {
namespace {

// The file is an image of these records and of Detour's own.
static_assert(std::endian::native == std::endian::little && sizeof(dtTileRef) == 4 && DT_NAVMESH_VERSION == 7);

struct SetHeader {
    int32_t magic;
    int32_t version;
    int32_t tileCount;
    dtNavMeshParams params;
};

struct TileHeader {
    dtTileRef reference;
    int32_t dataSize;
};

// Moves a record off the front of the bytes. It is copied out because a record may start at any
// offset, aligned or not. When too few bytes are left, both arguments stay as they were.
template <class T>
bool Take(std::span<const uint8_t>& bytes, T& record) {
    if (bytes.size() < sizeof(T))
        return false;
    std::memcpy(&record, bytes.data(), sizeof(T));
    bytes = bytes.subspan(sizeof(T));
    return true;
}

void Append(Bytes& bytes, const void* data, size_t size) {
    const auto* first = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

// A NaN compares false with everything, so it is refused here along with infinities.
bool AreInReach(std::span<const float> coordinates) {
    return std::ranges::all_of(coordinates, [](float value) { return std::abs(value) <= NavMeshFile::kReach; });
}

bool IsUsable(const dtNavMeshParams& params) {
    constexpr int kMostTiles = 1 << 16;
    // What a reference has left beside its salt.
    constexpr int kReferenceBits = 22;
    // A search visits every tile position within its extents.
    constexpr float kLeastTileSize = 0.1f;
    // The bits needed to number that many things from zero: 6 for 64, 7 for 65. With 64 tiles, 16
    // of the 22 bits remain, enough for 65536 polygons in each. A count of zero would wrap round,
    // so the tests for positive counts come first.
    const auto bitsFor = [](int count) { return std::bit_width(static_cast<unsigned>(count) - 1); };
    return params.maxTiles > 0 && params.maxTiles <= kMostTiles && params.maxPolys > 0 &&
           bitsFor(params.maxTiles) + bitsFor(params.maxPolys) <= kReferenceBits && AreInReach(params.orig) &&
           params.tileWidth >= kLeastTileSize && params.tileHeight >= kLeastTileSize;
}

/// Looks through a tile's data, in the order in which Detour lays it out.
class TileInspector {
public:
    explicit TileInspector(std::span<uint8_t> data) : mRest(data) {}

    // Cuts the data into sections first and looks at their contents afterwards, since indices in
    // one section are checked against the size of another. The Section calls must keep the order
    // of the layout. Counts of vertices are widened before they are tripled, so that a huge one
    // cannot overflow.
    bool IsSound(const dtNavMeshParams& params) {
        std::span<dtMeshHeader> headers;
        if (!Section(1, headers))
            return false;
        const dtMeshHeader& header = headers[0];
        std::span<dtLink> links;
        std::span<dtBVNode> nodes;
        std::span<dtOffMeshConnection> connections;
        if (!Section(int64_t{header.vertCount} * 3, mVertices) || !Section(header.polyCount, mPolygons) ||
            !Section(header.maxLinkCount, links) || !Section(header.detailMeshCount, mDetails) ||
            !Section(int64_t{header.detailVertCount} * 3, mDetailVertices) ||
            !Section(header.detailTriCount, mDetailTriangles) || !Section(header.bvNodeCount, nodes) ||
            !Section(header.offMeshConCount, connections))
            return false;

        // A negative number tells a search how many nodes to skip when it misses the box: among 10
        // nodes -10 passes and -11 fails. Any other number is a leaf's polygon.
        const auto isSoundNode = [&](const dtBVNode& node) {
            return node.i < 0 ? node.i >= -header.bvNodeCount : IsGround(node.i);
        };
        const auto isSoundConnection = [&](const dtOffMeshConnection& connection) {
            return connection.poly < mPolygons.size() && !IsGround(connection.poly) && AreInReach(connection.pos) &&
                   AreInReach({&connection.rad, 1});
        };
        // Detour ends its list of free links by writing to the last link, so a tile needs at least
        // one. More polygons than maxPolys would not fit in the bits that a reference has for
        // them.
        if (links.empty() || header.polyCount > params.maxPolys || !AreInReach(header.bmin) ||
            !AreInReach(header.bmax) || !AreInReach(mVertices) || !AreInReach(mDetailVertices) ||
            !std::ranges::all_of(nodes, isSoundNode) || !std::ranges::all_of(connections, isSoundConnection))
            return false;
        for (size_t i = 0; i < mPolygons.size(); ++i) {
            if (!IsSoundPolygon(i))
                return false;
        }
        return true;
    }

private:
    /// Three vertex numbers, and two bits of flags for each edge.
    struct DetailTriangle {
        // Numbers below the polygon's corner count are its corners, and the rest run on into its
        // detail vertices: with 4 corners, 5 is the second detail vertex.
        uint8_t vertices[3];
        uint8_t edgeFlags;
    };

    // Gives a view into the data, not a copy, so a change made through it changes the tile itself.
    template <class T>
    bool Section(int64_t count, std::span<T>& section) {
        static_assert(sizeof(T) % 4 == 0, "sections would need padding");
        if (count < 0 || count * sizeof(T) > mRest.size())
            return false;
        section = {reinterpret_cast<T*>(mRest.data()), static_cast<size_t>(count)};
        mRest = mRest.subspan(section.size_bytes());
        return true;
    }

    // False for a number out of range too, so a caller that wants an off-mesh polygon has to test
    // the range itself.
    bool IsGround(size_t polygon) const {
        return polygon < mPolygons.size() && mPolygons[polygon].getType() != DT_POLYTYPE_OFFMESH_CONNECTION;
    }

    bool IsSoundPolygon(size_t index) {
        const dtPoly& polygon = mPolygons[index];
        const bool ground = IsGround(index);
        if (ground ? polygon.vertCount < 3 || polygon.vertCount > DT_VERTS_PER_POLYGON : polygon.vertCount != 2)
            return false;
        // Zero means no neighbour, so with 10 polygons 0 to 10 pass and 11 fails. An edge with
        // DT_EXT_LINK lies on the tile's border and names no polygon.
        for (int i = 0; i < polygon.vertCount; ++i) {
            // A neighbour inside the tile is stored as its number plus one.
            const bool soundNeighbour = (polygon.neis[i] & DT_EXT_LINK) || polygon.neis[i] <= mPolygons.size();
            if (polygon.verts[i] >= mVertices.size() / 3 || !soundNeighbour)
                return false;
        }
        return !ground || (index < mDetails.size() && PrepareDetail(mDetails[index], polygon.vertCount));
    }

    // Checks the detail mesh of a ground polygon and may rewrite its edge flags. The bases are
    // widened before adding, or a sum past 32 bits would wrap and pass.
    bool PrepareDetail(const dtPolyDetail& detail, int cornerCount) {
        // One boundary bit for each of the three edges, two bits apart.
        constexpr uint8_t kAllEdgesOnBoundary = DT_DETAIL_EDGE_BOUNDARY * 0b010101;
        if (detail.triCount == 0 || size_t{detail.triBase} + detail.triCount > mDetailTriangles.size() ||
            size_t{detail.vertBase} + detail.vertCount > mDetailVertices.size() / 3)
            return false;
        const std::span<DetailTriangle> triangles = mDetailTriangles.subspan(detail.triBase, detail.triCount);
        bool hasBoundary = false;
        for (const DetailTriangle& triangle : triangles) {
            if (std::ranges::max(triangle.vertices) >= cornerCount + detail.vertCount)
                return false;
            hasBoundary |= (triangle.edgeFlags & kAllEdgesOnBoundary) != 0;
        }
        // Bakers now and then mark no edge as the boundary, and Detour then follows a null pointer.
        if (!hasBoundary) {
            for (DetailTriangle& triangle : triangles)
                triangle.edgeFlags = kAllEdgesOnBoundary;
        }
        return true;
    }

    std::span<uint8_t> mRest;
    std::span<float> mVertices;
    std::span<dtPoly> mPolygons;
    std::span<dtPolyDetail> mDetails;
    std::span<float> mDetailVertices;
    std::span<DetailTriangle> mDetailTriangles;
};

// The copy comes from dtAlloc because DT_TILE_FREE_DATA lets the mesh release it with dtFree.
// Until addTile succeeds it still belongs to this function, which frees it on failure.
bool AddTile(dtNavMesh& mesh, dtTileRef reference, std::span<const uint8_t> stored) {
    auto* data = static_cast<uint8_t*>(dtAlloc(stored.size(), DT_ALLOC_PERM));
    if (!data)
        return false;
    std::ranges::copy(stored, data);
    const bool added =
        TileInspector({data, stored.size()}).IsSound(*mesh.getParams()) &&
        dtStatusSucceed(mesh.addTile(data, static_cast<int>(stored.size()), DT_TILE_FREE_DATA, reference, nullptr));
    if (!added)
        dtFree(data);
    return added;
}

} // namespace

std::unique_ptr<dtNavMesh> NavMeshFile::Read(const Bytes& bytes) {
    std::span<const uint8_t> rest(bytes);
    SetHeader header;
    if (!Take(rest, header) || header.magic != NAVMESHSET_MAGIC || header.version != NAVMESHSET_VERSION ||
        header.tileCount < 0 || !IsUsable(header.params))
        return nullptr;
    auto mesh = std::make_unique<dtNavMesh>();
    if (dtStatusFailed(mesh->init(&header.params)))
        return nullptr;

    // Bytes after the last tile are ignored, and a set of no tiles gives an empty mesh.
    for (int i = 0; i < header.tileCount; ++i) {
        TileHeader tile;
        if (!Take(rest, tile) || tile.dataSize <= 0 || tile.dataSize > std::ssize(rest) ||
            !AddTile(*mesh, tile.reference, rest.first(tile.dataSize)))
            return nullptr;
        rest = rest.subspan(tile.dataSize);
    }
    return mesh;
}

// Changes made since loading, such as new polygon flags, are written too, because tile->data is
// the memory the mesh works on. Slots without a header hold no tile and are skipped.
Bytes NavMeshFile::Write(const dtNavMesh& mesh) {
    List<const dtMeshTile*> tiles;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        if (mesh.getTile(i)->header)
            tiles.Add(mesh.getTile(i));
    }
    Bytes bytes;
    const SetHeader header{NAVMESHSET_MAGIC, NAVMESHSET_VERSION, tiles.Count(), *mesh.getParams()};
    Append(bytes, &header, sizeof header);
    for (const dtMeshTile* tile : tiles) {
        const TileHeader tileHeader{mesh.getTileRef(tile), tile->dataSize};
        Append(bytes, &tileHeader, sizeof tileHeader);
        Append(bytes, tile->data, tile->dataSize);
    }
    return bytes;
}

} // namespace RUDavado
