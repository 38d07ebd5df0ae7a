#pragma once

#include "ui/control/UEToolkitObject.h"

namespace Host {
class Panel;
}

namespace UEDialog {

/// The control over a panel of the toolkit.
class UE_SCRIPT UEToolkitPanel : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    UE_PROPERTY int depth() const;
    UE_PROPERTY void depth(int value);

protected:
    Handle<Panel> mUIPanel() const;
};

} // namespace UEDialog
