/*
 * Ties each action item type to its record class and to the runtime class that plays it, with
 * functions that make a new object of either. Both searches go through one constant table, so an
 * item type has to be entered there before it can be found.
 */
#include "action/items/ItemKinds.h"

#include "action/items/HangActions.h"
#include "action/items/ShakeActions.h"
#include "action/items/UEAnimationAction.h"
#include "action/items/UEAttAction.h"
#include "action/items/UECameraAnimationAction.h"
#include "action/items/UEEntityAttachActionAction.h"
#include "action/items/UEHideAction.h"
#include "action/items/UERoleEffectAction.h"
#include "action/items/UESceneEffectAction.h"
#include "action/items/UESoundCompAction.h"

namespace RUDavado {
namespace {

// `TypeOf` is stored as a function and called only during a search, which keeps the table a
// compile-time constant. The lambdas capture nothing, so they convert to plain function pointers,
// and their spelled-out return types turn the new object into a reference to its base.
template <class Record, class Action>
constexpr ItemKind Kind(UEActionDataType type) {
    return {type, &TypeOf<Record>, []() -> Ref<UEActionData> { return New<Record>(); },
            []() -> Ref<UEActionBase> { return New<Action>(); }};
}

// The type is given by hand and has to agree with the one that the record's constructor sets, as
// `StartOpration` does for `UEActionStartOprationData`. Types and record classes should be unique,
// because the first match wins.
constexpr ItemKind kKinds[] = {
    Kind<UEActionSceneEffectData, UESceneEffectAction>(UEActionDataType::SceneEffect),
    Kind<UEActionRoleEffectData, UERoleEffectAction>(UEActionDataType::ActorEffect),
    Kind<UEActionSoundCompData, UESoundCompAction>(UEActionDataType::ActionSound),
    Kind<UEActionAnimationData, UEAnimationAction>(UEActionDataType::AnimationQueue),
    Kind<UEActionStartOprationData, UEStartOprationAction>(UEActionDataType::StartOpration),
    Kind<UEActionCameraShakeData, UECameraShakeAction>(UEActionDataType::CameraShake),
    Kind<UEActionCameraAnimationData, UECameraAnimationAction>(UEActionDataType::CameraCurve),
    Kind<UEActionHideData, UEHideAction>(UEActionDataType::Visible),
    Kind<UEActionAttachSurroundData, UEAttachSurroundAction>(UEActionDataType::AttachSurround),
    Kind<UEActionAttachHomingData, UEAttachHomingAction>(UEActionDataType::AttachHoming),
    Kind<UEActionEntityShakeData, UEEntityShakeAction>(UEActionDataType::EntityShake),
    Kind<UEActionEntityAttachActionData, UEEntityAttachActionAction>(UEActionDataType::EntityAttachAction),
    Kind<UEActionAttackActionData, UEAttAction>(UEActionDataType::AttackAction),
};

} // namespace

const ItemKind* ItemKind::Find(UEActionDataType type) {
    // The result points into the static table: it stays valid while the program runs, and the
    // caller does not own it.
    const auto kind = std::ranges::find(kKinds, type, &ItemKind::type);
    return kind == std::end(kKinds) ? nullptr : kind;
}

const ItemKind* ItemKind::FindByRecordClass(const Type* recordClass) {
    // Type pointers are compared for identity, so a class derived from a listed record is not
    // found through its parent.
    const auto kind = std::ranges::find(kKinds, recordClass, [](const ItemKind& each) { return each.recordClass(); });
    return kind == std::end(kKinds) ? nullptr : kind;
}

} // namespace RUDavado
