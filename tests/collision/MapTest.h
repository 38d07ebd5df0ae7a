/*
 * Gives map tests a height-map ground and a store of brushes, both hung on LiveMap's static
 * members. A test loads the ground, places its brushes, and then traces against the two.
 */
#pragma once

#include "collision/LiveMap.h"
#include "collision/brush/TerrDataStore.h"
#include "collision/brush/UECollisioinMan.h"
#include "collision/move/UERayTrace.h"
#include "collision/terrain/UETerrain.h"
#include "files/UEBinaryFile.h"
#include "host/math/Random.h"
#include "support/HostTest.h"
#include "support/MapFiles.h"

namespace Testing {

using namespace RUDavado;

/// An empty live map.
class MapTest : public HostTest {
protected:
    MapTest() {
        LiveMap::Terrain = terrain;
        LiveMap::CollisioinMan = brushes;
    }

    /// 48 metres square, in blocks of 12.
    void LoadGround(const std::function<float(float x, float z)>& heightAt, float gridSize = 1) {
        // The default grid of 1 gives 48 cells a side; a grid of 0.5 gives 96.
        const int cells = static_cast<int>(48 / gridSize);
        ASSERT_TRUE(terrain->Load(FileOver(HeightMapFile(cells, cells, 12, gridSize, heightAt))));
    }

    void Place(const List<Ref<UECollide>>& collides) {
        for (const Ref<UECollide>& collide : collides)
            store->AddTerrData(collide);
        // Called once, after the whole list is in the store. A test that adds to the store
        // directly makes this call itself.
        brushes->ResetCollisionMap();
    }

    /// How far a ray gets before a brush; -1 when it meets none.
    float DistanceToBrush(const Vector3& start, const Vector3& delta) {
        UERayTrace trace;
        return brushes->RayTrace(start, delta, trace) ? trace.HitDist() : -1;
    }

    static float Flat(float, float) { return 0; }
    static float Hills(float x, float z) { return 3 * std::sin(x * 0.4f) * std::cos(z * 0.27f) + 0.05f * x; }

    Vector3 RandomPoint(const Vector3& reach) {
        return {random.Range(-reach.x, reach.x), random.Range(-reach.y, reach.y), random.Range(-reach.z, reach.z)};
    }

    Ref<UETerrain> terrain = New<UETerrain>();
    Ref<TerrDataStore> store = New<TerrDataStore>();
    // Built from the store, so it has to be declared after it.
    Ref<UECollisioinMan> brushes = New<UECollisioinMan>(store);
    // A fixed seed, so that a run can be repeated.
    RandomStream random{7};
};

} // namespace Testing
