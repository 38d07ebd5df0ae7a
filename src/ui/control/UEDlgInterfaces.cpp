#include "ui/control/UEDlgInterfaces.h"

#include "ui/control/UEDlgObjectBase.h"

namespace UEDialog {

void UEDlgIObjectContainer::ReleaseEach(List<Ref<UEDlgObjectBase>>& objects) {
    for (int i = 0; i < objects.Count(); ++i) {
        if (const Ref<UEDlgObjectBase> control = std::exchange(objects[i], nullptr))
            control->TryRelease(false);
    }
    objects.Clear();
}

} // namespace UEDialog
