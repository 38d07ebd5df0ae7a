/*
 * Fills, moves, stores and point-tests a brush, which is a list of planes with a box around them.
 * AddSide takes sides from a shared pool and Reset hands them back, so one brush after another can
 * reuse the same plane objects. Load and the copy constructor both go through AddSide, which
 * copies plane values, so brushes filled that way share no plane. Box and planes must move
 * together, because the point test asks the box first.
 */
#include "collision/brush/CDBrush.h"

#include "collision/brush/ConvexData.h"
#include "files/EditSLBinary.h"

namespace RUDavado {

CDSide::CDSide(const Ref<HalfSpace>& hs, bool bevel) : Plane(hs), Bevel(bevel) {}

void CDSide::Init(const Ref<HalfSpace>& hs, bool bevel) {
    // Shares the caller's plane object, so a later change made through either holder shows in
    // both.
    Plane = hs;
    Bevel = bevel;
}

void CDSide::Init(const Vector3& normal, float dist, bool bevel) {
    if (!Plane)
        Plane = New<HalfSpace>();
    Plane->Normal(normal);
    Plane->Dist(dist);
    Bevel = bevel;
}

void CDSide::Reset() {
    Bevel = false;
    if (Plane)
        Plane->Reset();
}

CDBrush::CDBrush(const CDBrush& src) : Object(), Flags(src.Flags), BoundAABB(src.BoundAABB) {
    for (const Ref<CDSide>& side : src.LstSides)
        AddSide(*side->Plane, side->Bevel);
}

Ref<CDSide> CDBrush::GetCachedCDSide() {
    return mCachedLstSides.Take();
}

Ref<CDBrush> CDBrush::Clone(const CDBrush& src) {
    return New<CDBrush>(src);
}

void CDBrush::Reset() {
    mCachedLstSides.ReleaseAll(LstSides);
    BoundAABB = AABB();
    Flags = 0;
}

Ref<CDSide> CDBrush::GetSide(int i) const {
    return LstSides.HasIndex(i) ? LstSides[i] : nullptr;
}

void CDBrush::AddSide(const HalfSpace& plane, bool bevel) {
    LstSides.Add(GetCachedCDSide());
    LstSides.back()->Init(plane.Normal(), plane.Dist(), bevel);
}

void CDBrush::Transform(const Matrix4x4& matrix) {
    for (const Ref<CDSide>& side : LstSides)
        side->Plane->Transform(matrix);
    // The new box encloses the turned old box, not the planes, so it can grow with each turn: half
    // sizes of 1 turned by 45 degrees about one axis become 1.41 along the other two.
    const Bounds moved = Bounds::FromMinMax(BoundAABB.Mins(), BoundAABB.Maxs()).Transformed(matrix);
    BoundAABB = AABB(moved.Min(), moved.Max());
}

bool CDBrush::Load(const Ref<UEBinaryFile>& fs) {
    Reset();
    BoundAABB = EditSLBinary::LoadAABB(fs);
    Flags = fs->Reader->ReadUInt32();
    // Thrown as a cut file is, so that the log says what is wrong. A box turned inside out, of finite numbers, gives
    // infinities once it is moved.
    const Vector3 halfSize = BoundAABB.Extents();
    // Tested before the signs, since NaN < 0 is false and would pass the next test.
    if (!BoundAABB.Mins().IsFinite() || !BoundAABB.Maxs().IsFinite()) {
        Reset();
        throw Error("The box of a collision brush holds a number that is not finite.");
    }
    if (halfSize.x < 0 || halfSize.y < 0 || halfSize.z < 0) {
        Reset();
        throw Error("The box of a collision brush is turned inside out.");
    }
    bool sound = true;
    for (int left = fs->Reader->ReadInt32(); left > 0; --left) {
        HalfSpace plane;
        // A bad side does not end the loop. The rest is still read, which leaves the file at the
        // end of this record.
        sound &= ReadPlane(fs, plane);
        AddSide(plane, EditSLBinary::LoadBool(fs));
    }
    if (!sound)
        Reset();
    return sound;
}

bool CDBrush::Save(const Ref<UEBinaryFile>& fs) const {
    EditSLBinary::SaveAABB(fs, BoundAABB);
    fs->Writer->WriteUInt32(Flags);
    fs->Writer->WriteInt32(LstSides.Count());
    for (const Ref<CDSide>& side : LstSides) {
        WritePlane(fs, *side->Plane);
        EditSLBinary::SaveBool(fs, side->Bevel);
    }
    return true;
}

bool CDBrush::PointInBrush(const Vector3& p, float offset) const {
    return !(Flags & ConvexData::CHFLAG_SKIP_MOVETRACE) && BoundAABB.IsPointIn(p, offset) &&
           PointInBrush(p, offset, LstSides);
}

bool CDBrush::PointInBrush(const Vector3& p, float offset, const List<Ref<CDSide>>& lstSides) {
    // The empty test is needed because none_of answers true for an empty list. With an offset of
    // 0.5, a point 0.5 in front of a plane is still in and one at 0.6 is out.
    return !lstSides.empty() && std::ranges::none_of(lstSides, [&](const Ref<CDSide>& side) {
        return !side->Bevel && side->Plane->Dist2Plane(p) > offset;
    });
}

} // namespace RUDavado
