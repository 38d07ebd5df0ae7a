#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace RUDavado {

/// A marker that content may carry. It does nothing unless a script overrides its notifications.
class Collision2D : public Behaviour {
protected:
    void Start() override;
    void Update() override;
};

} // namespace RUDavado
