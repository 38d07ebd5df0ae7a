/*
 * Holds a hull's vertices, faces and flags, and copies, moves, checks and stores them. Faces refer
 * to vertices by index, so vertices and faces are replaced together and moved together. The box is
 * a cache: changes to the vertices mark it dirty, and GetAABB rebuilds it when next asked. Faces
 * come from a shared pool through AppendFace, which ties them to this hull, and Clear hands them
 * back. The binary and the edit text form each have a reader and a writer that must agree on
 * order.
 */
#include "collision/brush/ConvexData.h"

#include "files/EditSLBinary.h"
#include "files/UEBinaryFile.h"
#include "files/UEEditTextFile.h"

#include <fmt/format.h>

namespace RUDavado {
namespace {

// EditSave writes this line and EditLoad skips it, so both must use the same text.
constexpr char kStartLine[] = "=========Convex_Data_Start=========";

} // namespace

ConvexData::ConvexData(const ConvexData& src) : Object() {
    Set(src);
}

Ref<CovFace> ConvexData::GetCachedCovFace() {
    return mCachedLstCovFace.Take();
}

Ref<ConvexData> ConvexData::Clone() const {
    return New<ConvexData>(*this);
}

void ConvexData::Set(const ConvexData& src) {
    // Without this, Clear would empty the source before it is copied.
    if (&src == this)
        return;
    Clear();
    mLstVertices = src.mLstVertices;
    // Faces are copied rather than shared, so that moving one hull leaves the other's planes
    // alone. The box is not copied: Clear has marked it dirty.
    for (const Ref<CovFace>& face : src.mLstCovFace)
        AddFace(*face);
    mFlags = src.mFlags;
}

void ConvexData::Clear() {
    mLstVertices.Clear();
    mCachedLstCovFace.ReleaseAll(mLstCovFace);
    // Code that fills the vertex list right after Clear, as Load and the imports do, relies on
    // this mark and sets none of its own.
    mAABBDirty = true;
    ClearDebugRender();
}

void ConvexData::Reset() {
    Clear();
    mFlags = 0;
    mAABB.Clear();
    // Clear has just marked the box dirty. Taking the mark back makes GetAABB return the cleared
    // box instead of building one from no vertices.
    mAABBDirty = false;
}

void ConvexData::SetBadFitFlag(bool badFit) {
    // Touches this one bit: flags of 6 become 7 and then 6 again.
    mFlags = badFit ? mFlags | CHFLAG_BAD_DETOUR_FIT : mFlags & ~CHFLAG_BAD_DETOUR_FIT;
}

bool ConvexData::IsBadFit() const {
    return (mFlags & CHFLAG_BAD_DETOUR_FIT) != 0;
}

void ConvexData::AddVertex(const Vector3& vertex) {
    mLstVertices.Add(vertex);
    mAABBDirty = true;
}

void ConvexData::AddFace(const CovFace& face) {
    AppendFace().Set(face);
}

CovFace& ConvexData::AppendFace() {
    mLstCovFace.Add(GetCachedCovFace());
    mLstCovFace.back()->CHData = this;
    // The reference outlives growth of the list, which moves only the Refs and not the faces they
    // point to.
    return *mLstCovFace.back();
}

bool ConvexData::IsEmpty() const {
    return mLstCovFace.empty() || mLstVertices.Count() < 2;
}

const AABB& ConvexData::GetAABB() {
    if (mAABBDirty)
        BuildAABB();
    return mAABB;
}

bool ConvexData::GetAABB(Out<std::optional<AABB>> box) {
    box = mLstVertices.Count() < 2 ? std::nullopt : std::optional(GetAABB());
    return box.has_value();
}

void ConvexData::BuildAABB() {
    mAABBDirty = false;
    mAABB.Build(mLstVertices);
    mAABB.Extend(AABB::Epsilon);
}

void ConvexData::Transform(const Matrix4x4& matrix) {
    for (Vector3& vertex : mLstVertices)
        vertex = matrix.MultiplyPoint3x4(vertex);
    for (const Ref<CovFace>& face : mLstCovFace)
        face->Transform(matrix);
    // The box is rebuilt from the moved vertices rather than moved itself, so repeated turns do
    // not widen it as they can a brush's box.
    mAABBDirty = true;
}

void ConvexData::MirrorTransform(MIRROR_TYPE type) {
    for (Vector3& vertex : mLstVertices)
        vertex = Mirrored(vertex, type);
    for (const Ref<CovFace>& face : mLstCovFace)
        face->MirrorTransform(type);
    mAABBDirty = true;
}

void ConvexData::ComputeFaceExtraHS() {
    for (const Ref<CovFace>& face : mLstCovFace)
        face->ComputeExtraHS();
}

Ref<CovFace> ConvexData::GetNeighborFace(const CovFace& face, int vID1, int vID2) const {
    for (const Ref<CovFace>& other : mLstCovFace) {
        // The face itself is skipped by identity, so it must be the hull's own object and not a
        // copy.
        for (int i = 0; other != &face && i < other->GetVNum(); ++i) {
            const int from = other->GetVID(i);
            const int to = other->GetNextVID(i);
            // Both directions count, because neighbours usually run along their shared edge in
            // opposite ways. In an imported box, face 0 goes from 2 to 1 and face 2 from 1 to 2.
            if ((from == vID1 && to == vID2) || (from == vID2 && to == vID1))
                return other;
        }
    }
    return nullptr;
}

bool ConvexData::IsValidte() const {
    constexpr float kSmallestCoordinate = 1e-5f;
    constexpr float kSmallestSqrNormal = 1e-4f;
    for (const Vector3& vertex : mLstVertices) {
        for (const float coordinate : {vertex.x, vertex.y, vertex.z}) {
            if (std::abs(coordinate) < kSmallestCoordinate || std::abs(coordinate) > VERT_VALUE_MAX)
                return false;
        }
    }
    // Compares squared lengths, so a normal shorter than 0.01 fails.
    return std::ranges::none_of(mLstCovFace,
                                [](const auto& face) { return face->Normal().SqrMagnitude() < kSmallestSqrNormal; });
}

bool ConvexData::IsSound() const {
    for (const Ref<CovFace>& face : mLstCovFace) {
        for (int i = 0; i < face->GetVNum(); ++i) {
            // Faces store bare ids, and drawing and the overlap test look vertices up by them
            // without a check of their own.
            if (!mLstVertices.HasIndex(face->GetVID(i)))
                return false;
        }
    }
    return std::ranges::all_of(mLstVertices, &Vector3::IsFinite);
}

bool ConvexData::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    Clear();
    mFlags = file->Reader->ReadUInt32();
    for (int left = file->Reader->ReadInt32(); left > 0; --left)
        mLstVertices.Add(EditSLBinary::LoadVector3(file));
    bool sound = true;
    // Stops at the first bad face, so after a false answer the file stands wherever that face left
    // it, not at the end of the record.
    for (int left = file->Reader->ReadInt32(); sound && left > 0; --left)
        sound = AppendFace().Load(file, version);
    if (sound && IsSound())
        return true;
    // Empties the vertices and faces but not the flags, which stay as read.
    Clear();
    return false;
}

bool ConvexData::Save(const Ref<UEBinaryFile>& file) const {
    file->Writer->WriteUInt32(mFlags);
    file->Writer->WriteInt32(GetVertexNum());
    for (const Vector3& vertex : mLstVertices)
        EditSLBinary::SaveVector3(file, vertex);
    // The face count follows the last vertex because Load reads in one pass and needs each count
    // ahead of its items.
    file->Writer->WriteInt32(GetFaceNum());
    for (const Ref<CovFace>& face : mLstCovFace)
        face->Save(file);
    return true;
}

bool ConvexData::EditLoad(const Ref<UEEditTextFile>& file) {
    Clear();
    file->SkipLine(kStartLine);
    mFlags = file->LoadValueLine<uint32_t>("ConvexFlag");
    for (int left = file->LoadValueLine<int>("VertexNum"); left > 0; --left)
        mLstVertices.Add(file->LoadVector3Line("Vertex"));
    for (int left = file->LoadValueLine<int>("FaceNum"); left > 0; --left)
        AppendFace().EditLoad(file);
    return true;
}

// The labels and their order are the ones EditLoad asks for, so a change here needs the same
// change there.
bool ConvexData::EditSave(const Ref<UEEditTextFile>& file) const {
    file->SaveStrLine(kStartLine, "");
    file->SaveValueLine("ConvexFlag", mFlags);
    file->SaveValueLine("VertexNum", GetVertexNum());
    for (const Vector3& vertex : mLstVertices)
        file->SaveVector3Line("Vertex", vertex);
    file->SaveValueLine("FaceNum", GetFaceNum());
    for (const Ref<CovFace>& face : mLstCovFace)
        face->EditSave(file);
    return true;
}

bool ConvexData::Save(const Ref<UETextFile>& file) const {
    // For an imported box with no flags this gives "mFlags:0", "vertnum:8", eight "vert:" lines
    // and "facenum:6", followed by what each face writes.
    file->WriteLine(fmt::format("mFlags:{}", mFlags));
    file->WriteLine(fmt::format("vertnum:{}", GetVertexNum()));
    for (const Vector3& vertex : mLstVertices)
        file->WriteLine("vert:" + vertex.ToString());
    file->WriteLine(fmt::format("facenum:{}", GetFaceNum()));
    for (const Ref<CovFace>& face : mLstCovFace)
        face->Save(file);
    return true;
}

} // namespace RUDavado
