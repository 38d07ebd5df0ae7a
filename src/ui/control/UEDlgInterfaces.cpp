/*
 * Moves controls out of a container's list, either to a new owner or to their release, and lets a
 * take happen in the middle of a release.
 */
#include "ui/control/UEDlgInterfaces.h"

#include "ui/control/UEDlgObjectBase.h"

namespace UEDialog {

List<Ref<UEDlgObjectBase>>
UEDlgIObjectContainer::TakeObjects(const Delegate<bool(const Ref<UEDlgObjectBase>&)>& matches) {
    List<Ref<UEDlgObjectBase>>& objects = HeldObjects();
    // `ReleaseEach` empties the entries as it goes, and relies on their places.
    const bool isBeingReleased = !objects.empty() && !objects[0];
    List<Ref<UEDlgObjectBase>> taken;
    for (Ref<UEDlgObjectBase>& control : objects) {
        if (control && matches(control))
            taken.Add(std::exchange(control, nullptr));
    }
    // Closing the gaps during a release would shift entries. With `[A, B, C]`, A's release may
    // take B. The loop then stands at index 0 of `[-, -, C]` and still reaches C at index 2; in a
    // list shortened to `[C]` it would step past it.
    if (!isBeingReleased)
        objects.RemoveAll([](const Ref<UEDlgObjectBase>& control) { return !control; });
    return taken;
}

void UEDlgIObjectContainer::ReleaseEach(List<Ref<UEDlgObjectBase>>& objects) {
    // The count is read on each pass, since a release may add controls. The entry is emptied
    // before `TryRelease`, so a nested call cannot pick the same control from the list again.
    for (int i = 0; i < objects.Count(); ++i) {
        if (const Ref<UEDlgObjectBase> control = std::exchange(objects[i], nullptr))
            control->TryRelease(false);
    }
    objects.Clear();
}

} // namespace UEDialog
