#pragma once

#include "host/object/Asset.h"
#include "host/render/Shader.h"

namespace Host {

/// A list of shaders with keywords, to be compiled behind a loading screen. Main thread only.
class UE_SCRIPT ShaderVariants : public Asset {
public:
    void Add(const Ref<Shader>& shader, const List<std::string>& keywords, bool skinned = false);
    UE_PROPERTY int VariantCount() const { return mVariants.Count(); }
    void WarmUp();

protected:
    void OnUnload() override { mVariants.Clear(); }

private:
    struct Variant {
        Ref<Shader> shader;
        List<std::string> keywords;
        bool skinned;
    };

    List<Variant> mVariants;
};

} // namespace Host
