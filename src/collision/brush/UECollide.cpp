/*
 * Holds a collision object as convex hulls, as brushes or as both, and reads, writes and converts
 * them. `Load` and `Save` pick the form by `DataFlag`, and both loaders first empty the object
 * through `LoadHead`. `Transform` turns the hulls into brushes through the shared `mQBrush`,
 * unless the object was read as brushes and has no hulls. A change to the hull list therefore
 * reaches `LstBrush` only at the next `Transform`. Loaded records come from static pools that all
 * objects share, and `UnLoad` sends brushes and hulls back there.
 */
#include "collision/brush/UECollide.h"

#include "collision/brush/CDBrush.h"
#include "collision/brush/ConvexData.h"
#include "collision/brush/QBrush.h"
#include "files/UEBinaryFile.h"
#include "files/UETextFile.h"
#include "host/object/Scene.h"
#include "host/text/Format.h"
#include "render/debug/UEDebugMeshRender.h"

namespace RUDavado {
namespace {

constexpr uint32_t kFirstVersionWithInfo = 2;

/// Shared by all collision objects, for its memory.
const Ref<QBrush> mQBrush = New<QBrush>();

/// The count, then every record, also after one has failed.
template <class T>
bool SaveRecords(const Ref<UEBinaryFile>& file, const List<Ref<T>>& records) {
    // Callers filter the list beforehand. With 5 hulls of which 2 have no faces, 3 is written here
    // and 3 records follow, which the countdown in the loaders relies on.
    file->Writer->WriteInt32(records.Count());
    bool saved = true;
    for (const Ref<T>& record : records)
        saved &= record->Save(file);
    return saved;
}

} // namespace

UECollide::UECollide() : UECollide(TERRAINDATA_TYPE::CONVEX_HULL) {}

UECollide::UECollide(TERRAINDATA_TYPE type) : UETerrData(type), Info(New<UECollideInfo>()) {}

Ref<CDBrush> UECollide::GetCDBrush(int idx) const {
    return LstBrush.HasIndex(idx) ? LstBrush[idx] : nullptr;
}

// A null hull is ignored. Adding one to an object that was read as brushes ends the protection of
// those brushes: the next `Transform` replaces them with brushes built from the hulls.
void UECollide::AddConvexHullData(const Ref<ConvexData>& hull) {
    if (hull)
        mLstConvexHullData.Add(hull);
}

Ref<ConvexData> UECollide::GetConvexData(int index) const {
    return mLstConvexHullData.HasIndex(index) ? mLstConvexHullData[index] : nullptr;
}

void UECollide::RemoveConvexHullData(int index) {
    if (mLstConvexHullData.HasIndex(index))
        mLstConvexHullData.RemoveAt(index);
}

int UECollide::GetVetexNum(int index) const {
    const Ref<ConvexData> hull = GetConvexData(index);
    return hull ? hull->GetVertexNum() : 0;
}

int UECollide::GetFaceNum(int index) const {
    const Ref<ConvexData> hull = GetConvexData(index);
    return hull ? hull->GetFaceNum() : 0;
}

bool UECollide::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    return DataFlag == COLLIDE_DATA_FLAG::LOAD_CHF ? LoadCHF(file, version) : LoadCBD(file, version);
}

bool UECollide::Save(const Ref<UEBinaryFile>& file) {
    if (DataFlag == COLLIDE_DATA_FLAG::LOAD_CHF)
        return SaveCHF(file);
    // Hulls may have changed since the brushes were built, so they are rebuilt before the brushes
    // are written. Brushes that were read from a file are kept, and only the box is fitted again.
    Transform();
    return SaveCBD(file);
}

bool UECollide::LoadHead(const Ref<UEBinaryFile>& file, uint32_t version) {
    if (!file || !file->Reader)
        return false;
    UnLoad();
    // `UnLoad` leaves the box alone, and `LoadCBD` merges into it, so an old box would widen the
    // new one.
    mAABB.Clear();
    if (!UETerrData::Load(file, version))
        return false;
    // A record of version 1 has no such fields. `Info` then keeps what it held before the load, as
    // `UnLoad` does not reset it.
    if (version >= kFirstVersionWithInfo) {
        Info->IsDynamic = file->Reader->ReadBoolean();
        Info->ObjectID = file->Reader->ReadUInt32();
        Info->EntityID = file->Reader->ReadInt32();
    }
    return true;
}

// The order must match `LoadHead`. The three `Info` fields are written unconditionally, so the
// result can only be read back as version 2 or later.
bool UECollide::SaveHead(const Ref<UEBinaryFile>& file) {
    if (!UETerrData::Save(file))
        return false;
    file->Writer->WriteBoolean(Info->IsDynamic);
    file->Writer->WriteUInt32(Info->ObjectID);
    file->Writer->WriteInt32(Info->EntityID);
    return true;
}

bool UECollide::LoadCHF(const Ref<UEBinaryFile>& file, uint32_t version) {
    if (!LoadHead(file, version))
        return false;
    bool sound = true;
    for (int left = file->Reader->ReadInt32(); sound && left > 0; --left) {
        // Listed only once read: a hull cut short may name vertices that it lacks.
        const Ref<ConvexData> hull = GetCachedConvexData();
        sound = hull->Load(file, version);
        mLstConvexHullData.Add(hull);
    }
    // Runs after a failed hull too, so that the brushes and the box match the hulls that were
    // listed. A count of 0 or less lists none and still succeeds.
    Transform();
    return sound;
}

bool UECollide::SaveCHF(const Ref<UEBinaryFile>& file) {
    // An object that was read as brushes but holds none passes, and is written as a head and a
    // count of 0.
    if (HasOnlyStoredBrushes() && !LstBrush.empty())
        return false;
    return SaveHead(file) && SaveRecords(file, HullsWithFaces());
}

bool UECollide::LoadCBD(const Ref<UEBinaryFile>& file, uint32_t version) {
    if (!LoadHead(file, version))
        return false;
    // Must follow `LoadHead`, whose `UnLoad` clears the flag. Without it the next `Transform`
    // would rebuild from an empty hull list and lose the brushes.
    mReadAsBrushes = true;
    for (int left = file->Reader->ReadInt32(); left > 0; --left) {
        const Ref<CDBrush> brush = GetCachedCDBrush();
        if (!brush->Load(file)) {
            // The failed brush was never listed, so it is handed back here; the list and the box
            // cover just the brushes before it.
            mCachedLstCDBrush.Release(brush);
            return false;
        }
        LstBrush.Add(brush);
        mAABB.Merge(brush->BoundAABB);
    }
    return true;
}

bool UECollide::SaveCBD(const Ref<UEBinaryFile>& file) {
    // Filters a copy, so brushes without sides are left out of the file but stay in the object.
    List<Ref<CDBrush>> brushes = LstBrush;
    brushes.RemoveAll([](const Ref<CDBrush>& brush) { return brush->LstSides.empty(); });
    return SaveHead(file) && SaveRecords(file, brushes);
}

bool UECollide::SaveCHFToText(const Ref<UETextFile>& file) const {
    if (!file || !file->Writer)
        return false;
    const List<Ref<ConvexData>> hulls = HullsWithFaces();
    file->WriteLine(Text::Format("ID:{0}", {ID}));
    file->WriteLine(Text::Format("IsDynamic:{0}", {Info->IsDynamic}));
    file->WriteLine(Text::Format("ObjectID:{0}", {Info->ObjectID}));
    file->WriteLine(Text::Format("EntityID:{0}", {Info->EntityID}));
    file->WriteLine(Text::Format("count:{0}", {hulls.Count()}));
    bool saved = true;
    for (const Ref<ConvexData>& hull : hulls)
        saved &= hull->Save(file);
    return saved;
}

List<Ref<ConvexData>> UECollide::HullsWithFaces() const {
    List<Ref<ConvexData>> hulls = mLstConvexHullData;
    hulls.RemoveAll([](const Ref<ConvexData>& hull) { return hull->GetFaceNum() == 0; });
    return hulls;
}

void UECollide::Transform() {
    if (!HasOnlyStoredBrushes())
        BuildBrushes();
    FitBoundToBrushes();
}

// Stored brushes have no hulls to be rebuilt from, so they are moved themselves. Otherwise only
// the hulls are moved, and the closing `Transform` builds new brushes at the new place.
void UECollide::Transform(const Matrix4x4& matrix) {
    if (HasOnlyStoredBrushes()) {
        for (const Ref<CDBrush>& brush : LstBrush)
            brush->Transform(matrix);
    }
    for (const Ref<ConvexData>& hull : mLstConvexHullData)
        hull->Transform(matrix);
    Transform();
}

void UECollide::BuildBrushes() {
    // Also clears `mReadAsBrushes`: from here on the brushes derive from the hulls.
    ReleaseBrushList();
    for (const Ref<ConvexData>& hull : mLstConvexHullData) {
        // A refused hull gets no brush, so indexes can differ between the lists: if hull 1 of 0 to
        // 2 is refused, brush 1 comes from hull 2.
        if (!mQBrush->AddBrushBevels(hull))
            continue;
        mQBrush->AddEdgeBevels();
        LstBrush.Add(GetCachedCDBrush());
        mQBrush->Export(LstBrush.back());
    }
    mQBrush->Reset();
}

void UECollide::FitBoundToBrushes() {
    mAABB.Clear();
    for (const Ref<CDBrush>& brush : LstBrush)
        mAABB.Merge(brush->BoundAABB);
}

// Computed anew on each call into the member that the reference points to. With hulls it merges
// their own boxes, and so shows a changed hull list even before `Transform` has rebuilt the
// brushes.
AABB& UECollide::GetBound() {
    if (HasOnlyStoredBrushes()) {
        FitBoundToBrushes();
        return mAABB;
    }
    mAABB.Clear();
    for (const Ref<ConvexData>& hull : mLstConvexHullData)
        mAABB.Merge(hull->GetAABB());
    return mAABB;
}

void UECollide::UnLoad() {
    ReleaseBrushList();
    ReleaseConvexHullDataList();
}

void UECollide::ReleaseBrushList() {
    mCachedLstCDBrush.ReleaseAll(LstBrush);
    mReadAsBrushes = false;
}

void UECollide::ReleaseConvexHullDataList() {
    mCachedLstConvexHullData.ReleaseAll(mLstConvexHullData);
}

Ref<CDBrush> UECollide::GetCachedCDBrush() {
    return mCachedLstCDBrush.Take();
}

Ref<ConvexData> UECollide::GetCachedConvexData() {
    return mCachedLstConvexHullData.Take();
}

void UECollide::Update() {
    for (const Ref<ConvexData>& hull : mLstConvexHullData)
        hull->Update();
}

void UECollide::DebugRender(bool show) {
    for (const Ref<ConvexData>& hull : mLstConvexHullData)
        hull->DebugRender(show);
}

// A null parent changes nothing, and hulls without a drawing or a mesh object are passed over.
void UECollide::SetDebugParent(const Handle<Host::Transform>& parent) {
    if (!parent)
        return;
    for (const Ref<ConvexData>& hull : mLstConvexHullData) {
        if (const Ref<UEDebugMeshRender>& drawing = hull->DebugDrawing(); drawing && drawing->MeshObj())
            drawing->MeshObj()->GetTransform()->Parent(parent);
    }
}

void UECollide::UpdateMeshColor(const Color& color) {
    for (const Ref<ConvexData>& hull : mLstConvexHullData) {
        if (const Ref<UEDebugMeshRender>& drawing = hull->DebugDrawing())
            drawing->ChangeColor(color);
    }
}

void UECollide::SetCollideInfo(const Ref<UECollideInfo>& info) {}

} // namespace RUDavado
