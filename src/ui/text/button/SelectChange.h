#pragma once

#include "core/Prelude.h"
#include "host/math/Math.h"

namespace Host {
class AtlasSprite;
class Label;
class Widget;
} // namespace Host

namespace RUDavado {
class StringsMap;
}

namespace UEDialog {

class DlgButton;

/// One change of look on one object, applied while its owner is pressed or selected. Undoing it restores what the
/// target had when the change was first applied. Owners keep lists of them by value. Main thread only.
class UE_SCRIPT UE_BY_REFERENCE SelectChange {
public:
    enum class SelectType : int32_t {
        None,
        ChangeColor,
        ChangeSprite,
        ActiveObj,
        InactiveObj,
        ChangeWidgetSize,
        ChangePosition,
        ChangeRotation,
        ChangeScale,
        ChangeFontSize,
        PlayTween,
        PlayTweenReverse,
        WidgetHightlight,
        ButtonHighlight,
        ChangeSpritePrefix,
        ChangeSpriteSuffix,
        ChangeIntensity,
        TweenSelect,
    };

    UE_SAVED SelectType _selectType = SelectType::ChangeColor;
    UE_SAVED Handle<Transform> _target;
    UE_SAVED Color _selectedColor = Color(0, 0, 0, 0);
    UE_SAVED std::string _selectedSpriteName;
    UE_SAVED Vector2 _selectedWidgetSize;
    UE_SAVED Vector3 _selectedPosition;
    /// Euler angles in degrees.
    UE_SAVED Vector3 _selectedRotation;
    UE_SAVED Vector3 _selectedScale;
    UE_SAVED int _selectedFontSize = 0;
    UE_SAVED int _selectedTweenGroupID = 0;
    UE_SAVED std::string _selectedSpritePrefixName;
    UE_SAVED std::string _selectedSpriteSuffixName;
    UE_SAVED float _selectedIntensity = 0;

    /// Applies the change, or undoes it.
    void Select(bool isSelected);
    /// Finds the target's components and records its present values.
    void Init();
    bool IsHighlight() const;
    void SetTarget(const Handle<Transform>& target);
    /// The same kind and values, without a target or any memory.
    SelectChange Clone() const;

    /// Has a target that is shown by selection wait under `parent` while unselected. Only the first call counts.
    void InitActiveObjOriInfo(const Handle<Transform>& parent);
    void SelectActiveObj(bool isSelected);
    void SelectActiveObjOrOthers(bool isActiveObj, bool isSelected);

    UE_HIDDEN static void ApplyClickChanges(List<SelectChange>& clickChanges, bool isChange);
    UE_HIDDEN static bool HasHighlightChange(const List<SelectChange>& clickChanges);
    /// The numbered changes of a click configuration; none when it gives no count.
    UE_HIDDEN static List<SelectChange> ParseClickChanges(const Ref<StringsMap>& stringsMap);

private:
    bool ShowsItsTarget() const;
    void SetSpriteName(const std::string& name) const;
    void PlayGroup(bool isSelected, bool forward) const;

    Handle<Widget> mTargetWidget;
    Handle<Label> mTargetLabel;
    Handle<AtlasSprite> mTargetSprite;
    Handle<DlgButton> mTargetBtn;
    Color mOriColor;
    std::string mOriSpriteName;
    Vector2 mOriWidgetSize;
    Vector3 mOriPos;
    Vector3 mOriRotation;
    Vector3 mOriScale;
    int mOriFontSize = 0;
    float mOriIntensity = 0;
    bool mOriInited = false;

    // Saved, so that the copies of a list's source cell share its selection marker.
    UE_SAVED Vector3 mActiveObjOriPos;
    UE_SAVED bool mIsActiveObjUseShareRes = false;
    UE_SAVED Handle<Transform> mActiveObjParent;
    UE_SAVED Handle<Transform> mActiveObjUnSelectParent;
    UE_SAVED bool mIsInitActiveObjShareRes = false;
};

} // namespace UEDialog
