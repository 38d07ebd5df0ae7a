#include "collision/brush/UECollisionTree.h"

#include "collision/brush/BrushTraceInfo.h"
#include "collision/brush/CDBrush.h"
#include "collision/geometry/UECollisionUtil.h"

namespace RUDavado {
namespace {

// Splitting never thins out a heap of huge brushes, so a build stops splitting long before it fills the memory.
// Queries find the same hits either way.
constexpr int64_t kListingsPerBrush = 256;
constexpr int64_t kSpareListings = 1 << 16;

/// Which children of a node a trace can reach, one bit each. It spares a visit to the others, and errs towards too
/// many.
unsigned ChildrenInReach(const AABB& node, const Vector3& mins, const Vector3& maxs) {
    constexpr unsigned kLowX = 0b01010101, kLowY = 0b00110011, kLowZ = 0b00001111;
    const auto halves = [](float middle, float low, float high, unsigned lowChildren) {
        // Well above the rounding of the children's boxes.
        constexpr float kSlack = 0.01f;
        return (low > middle + kSlack ? 0 : lowChildren) | (high < middle - kSlack ? 0 : ~lowChildren);
    };
    const Vector3 middle = node.Center();
    return halves(middle.x, mins.x, maxs.x, kLowX) & halves(middle.y, mins.y, maxs.y, kLowY) &
           halves(middle.z, mins.z, maxs.z, kLowZ);
}

AABB Octant(const AABB& parent, size_t index) {
    const Vector3 half = parent.Extents() * 0.5f;
    AABB box;
    box.Center(parent.Center() +
               Vector3(index & 1 ? half.x : -half.x, index & 2 ? half.y : -half.y, index & 4 ? half.z : -half.z));
    box.Extents(half);
    box.CompleteMinsMaxs();
    return box;
}

} // namespace

void UECollisioinTreeNode::Reset() {
    AABB.Clear();
    LstCDBrush.Clear();
}

void UECollisioinTreeNode::Release(RecyclePool<UECollisioinTreeNode>& pool) {
    for (Ref<UECollisioinTreeNode>& child : Children) {
        if (child)
            child->Release(pool);
        child = nullptr;
    }
    pool.Release(this);
}

UECollisionTree::UECollisionTree() : _Root(New<Node>()) {}

UECollisionTree::UECollisionTree(const List<Ref<CDBrush>>& brushs) {
    Build(brushs, kDefaultMinBrushInNode, kDefaultMinNodeSize);
}

void UECollisionTree::Build(const List<Ref<CDBrush>>& brushs, int minbrushinnode, float minnodesize) {
    Release();
    _MinBrushInNode = minbrushinnode;
    _MinNodeSize = minnodesize;
    mBrushes = brushs;
    mListingsLeft = kListingsPerBrush * brushs.Count() + kSpareListings;

    _Root = GetNode();
    _Root->LstCDBrush = brushs;
    for (const Ref<CDBrush>& brush : brushs)
        _Root->AABB.Merge(brush->BoundAABB);
    Split(*_Root);
}

void UECollisionTree::AddCDBrush(const List<Ref<CDBrush>>& brushs) {
    List<Ref<CDBrush>> all = mBrushes;
    all.AddRange(brushs);
    Build(all, _MinBrushInNode, _MinNodeSize);
}

void UECollisionTree::RemoveCDBrush(const List<Ref<CDBrush>>& brushs) {
    for (const Ref<CDBrush>& brush : brushs) {
        if (mBrushes.Remove(brush))
            Remove(*_Root, brush);
    }
}

void UECollisionTree::Remove(Node& node, const Ref<CDBrush>& brush) {
    for (const Ref<Node>& child : node.Children) {
        if (child)
            Remove(*child, brush);
    }
    node.LstCDBrush.Remove(brush);
}

void UECollisionTree::Release() {
    if (_Root)
        _Root->Release(mCachedLstNode);
    _Root = nullptr;
    mBrushes.Clear();
}

void UECollisionTree::Destroy() {
    Release();
    mCachedLstNode = {};
}

Ref<UECollisioinTreeNode> UECollisionTree::GetNode() {
    return mCachedLstNode.Take();
}

void UECollisionTree::Split(Node& node) {
    constexpr float kWidthMargin = 0.1f;
    if (node.LstCDBrush.Count() < _MinBrushInNode || 2 * node.AABB.Extents().x < _MinNodeSize + kWidthMargin)
        return;
    if (mListingsLeft <= 0 || !node.AABB.Extents().IsFinite())
        return;

    for (size_t i = 0; i < node.Children.size(); ++i) {
        node.Children[i] = GetNode();
        Node& child = *node.Children[i];
        child.AABB = Octant(node.AABB, i);
        for (const Ref<CDBrush>& brush : node.LstCDBrush) {
            if (UECollisionUtil::AABBAABBOverlap(brush->BoundAABB, child.AABB))
                child.LstCDBrush.Add(brush);
        }
        mListingsLeft -= child.LstCDBrush.Count();
        Split(child);
    }
    node.LstCDBrush.Clear();
}

bool UECollisionTree::BrushTrace(BrushTraceInfo& info) const {
    return _Root && _BrushTrace(*_Root, info);
}

bool UECollisionTree::_BrushTrace(const Node& node, BrushTraceInfo& info) {
    const bool reached = info.IsPoint ? BrushTraceInfo::RayAABBCollision(info, node.AABB)
                                      : UECollisionUtil::AABBAABBOverlap(node.AABB.Center(), node.AABB.Extents(),
                                                                         info.Bound.Center(), info.Bound.Extents());
    if (!reached)
        return false;

    NearestBrushHit nearest;
    if (node.IsLeaf()) {
        for (const Ref<CDBrush>& brush : node.LstCDBrush) {
            if (brush->Trace(info) && nearest.Offer(info))
                break;
        }
    } else {
        const unsigned inReach = ChildrenInReach(node.AABB, info.Bound.Mins(), info.Bound.Maxs());
        for (size_t i = 0; i < node.Children.size(); ++i) {
            if ((inReach >> i & 1) && _BrushTrace(*node.Children[i], info) && nearest.Offer(info))
                break;
        }
    }
    return nearest.WriteBack(info);
}

bool UECollisionTree::PointInBrush(const Vector3& p, float offset) const {
    return _Root && _PointInBrush(*_Root, p, offset);
}

bool UECollisionTree::_PointInBrush(const Node& node, const Vector3& p, float offset) {
    // A negative offset shrinks the brushes only: shrunken nodes would leave gaps between them.
    if (!node.AABB.IsPointIn(p, Math::Max(offset, 0)))
        return false;
    if (node.IsLeaf())
        return std::ranges::any_of(node.LstCDBrush, [&](const auto& brush) { return brush->PointInBrush(p, offset); });
    return std::ranges::any_of(node.Children, [&](const auto& child) { return _PointInBrush(*child, p, offset); });
}

} // namespace RUDavado
