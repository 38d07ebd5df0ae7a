#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

#include <map>

namespace UEDialog {

/// Remembers which component was found under which path, for as long as its object lives. Main thread only.
class DlgCache : public Behaviour {
public:
    void CacheFindCompnent(const std::string& path, const Type* type, const Handle<Component>& comp);
    /// True when there is an entry, even one that is empty or destroyed.
    bool GetFindCompnent(const std::string& path, const Type* type, Out<Handle<Component>> result) const;

private:
    std::map<std::pair<std::string, const Type*>, Handle<Component>> mFindCache;
};

} // namespace UEDialog
