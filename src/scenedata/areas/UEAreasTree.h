#pragma once

#include "scenedata/areas/AreaTraceInfo.h"

#include <array>

namespace RUDavado {

class UEScnDataArea;

/// Called on every query for each area of a visited leaf that lacks the position, whether or not it ever held it.
using OnLeaveArea = Delegate<void(const Ref<UEScnDataArea>&)>;

class UEAreasTreeNode : public Object {
public:
    Bounds AABB;
    /// Only leaves hold areas; one area may be in several.
    List<Ref<UEScnDataArea>> LstAreas;
    /// Low x and low z, high x and low z, low x and high z, high x and high z.
    std::array<Ref<UEAreasTreeNode>, 4> Children;
    bool Used = false;

    bool IsLeaf() const { return !Children[0]; }
    /// Empties the subtree into `list`, children first.
    void Reset(List<Ref<UEAreasTreeNode>>& list);
};

/// A quadtree over a map's areas. The root's box always holds the origin, where the boxes of flat areas lie.
/// The areas manager owns it. Main thread only.
class UEAreasTree : public Object {
public:
    static constexpr int kMinAreasToSplit = 16;
    static constexpr float kMinNodeSize = 16;

    explicit UEAreasTree(const OnLeaveArea& callback) : _onLeaveArea(callback) {}
    explicit UEAreasTree(const List<Ref<UEScnDataArea>>& records);

    Bounds AABB() const { return _Root->AABB; }

    /// Areas whose box is not finite are left out.
    void Build(const List<Ref<UEScnDataArea>>& records, int minBrushInNode, float minNodeSize);
    void Release();
    /// Adds the areas at `pos` to `set`, and keeps the footstep sound in step with them.
    void IsPointIn(AreaTraceInfoSet& set, const Vector3& pos);

private:
    Ref<UEAreasTreeNode> GetNode();
    void Split(UEAreasTreeNode& node, int depth);
    void _IsPointIn(Ref<UEAreasTreeNode> node, AreaTraceInfoSet& set, const Vector3& pos);
    void Enter(const UEScnDataArea& area, AreaTraceInfoSet& set);
    void Leave(const Ref<UEScnDataArea>& area);

    Ref<UEAreasTreeNode> _Root = New<UEAreasTreeNode>();
    int _MinBrushInNode = 0;
    float _MinNodeSize = 0;
    OnLeaveArea _onLeaveArea;
    /// The area whose footstep sound is in force. It outlasts rebuilds.
    Ref<UEScnAreaEvent> _SpecialSoundEvent;
    List<Ref<UEAreasTreeNode>> mCachedLstNode;
};

} // namespace RUDavado
