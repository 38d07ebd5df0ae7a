/*
 * Finds the areas at a position with a tree whose nodes split into four quarters over x and z.
 * Build puts the areas in a root and splits it; a query descends through the nodes whose box holds
 * the position and, in the leaves, sends each area to Enter or Leave after the exact test. Those
 * two also track whose footstep sound is in force. Release returns the nodes to a pool, from which
 * the next Build draws.
 */
#include "scenedata/areas/UEAreasTree.h"

#include "audio/sound/UEAudioMan.h"
#include "collision/geometry/UECollisionUtil.h"
#include "scenedata/areas/UEScnDataArea.h"

namespace RUDavado {
namespace {

/// Enough for leaves of the smallest size on a map 4 km wide. Areas that cover one another never separate, and each
/// further level would make four times the nodes.
constexpr int kDeepestSplit = 8;

void SetFootstepSound(int id) {
    if (const Ref<UEAudioMan> audio = UEAudioMan::Current())
        audio->SpecialFootStepId = id;
}

} // namespace

// Leaves each node without areas, box or children. GetNode relies on this, as it hands out pooled
// nodes unchanged.
void UEAreasTreeNode::Reset(List<Ref<UEAreasTreeNode>>& list) {
    LstAreas.Clear();
    AABB = {};
    for (Ref<UEAreasTreeNode>& child : Children) {
        if (child)
            std::exchange(child, nullptr)->Reset(list);
    }
    list.Add(this);
}

UEAreasTree::UEAreasTree(const List<Ref<UEScnDataArea>>& records) {
    Build(records, kMinAreasToSplit, kMinNodeSize);
}

void UEAreasTree::Build(const List<Ref<UEScnDataArea>>& records, int minBrushInNode, float minNodeSize) {
    Release();
    _Root = GetNode();
    _MinBrushInNode = minBrushInNode;
    _MinNodeSize = minNodeSize;
    for (const Ref<UEScnDataArea>& area : records) {
        const Bounds box = area->GetAABB();
        // A single infinite or NaN side would spoil the root's box, from which the boxes of all
        // nodes are derived.
        if (!box.Min().IsFinite() || !box.Max().IsFinite())
            continue;
        _Root->AABB.Encapsulate(box);
        _Root->LstAreas.Add(area);
    }
    Split(*_Root, 0);
}

void UEAreasTree::Release() {
    if (_Root)
        std::exchange(_Root, nullptr)->Reset(mCachedLstNode);
}

Ref<UEAreasTreeNode> UEAreasTree::GetNode() {
    return mCachedLstNode.empty() ? New<UEAreasTreeNode>() : mCachedLstNode.TakeLast();
}

void UEAreasTree::Split(UEAreasTreeNode& node, int depth) {
    // Absorbs rounding: with a smallest size of 16, a node 32 wide is split, and its quarters stop
    // there even if they come out slightly above 16.
    constexpr float kSizeSlack = 0.1f;
    if (node.LstAreas.Count() < _MinBrushInNode || node.AABB.Size().x < _MinNodeSize + kSizeSlack ||
        depth == kDeepestSplit)
        return;
    // Height is not divided, so each node keeps the root's full extent in y.
    const Vector3 half = Vector3::Scale(node.AABB.extents, {0.5f, 1, 0.5f});
    for (int slot = 0; slot < 4; ++slot) {
        UEAreasTreeNode& child = *(node.Children[slot] = GetNode());
        // Bit 0 of the slot picks the high x side and bit 1 the high z side. For a node with
        // extents.x of 32, half.x is 16 and the centres lie 16 to either side.
        child.AABB.center = node.AABB.center + Vector3(slot & 1 ? half.x : -half.x, 0, slot & 2 ? half.z : -half.z);
        child.AABB.extents = half;
        for (const Ref<UEScnDataArea>& area : node.LstAreas) {
            if (UECollisionUtil::AABBAABBOverlap(area->GetAABB(), child.AABB))
                child.LstAreas.Add(area);
        }
        Split(child, depth + 1);
    }
    // The quarters hold the areas now; kept here as well, they would be tested again on the way
    // down.
    node.LstAreas.Clear();
}

void UEAreasTree::IsPointIn(AreaTraceInfoSet& set, const Vector3& pos) {
    _IsPointIn(_Root, set, pos);
}

void UEAreasTree::_IsPointIn(Ref<UEAreasTreeNode> node, AreaTraceInfoSet& set, const Vector3& pos) {
    if (!node || !node->AABB.Contains(pos))
        return;
    for (const Ref<UEAreasTreeNode>& child : node->Children)
        _IsPointIn(child, set, pos);
    // The node and the area are held by references of their own, so both outlive a leave callback
    // that releases the tree, and the count is read anew at each step.
    for (int i = 0; i < node->LstAreas.Count(); ++i) {
        const Ref<UEScnDataArea> area = node->LstAreas[i];
        if (area->IsPointIn(pos))
            Enter(*area, set);
        else
            Leave(area);
    }
}

void UEAreasTree::Enter(const UEScnDataArea& area, AreaTraceInfoSet& set) {
    const Ref<UEScnAreaEvent> event = area.CurEvent;
    const AreaTraceInfo found{.RegionTypes = UEScnDataArea::RegionType2Mask(area.RegionType),
                              .WaterHeight = area.RegionType == AREA_TYPE::TYPE_WATER ? event->Position().y : 0,
                              .IsIn = true,
                              .CurEvent = event};
    if (area.RegionType == AREA_TYPE::TYPE_AUDIO)
        set.Audios.Add(found);
    else
        set.ShadowOrWater = found;
    // Among overlapping areas the last one visited that has a sound wins; an area with 0 leaves
    // the current sound alone.
    if (event->ActSpecialSoundId != 0) {
        _SpecialSoundEvent = event;
        SetFootstepSound(event->ActSpecialSoundId);
    }
}

void UEAreasTree::Leave(const Ref<UEScnDataArea>& area) {
    _onLeaveArea(area);
    // Only the area whose sound is in force may end it. When a character goes from area A to area
    // B, B may be visited first; A's turn then finds B's event here and leaves the new sound in
    // place.
    if (!_SpecialSoundEvent || area->CurEvent != _SpecialSoundEvent)
        return;
    if (std::exchange(_SpecialSoundEvent, nullptr)->ActSpecialSoundId != 0)
        SetFootstepSound(0);
}

} // namespace RUDavado
