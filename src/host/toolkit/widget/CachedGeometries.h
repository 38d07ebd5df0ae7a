#pragma once

#include "host/math/Math.h"
#include "host/object/List.h"

#include <map>

namespace Host {

/// The quads of a widget or a draw batch: four consecutive entries of each list make one.
struct WidgetGeometry {
    List<Vector3> verts;
    List<Vector2> uvs;
    List<Color> cols;
    /// `verts` turned and scaled into the panel's axes, without the widget's place in the panel (the translation of
    /// its matrix into the panel), which its draw batch adds. Only widgets have it.
    List<Vector3> panelVerts;

    void Clear();
};

/// A pool of spare geometry lists, by capacity. It lives as long as the process. Main thread only.
class CachedGeometries {
public:
    /// Makes room for `vertexCount` entries in a widget's lists, the panel-space one too, since the widget's next
    /// refresh fills it. A list that is swapped for a pooled one comes back empty.
    static void PullFromCachedGeometries(int vertexCount, WidgetGeometry& geometry);
    /// The same for lists that have no panel-space one, such as a draw batch's.
    static void PullFromCachedGeometries(int vertexCount, List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols);

    /// Takes the lists' storage, leaving them empty.
    static void PushToCachedGeometries(WidgetGeometry& geometry);
    static void PushToCachedGeometries(List<Vector3>& verts, List<Vector2>& uvs, List<Color>& cols,
                                       List<Vector3>& panelVerts);

private:
    template <class T>
    using Buckets = std::map<size_t, std::vector<List<T>>>;

    static CachedGeometries& Pool();

    Buckets<Vector3> cachedListsOfVector3List;
    Buckets<Vector2> cachedListsOfVector2List;
    Buckets<Color> cachedListsOfColorList;
};

} // namespace Host
