#pragma once

#include "collision/brush/RecyclePool.h"
#include "collision/brush/UETerrData.h"
#include "collision/geometry/AABB.h"
#include "host/math/Color.h"
#include "host/math/Matrix4x4.h"

namespace RUDavado {

class CDBrush;
class ConvexData;
class UETextFile;

/// How a collision object is stored. Every value but 0 means brushes.
enum class COLLIDE_DATA_FLAG : int32_t { LOAD_CHF = 0, LOAD_CBD = 1 };

/// Whose collision an object is.
class UE_SCRIPT UECollideInfo : public Object {
public:
    int EntityID = 0;
    uint32_t ObjectID = 0;
    /// It moves with its owner, and is kept out of the brush tree.
    bool IsDynamic = false;
};

/// One piece of a map's collision, such as a building or a rock: the hulls that tools author, the brushes that traces
/// test, or both. The scene or a collider owns it. After any change, traces see it anew only once the collision map
/// is reset. Main thread only.
class UE_SCRIPT UECollide : public UETerrData {
public:
    UECollide();
    explicit UECollide(TERRAINDATA_TYPE type);

    UE_READ_ONLY Ref<UECollideInfo> Info;
    UE_READ_ONLY List<Ref<CDBrush>> LstBrush;
    /// Chooses the form that `Load` and `Save` use.
    COLLIDE_DATA_FLAG DataFlag = COLLIDE_DATA_FLAG::LOAD_CHF;

    // An index outside the range gives nothing, or 0, and changes nothing.
    int GetCDBrushNum() const { return LstBrush.Count(); }
    Ref<CDBrush> GetCDBrush(int idx) const;
    int GetConvexHullDataNum() const { return mLstConvexHullData.Count(); }
    /// The hull is this object's from now on. `Transform` builds its brush.
    void AddConvexHullData(const Ref<ConvexData>& hull);
    Ref<ConvexData> GetConvexData(int index) const;
    void RemoveConvexHullData(int index);
    int GetVetexNum(int index) const;
    int GetFaceNum(int index) const;

    /// False also for a damaged hull or brush; those before it stay. Throws when the record is cut short.
    bool Load(const Ref<UEBinaryFile>& file, uint32_t version) override;
    bool LoadCHF(const Ref<UEBinaryFile>& file, uint32_t version);
    bool LoadCBD(const Ref<UEBinaryFile>& file, uint32_t version);
    bool Save(const Ref<UEBinaryFile>& file) override;
    /// False, writing nothing, for an object that was read as brushes: it has no hulls to write.
    bool SaveCHF(const Ref<UEBinaryFile>& file);
    bool SaveCBD(const Ref<UEBinaryFile>& file);
    /// A dump for people; it has no reader.
    bool SaveCHFToText(const Ref<UETextFile>& file) const;

    /// Builds the brushes from the hulls. An object that was read as brushes keeps them.
    void Transform();
    /// Moves the object. Calls add up: each applies on top of the last.
    void Transform(const Matrix4x4& matrix);
    AABB& GetBound();

    /// `ID`, `Info` and `DataFlag` stay.
    void UnLoad() override;
    UE_HIDDEN void ReleaseBrushList();
    UE_HIDDEN void ReleaseConvexHullDataList();
    UE_HIDDEN static Ref<CDBrush> GetCachedCDBrush();
    UE_HIDDEN static Ref<ConvexData> GetCachedConvexData();
    UE_HIDDEN static int CachedBrushCount() { return mCachedLstCDBrush.Count(); }

    void Update() override;
    void DebugRender(bool show);
    void SetDebugParent(const Handle<Host::Transform>& parent);
    void UpdateMeshColor(const Color& color);
    /// Has no effect: `Info` is changed in place.
    void SetCollideInfo(const Ref<UECollideInfo>& info);

private:
    /// Empties the object and reads the fields that come before the count.
    bool LoadHead(const Ref<UEBinaryFile>& file, uint32_t version);
    bool SaveHead(const Ref<UEBinaryFile>& file);
    bool HasOnlyStoredBrushes() const { return mReadAsBrushes && mLstConvexHullData.empty(); }
    List<Ref<ConvexData>> HullsWithFaces() const;
    void BuildBrushes();
    void FitBoundToBrushes();

    static inline RecyclePool<CDBrush> mCachedLstCDBrush;
    static inline RecyclePool<ConvexData> mCachedLstConvexHullData;

    List<Ref<ConvexData>> mLstConvexHullData;
    AABB mAABB;
    bool mReadAsBrushes = false;
};

/// The collision shell of a model.
class UE_SCRIPT UEDynCollideData : public UECollide {
public:
    UEDynCollideData() : UECollide(TERRAINDATA_TYPE::DYN_CONVEX_DATA) {}
};

} // namespace RUDavado
