#pragma once

#include "collision/brush/RecyclePool.h"
#include "collision/geometry/AABB.h"

#include <array>

namespace RUDavado {

class BrushTraceInfo;
class CDBrush;

/// One box of the brush tree. Only leaves hold brushes. A split node halves some of the axes, and has a child for
/// each combination of their halves.
class UECollisioinTreeNode : public Object {
public:
    RUDavado::AABB AABB;
    List<Ref<CDBrush>> LstCDBrush;
    /// Bits 0, 1 and 2 of the index choose the upper half along x, y and z; slots that would take the upper half of an
    /// axis that the node does not halve stay empty.
    std::array<Ref<UECollisioinTreeNode>, 8> Children;
    bool Used = false;

    bool IsLeaf() const { return !Children[0].GetStored(); }
    /// Empties the node's own box and list.
    void Reset();
    /// Gives the node and all below it to the pool.
    void Release(RecyclePool<UECollisioinTreeNode>& pool);
};

/// An octree over the static brushes of a map; a brush is listed in every leaf that its box overlaps. The collision
/// manager owns it. It never changes a brush. Main thread only.
class UECollisionTree : public Object {
public:
    static constexpr int kDefaultMinBrushInNode = 16;
    static constexpr float kDefaultMinNodeSize = 16;

    UECollisionTree();
    explicit UECollisionTree(const List<Ref<CDBrush>>& brushs);

    /// A node splits when it has `minbrushinnode` brushes and is wider along x than `minnodesize`. It halves the axes
    /// along which it is at least half as wide as along its widest.
    void Build(const List<Ref<CDBrush>>& brushs, int minbrushinnode, float minnodesize);
    /// Rebuilds the tree with these as well.
    void AddCDBrush(const List<Ref<CDBrush>>& brushs);
    /// Boxes do not shrink, and emptied nodes stay.
    void RemoveCDBrush(const List<Ref<CDBrush>>& brushs);
    /// Drops the root; queries then find nothing.
    void Release();
    /// Also frees the pooled nodes.
    void Destroy();

    /// Leaves the nearest hit in the record; of equals, the first found.
    bool BrushTrace(BrushTraceInfo& info) const;
    bool PointInBrush(const Vector3& p, float offset) const;

    /// Throws without a root.
    const RUDavado::AABB& AABB() const { return _Root->AABB; }
    const Ref<UECollisioinTreeNode>& Root() const { return _Root; }

private:
    using Node = UECollisioinTreeNode;

    /// A node as queries walk it: its box, and where its children or its brushes lie.
    struct FlatNode {
        /// Below it, the number of a leaf's brushes; from it on, a node with children, the low bits naming the axes
        /// that it halves.
        static constexpr uint32_t kSplit = UINT32_MAX & ~7u;

        Vector3 center, extents;
        /// The first of the children, side by side in the order of their slots, or of the leaf's brushes.
        uint32_t first = 0;
        uint32_t brushCount = kSplit;

        bool IsSplit() const { return brushCount >= kSplit; }
        unsigned HalvedAxes() const { return brushCount & 7; }
    };

    /// A box in the form that each kind of query tests; for a brush, as it was when the tree was built.
    struct SweepBox {
        Vector3 center, extents;
    };
    struct RayBox {
        Vector3 mins, maxs;
    };
    /// A node while the arrays are laid out: where it goes, and a key that sorts nearby nodes together.
    struct NodePlace {
        uint64_t key;
        uint32_t slot;
        const Node* node;
    };

    Ref<Node> GetNode();
    void Split(Node& node);
    /// Lays the nodes out again for queries; called whenever they change.
    void Flatten();
    bool _BrushTrace(uint32_t node, BrushTraceInfo& info) const;
    bool TraceLeaf(const FlatNode& leaf, BrushTraceInfo& info) const;
    /// Asks the processor for the first of a leaf's boxes before they are needed.
    UE_NO_HOOK void PrefetchBoxes(const FlatNode& leaf) const;
    static bool _PointInBrush(const Node& node, const Vector3& p, float offset);
    static void Remove(Node& node, const Ref<CDBrush>& brush);

    Ref<Node> _Root;
    int _MinBrushInNode = kDefaultMinBrushInNode;
    float _MinNodeSize = kDefaultMinNodeSize;
    RecyclePool<Node> mCachedLstNode;
    /// Each brush once, in the order given.
    List<Ref<CDBrush>> mBrushes;
    /// How many more times brushes may be listed in nodes during this build.
    int64_t mListingsLeft = 0;

    // The nodes in one array, the eight children of a split node side by side, and each leaf's brushes as one run of
    // boxes. A walk then reads memory in order and reaches a brush itself only when its box is reached. The boxes are
    // a copy: brushes do not move while they are listed, as the owner builds the tree again after every move.
    std::vector<FlatNode> mFlatNodes;
    /// Rays test the nodes by their corners, kept apart so that sweeps read less.
    std::vector<RayBox> mNodeCorners;
    std::vector<SweepBox> mSweepBoxes;
    std::vector<RayBox> mRayBoxes;
    std::vector<CDBrush*> mFlatBrushes;
    // Kept only for their capacity.
    std::vector<NodePlace> mLevel, mSplitOrder, mLeafOrder;
};

} // namespace RUDavado
