#include "host/toolkit/widget/CachedGeometries.h"

namespace Host {
namespace {

template <class Buckets, class T>
void Pull(Buckets& buckets, size_t count, List<T>& list) {
    const auto bucket = buckets.lower_bound(count);
    if (bucket == buckets.end()) {
        list.reserve(count);
        return;
    }
    list = std::move(bucket->second.back());
    list.clear();
    bucket->second.pop_back();
    if (bucket->second.empty())
        buckets.erase(bucket);
}

template <class Buckets, class T>
void Push(Buckets& buckets, List<T>& list) {
    if (const size_t capacity = list.capacity(); capacity > 0)
        buckets[capacity].push_back(std::exchange(list, {}));
}

} // namespace

void WidgetGeometry::Clear() {
    verts.clear();
    uvs.clear();
    cols.clear();
    panelVerts.clear();
}

CachedGeometries& CachedGeometries::Pool() {
    // Never freed: widgets give their lists back while the process ends.
    static CachedGeometries* const pool = new CachedGeometries;
    return *pool;
}

void CachedGeometries::PullFromCachedGeometries(int vertexCount, WidgetGeometry& geometry) {
    PullFromCachedGeometries(vertexCount, geometry.verts, geometry.uvs, geometry.cols);
    // A widget gives its panel-space list back with the others, so it takes one with them: a list that it made
    // itself would add one to the pool with each widget that ends.
    Pull(Pool().cachedListsOfVector3List, Math::Max(vertexCount, 0), geometry.panelVerts);
}

void CachedGeometries::PullFromCachedGeometries(int vertexCount, List<Vector3>& verts, List<Vector2>& uvs,
                                                List<Color>& cols) {
    const size_t count = Math::Max(vertexCount, 0);
    Pull(Pool().cachedListsOfVector3List, count, verts);
    Pull(Pool().cachedListsOfVector2List, count, uvs);
    Pull(Pool().cachedListsOfColorList, count, cols);
}

void CachedGeometries::PushToCachedGeometries(WidgetGeometry& geometry) {
    PushToCachedGeometries(geometry.verts, geometry.uvs, geometry.cols, geometry.panelVerts);
}

void CachedGeometries::PushToCachedGeometries(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols,
                                              List<Vector3>& panelVerts) {
    Push(Pool().cachedListsOfVector3List, verts);
    Push(Pool().cachedListsOfVector2List, uvs);
    Push(Pool().cachedListsOfColorList, cols);
    Push(Pool().cachedListsOfVector3List, panelVerts);
}

} // namespace Host
