/*
 * Keys component lookups by path and type together; a repeated store replaces the entry, and a
 * miss sets the result to null.
 */
#include "ui/dialog/setting/DlgCache.h"

namespace UEDialog {

void DlgCache::CacheFindCompnent(const std::string& path, const Type* type, const Handle<Component>& comp) {
    mFindCache[{path, type}] = comp;
}

bool DlgCache::GetFindCompnent(const std::string& path, const Type* type, Out<Handle<Component>> result) const {
    const auto entry = mFindCache.find({path, type});
    result = entry == mFindCache.end() ? nullptr : entry->second;
    return entry != mFindCache.end();
}

} // namespace UEDialog
