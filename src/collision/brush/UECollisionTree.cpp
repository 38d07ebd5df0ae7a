#include "collision/brush/UECollisionTree.h"

#include "collision/brush/BrushTraceInfo.h"
#include "collision/brush/CDBrush.h"
#include "collision/geometry/UECollisionUtil.h"

#include <bit>

namespace RUDavado {
namespace {

// Splitting never thins out a heap of huge brushes, so a build stops splitting long before it fills the memory.
// Queries find the same hits either way.
constexpr int64_t kListingsPerBrush = 256;
constexpr int64_t kSpareListings = 1 << 16;

/// The slots of a split node's children: bit i of the result for slot i, whose bits 0, 1 and 2 choose the upper half
/// along x, y and z. An axis that the node does not halve has only its lower half.
constexpr unsigned SlotsOf(unsigned halvedAxes) {
    unsigned slots = 0;
    for (unsigned slot = 0; slot < 8; ++slot)
        slots |= (slot & ~halvedAxes) == 0 ? 1u << slot : 0;
    return slots;
}

/// Where the child in a slot lies among the children of a node that halves these axes, side by side in slot order.
constexpr auto kChildIndex = [] {
    std::array<std::array<uint8_t, 8>, 8> index{};
    for (unsigned halved = 0; halved < 8; ++halved) {
        uint8_t next = 0;
        for (unsigned slot = 0; slot < 8; ++slot)
            index[halved][slot] = SlotsOf(halved) >> slot & 1 ? next++ : 0;
    }
    return index;
}();

/// Which children of a node a trace can reach, one bit for each slot. It spares a visit to the others, and errs
/// towards too many.
unsigned ChildrenInReach(const Vector3& middle, unsigned halvedAxes, const Vector3& mins, const Vector3& maxs) {
    constexpr unsigned kLowX = 0b01010101, kLowY = 0b00110011, kLowZ = 0b00001111;
    const auto halves = [](float middle, float low, float high, unsigned lowChildren) {
        // Well above the rounding of the children's boxes.
        constexpr float kSlack = 0.01f;
        return (low > middle + kSlack ? 0 : lowChildren) | (high < middle - kSlack ? 0 : ~lowChildren);
    };
    // Along an axis that the node does not halve, its children span it whole.
    const auto along = [&](unsigned axis, float middle, float low, float high, unsigned lowChildren) {
        return halvedAxes & axis ? halves(middle, low, high, lowChildren) : 0xFFu;
    };
    return along(1, middle.x, mins.x, maxs.x, kLowX) & along(2, middle.y, mins.y, maxs.y, kLowY) &
           along(4, middle.z, mins.z, maxs.z, kLowZ) & SlotsOf(halvedAxes);
}

/// The axes that a split halves, one bit each: those along which the node is at least half as wide as along its
/// widest. Its children are then never much flatter than it, so that a map many times wider than high is cut into
/// columns first, and its leaves come out about as thick as they are wide, whatever the map's size.
unsigned AxesToHalve(const Vector3& extents) {
    const float widest = std::max({extents.x, extents.y, extents.z});
    return (2 * extents.x >= widest ? 1 : 0) | (2 * extents.y >= widest ? 2 : 0) | (2 * extents.z >= widest ? 4 : 0);
}

/// The same test as `UECollisionUtil::AABBAABBOverlap` on centres and half sizes, here where the walk can inline it.
bool CentresOverlap(const Vector3& center1, const Vector3& extents1, const Vector3& center2, const Vector3& extents2) {
    return std::abs(center1.x - center2.x) <= extents1.x + extents2.x &&
           std::abs(center1.y - center2.y) <= extents1.y + extents2.y &&
           std::abs(center1.z - center2.z) <= extents1.z + extents2.z;
}

/// Sorts places along a curve that fills the map's floor, and places above one another next to each other.
uint64_t NearnessKey(const Vector3& place, const AABB& map) {
    constexpr float kSteps = 65535;
    const auto step = [](float value, float low, float high) {
        const float share = high > low ? (value - low) / (high - low) : 0;
        // A map moved past the range of floats gives NaN, which takes the first step.
        return static_cast<uint64_t>((share > 0 ? std::min(share, 1.0f) : 0.0f) * kSteps);
    };
    uint64_t floor = 0;
    const uint64_t x = step(place.x, map.Mins().x, map.Maxs().x);
    const uint64_t z = step(place.z, map.Mins().z, map.Maxs().z);
    for (int bit = 0; bit < 16; ++bit)
        floor |= (x >> bit & 1) << (2 * bit) | (z >> bit & 1) << (2 * bit + 1);
    return floor << 16 | step(place.y, map.Mins().y, map.Maxs().y);
}

/// The part of the parent in one slot: its lower or upper half along each axis that it halves, all of it along the
/// others.
AABB Octant(const AABB& parent, unsigned halvedAxes, size_t slot) {
    const Vector3 whole = parent.Extents();
    const auto side = [&](float extent, unsigned axis) {
        return halvedAxes & axis ? (slot & axis ? extent : -extent) * 0.5f : 0.0f;
    };
    AABB box;
    box.Center(parent.Center() + Vector3(side(whole.x, 1), side(whole.y, 2), side(whole.z, 4)));
    box.Extents(Vector3(halvedAxes & 1 ? whole.x * 0.5f : whole.x, halvedAxes & 2 ? whole.y * 0.5f : whole.y,
                        halvedAxes & 4 ? whole.z * 0.5f : whole.z));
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
    Flatten();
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
    Flatten();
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
    Flatten();
}

void UECollisionTree::Destroy() {
    Release();
    mCachedLstNode = {};
    mFlatNodes = {};
    mNodeCorners = {};
    mSweepBoxes = {};
    mRayBoxes = {};
    mFlatBrushes = {};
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

    const unsigned halved = AxesToHalve(node.AABB.Extents());
    for (size_t i = 0; i < node.Children.size(); ++i) {
        if (!(SlotsOf(halved) >> i & 1))
            continue;
        node.Children[i] = GetNode();
        Node& child = *node.Children[i];
        child.AABB = Octant(node.AABB, halved, i);
        for (const Ref<CDBrush>& brush : node.LstCDBrush) {
            if (UECollisionUtil::AABBAABBOverlap(brush->BoundAABB, child.AABB))
                child.LstCDBrush.Add(brush);
        }
        mListingsLeft -= child.LstCDBrush.Count();
        Split(child);
    }
    node.LstCDBrush.Clear();
}

void UECollisionTree::Flatten() {
    // Clearing keeps the capacity, so that building again allocates nothing once the arrays have grown.
    mFlatNodes.clear();
    mNodeCorners.clear();
    mSweepBoxes.clear();
    mRayBoxes.clear();
    mFlatBrushes.clear();
    mLeafOrder.clear();
    if (!_Root)
        return;

    // A query reaches nodes that lie near one another, most of all those stacked above one another, as the nodes of a
    // wide map are thin. Level by level, the children of nearby nodes are laid out side by side, and so are the boxes
    // of nearby leaves, so that a query reads a few runs of memory.
    mFlatNodes.emplace_back();
    mNodeCorners.emplace_back();
    mLevel.assign(1, {0, 0, _Root.Get()});
    while (!mLevel.empty()) {
        mSplitOrder.clear();
        for (const NodePlace& place : mLevel) {
            const RUDavado::AABB& box = place.node->AABB;
            FlatNode& flat = mFlatNodes[place.slot];
            flat.center = box.Center();
            flat.extents = box.Extents();
            mNodeCorners[place.slot] = {box.Mins(), box.Maxs()};
            const NodePlace near{NearnessKey(flat.center, _Root->AABB), place.slot, place.node};
            if (place.node->IsLeaf()) {
                flat.brushCount = static_cast<uint32_t>(place.node->LstCDBrush.Count());
                mLeafOrder.push_back(near);
            } else {
                const auto& children = place.node->Children;
                flat.brushCount =
                    FlatNode::kSplit | (children[1] ? 1 : 0) | (children[2] ? 2 : 0) | (children[4] ? 4 : 0);
                mSplitOrder.push_back(near);
            }
        }
        std::ranges::sort(mSplitOrder, {}, &NodePlace::key);
        mLevel.clear();
        for (const NodePlace& place : mSplitOrder) {
            mFlatNodes[place.slot].first = static_cast<uint32_t>(mFlatNodes.size());
            for (const Ref<Node>& child : place.node->Children) {
                if (!child)
                    continue;
                mLevel.push_back({0, static_cast<uint32_t>(mFlatNodes.size()), child.Get()});
                mFlatNodes.emplace_back();
                mNodeCorners.emplace_back();
            }
        }
    }

    std::ranges::sort(mLeafOrder, {}, &NodePlace::key);
    for (const NodePlace& place : mLeafOrder) {
        mFlatNodes[place.slot].first = static_cast<uint32_t>(mFlatBrushes.size());
        for (const Ref<CDBrush>& brush : place.node->LstCDBrush) {
            const RUDavado::AABB& box = brush->BoundAABB;
            mSweepBoxes.push_back({box.Center(), box.Extents()});
            mRayBoxes.push_back({box.Mins(), box.Maxs()});
            mFlatBrushes.push_back(brush.Get());
        }
    }
}

bool UECollisionTree::BrushTrace(BrushTraceInfo& info) const {
    return !mFlatNodes.empty() && _BrushTrace(0, info);
}

bool UECollisionTree::_BrushTrace(uint32_t index, BrushTraceInfo& info) const {
    const FlatNode& node = mFlatNodes[index];
    const bool reached =
        info.IsPoint
            ? BrushTraceInfo::RayAABBCollision(info, RUDavado::AABB(mNodeCorners[index].mins, mNodeCorners[index].maxs))
            : CentresOverlap(node.center, node.extents, info.Bound.Center(), info.Bound.Extents());
    if (!reached)
        return false;
    if (!node.IsSplit())
        return TraceLeaf(node, info);

    NearestBrushHit nearest;
    const unsigned halved = node.HalvedAxes();
    const unsigned inReach = ChildrenInReach(node.center, halved, info.Bound.Mins(), info.Bound.Maxs());
    const auto childAt = [&](unsigned slots) { return node.first + kChildIndex[halved][std::countr_zero(slots)]; };
    // The children that will be visited are loaded while the first of them is walked, and the boxes of a leaf while
    // the child before it is walked.
    for (unsigned left = inReach; left; left &= left - 1)
        __builtin_prefetch(&mFlatNodes[childAt(left)]);
    for (unsigned left = inReach; left; left &= left - 1) {
        const uint32_t child = childAt(left);
        if (const unsigned after = left & (left - 1)) {
            const FlatNode& next = mFlatNodes[childAt(after)];
            if (!next.IsSplit())
                PrefetchBoxes(next);
        }
        if (_BrushTrace(child, info) && nearest.Offer(info))
            break;
    }
    return nearest.WriteBack(info);
}

void UECollisionTree::PrefetchBoxes(const FlatNode& leaf) const {
    constexpr size_t kLine = 64;
    constexpr uint32_t kMostLines = 4;
    const auto* begin = reinterpret_cast<const char*>(mSweepBoxes.data() + leaf.first);
    const auto* end = reinterpret_cast<const char*>(mSweepBoxes.data() + leaf.first + leaf.brushCount);
    for (uint32_t line = 0; line < kMostLines && begin + line * kLine < end; ++line)
        __builtin_prefetch(begin + line * kLine);
}

bool UECollisionTree::TraceLeaf(const FlatNode& leaf, BrushTraceInfo& info) const {
    // The brush repeats these tests on its own box; here they spare reaching the brush at all.
    const Vector3 center = info.Bound.Center();
    const Vector3 extents = info.Bound.Extents();
    const auto rayReaches = [&info](const RayBox& box) {
        Vector3 point, normal;
        float fraction;
        return UECollisionUtil::RayToAABB3(info.Start, info.Delta, box.mins, box.maxs, point, fraction, normal);
    };
    NearestBrushHit nearest;
    for (uint32_t i = leaf.first; i < leaf.first + leaf.brushCount; ++i) {
        const bool reached = info.IsPoint
                                 ? rayReaches(mRayBoxes[i])
                                 : CentresOverlap(mSweepBoxes[i].center, mSweepBoxes[i].extents, center, extents);
        if (reached && mFlatBrushes[i]->Trace(info) && nearest.Offer(info))
            break;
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
    return std::ranges::any_of(node.Children,
                               [&](const auto& child) { return child && _PointInBrush(*child, p, offset); });
}

} // namespace RUDavado
