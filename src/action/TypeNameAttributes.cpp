/*
 * Finds the item type of a record and gives the labels of the types by member name. Types come
 * from a lookup of the class among the `ItemKind` entries. Labels are built anew at each call,
 * from rows common to both enumerations and rows for one of them.
 */
#include "action/TypeNameAttributes.h"

#include "action/items/ItemKinds.h"

namespace RUDavado {
namespace {

/// The rows with which both tables begin, and then `rest`.
LabelTable TypeLabels(const LabelTable& rest) {
    LabelTable labels = {
        {"None", "None"},        {"SceneEffect", "场景特效"},    {"ActorEffect", "角色特效"},
        {"ActionSound", "声音"}, {"AnimationQueue", "角色动作"}, {"StartOpration", "起始换武器"},
        {"CameraShake", "震屏"}, {"AttackAction", "Att文件"},
    };
    // A row of `rest` replaces a common one of the same name.
    for (const auto& [name, label] : rest)
        labels[name] = label;
    return labels;
}

} // namespace

UEActionDataType UEActionDataTypeNameAttribute::GetTypeFlag(const Ref<Object>& object) {
    // A null object goes on as a null class.
    return GetActionDataFlagByType(object ? &object->GetType() : nullptr);
}

UEActionDataType UEActionDataTypeNameAttribute::GetActionDataFlagByType(const Type* classType) {
    const ItemKind* kind = ItemKind::FindByRecordClass(classType);
    return kind ? kind->type : UEActionDataType::None;
}

LabelTable UEActionDataTypeNameAttribute::GetActionTypeName() {
    return TypeLabels({
        {"Visible", "隐藏"},
        {"AttachSurround", "挂件环绕"},
        {"AttachHoming", "挂件归位手部"},
        {"EntityAttachAction", "挂件动作"},
        {"EntityShake", "Debug角色震动"},
        {"CameraCurve", "Debug相机动画"},
    });
}

// Has `AttachVisible` where the data table has `Visible`, and no rows for `EntityAttachAction` and
// `EntityShake`, which `UEActionType` lacks.
LabelTable UEActionTypeNameAttribute::GetActionTypeName() {
    return TypeLabels({
        {"AttachVisible", "隐藏挂件"},
        {"AttachSurround", "挂件环绕"},
        {"AttachHoming", "挂件归位手部"},
        {"CameraCurve", "Debug相机动画"},
    });
}

} // namespace RUDavado
