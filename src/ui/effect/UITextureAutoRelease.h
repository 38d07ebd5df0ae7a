#pragma once

#include "core/Prelude.h"
#include "host/object/Component.h"

namespace UEDialog {

class UEDlgTexture;

/// Gives back the texture that a control has loaded when the control's object is destroyed. Main thread only.
class UITextureAutoRelease : public Component {
public:
    void Init(const Ref<UEDlgTexture>& dlgTexture) { mDlgTexture = dlgTexture; }

protected:
    void OnDestroy() override;

private:
    Ref<UEDlgTexture> mDlgTexture;
};

} // namespace UEDialog
