#pragma once

#include "core/Prelude.h"

namespace Host {
class Atlas;
class Template;
} // namespace Host

namespace UEDialog {

/// Keeps the main atlas, from which sprites are set by name. There is one, made when first asked for.
/// Main thread only.
class UE_SCRIPT UIAtlasMan : public Object {
public:
    /// Both places take the atlas's name.
    static constexpr char ALTAS_PATH[] = "Assets&Resources&Interface&Atlas&Atlas_{0}&Atlas_{0}.template";

    UE_PROPERTY static Ref<UIAtlasMan> Instance();
    /// Null when it cannot be loaded; the next call tries again.
    Handle<Atlas> GetMainAltas();
    void ClearCache();

private:
    static inline Ref<UIAtlasMan> msInstance;

    Handle<Atlas> mMainAtlases;
    /// The atlas lives on it, and the resource manager keeps no hold on it for us.
    Ref<Template> mMainTemplate;
};

} // namespace UEDialog
