// Copies UE_SAVED members from originals into their twins, for one act of cloning.
#pragma once

#include "host/reflect/Type.h"

#include <unordered_map>

namespace Host {

class Cloner {
public:
    /// From now on a copied reference to `original` leads to `twin`, which must outlive the cloner.
    void AddTwin(const Object& original, Object& twin) { mTwins[&original] = &twin; }

    /// `twin` is of the same class. References to objects without a twin stay shared, except that a plain object with
    /// saved members of its own is cloned too.
    void CopySavedFields(const Object& original, Object& twin);

private:
    void CopyMembers(const Type* type, const void* from, void* to);
    void Copy(const Type* type, const void* from, void* to);
    void CopyMap(const Type* type, const void* from, void* to);
    Object* Remap(Object* original, bool isOwned);

    std::unordered_map<const Object*, Object*> mTwins;
    std::vector<Ref<Object>> mMade;
};

} // namespace Host
