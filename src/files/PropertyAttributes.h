#pragma once

// The editing metadata of the data classes, as the editing tools see it. A declaration carries it as marks:
//
//     UE_ATTRIBUTE(DisplayName, "Speed")    UE_ATTRIBUTE(PropertyShow, ReadOnly)    UE_ATTRIBUTE(PropertyNotSupport)
//     UE_ATTRIBUTE(EditorField, BindPoint)  UE_ATTRIBUTE(MinMaxRange, 0, 1)
//
// Each record's `Find` reads its mark from the attributes of a property, field or enumerator.

#include "core/Prelude.h"
#include "host/reflect/Members.h"

namespace RUDavado {

enum class UEPropertyShowType : int32_t {
    ReadOnly,
    ReadWrite,
    AnimClipSlider,
    AnimClipWeightSlider,
    ModelSkinBoneName,
    ActionTimeSlider,
    ShowHelpBoxDesc,
};

enum class UEEditorFieldTypes : int32_t {
    Null,
    UnEditable,
    NameOfObject,
    BindPoint,
    AttachHanger,
    AttachHHBind,
    AttachCCBind,
    ActionAnimation,
    ActionLayer,
    ActionBranch,
    ActionPriority,
    ActEvent,
    ActionCameraShake,
    HasChildren,
    HasOneChild,
    PackBuildOption,
    PackType,
    PackBuildTarget,
    PreProcess,
    PostProcess,
    ValidFuncs,
    PackPriority,
    ModelSkinType,
    ModelSkinAnim,
    ModelSkinAnimClipLayer,
    ModelSkinAnimMixType,
    AttackEmitterBindPoint,
    AttackTargetBindPoint,
    AttackFlyType,
    AttackFlyTargetType,
    AttackFlyUseType,
    AttackLightTargetType,
    NpcAreaType,
    NpcCreateType,
    NpcGroupType,
    NpcNumGenType,
    NpcRefreshType,
    RegionShapeType,
    RegionPkType,
    RegionBezier,
    BezierLoopType,
    TaskStatus,
    RelLogicType,
    RegionEventType,
    CollideShapeType,
    RegionDynEventType,
    RegionDynDissolveType,
    MaterialType,
    RegionEventTriggerType,
    PathMoveActFlag,
    PACK_STAY_TYPE,
    PACK_BUNDLE_STATE,
    ControlIdsType,
    HitElementType,
    RegionTeleportEventType,
    RoleEffectRelativeModelType,
    Expand,
    AttachLogicBars,
    RegionCameraShakeEventType,
    RegionMaterialPropertyType,
    RegionEventCameraDarkType,
};

/// The label that is shown in place of a name.
class UEDisplayNameAttribute {
public:
    static const UEDisplayNameAttribute Default;

    UEDisplayNameAttribute() = default;
    explicit UEDisplayNameAttribute(std::string displayName) : _displayName(std::move(displayName)) {}
    virtual ~UEDisplayNameAttribute() = default;
    static std::optional<UEDisplayNameAttribute> Find(Table<Attribute> attributes);

    virtual std::string GDisplayName() const { return GDisplayNameValue(); }
    const std::string& GDisplayNameValue() const { return _displayName; }
    void GDisplayNameValue(const std::string& displayName) { _displayName = displayName; }

    bool Equals(const UEDisplayNameAttribute& other) const { return GDisplayName() == other.GDisplayName(); }
    size_t GetHashCode() const { return std::hash<std::string>()(GDisplayName()); }
    bool IsDefaultAttribute() const { return Equals(Default); }

private:
    std::string _displayName;
};

/// How a property is shown.
class UEPropertyShowAttribute {
public:
    UEPropertyShowAttribute() = default;
    explicit UEPropertyShowAttribute(UEPropertyShowType display) : _display(display) {}
    static std::optional<UEPropertyShowAttribute> Find(Table<Attribute> attributes);

    UEPropertyShowType Display() const { return _display; }

private:
    UEPropertyShowType _display = UEPropertyShowType::ReadWrite;
};

/// The kind of editor field that edits a property.
class UEEditorFieldAttribute {
public:
    explicit UEEditorFieldAttribute(UEEditorFieldTypes fieldType) : _fieldType(fieldType) {}
    static std::optional<UEEditorFieldAttribute> Find(Table<Attribute> attributes);

    UEEditorFieldTypes FieldTypeName() const { return _fieldType; }
    /// `Null` for a property without a field kind, and when there is no such property.
    static UEEditorFieldTypes GetFieldFlag(const Property& pro);
    static UEEditorFieldTypes GetFieldFlag(const Object& obj, const std::string& proName);

private:
    UEEditorFieldTypes _fieldType;
};

/// Marks a property that the property panels cannot edit.
struct UEPropertyNotSupportAttribute {
    static std::optional<UEPropertyNotSupportAttribute> Find(Table<Attribute> attributes);
};

/// The limits of a range slider.
struct MinMaxRangeAttribute {
    float minLimit;
    float maxLimit;

    MinMaxRangeAttribute(float minLimit, float maxLimit) : minLimit(minLimit), maxLimit(maxLimit) {}
    static std::optional<MinMaxRangeAttribute> Find(Table<Attribute> attributes);
};

} // namespace RUDavado
