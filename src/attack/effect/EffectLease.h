#pragma once

#include "core/Prelude.h"
#include "host/object/Ref.h"

namespace RUDavado {

class UEEffect;

/// One use of a pooled effect. An effect that ends by itself is handed out again under the same id; the lease of its
/// earlier user then finds nothing, and so cannot move or end it. Main thread only.
class EffectLease {
public:
    EffectLease() = default;
    /// The effect's present use. It may be null.
    explicit EffectLease(const Ref<UEEffect>& effect);

    /// Null once the use is over.
    Ref<UEEffect> Get() const;
    /// Gives the effect back to the pool, and answers whether the use was still on.
    bool Release();

private:
    Weak<UEEffect> mEffect;
    uint32_t mUse = 0;
};

} // namespace RUDavado
