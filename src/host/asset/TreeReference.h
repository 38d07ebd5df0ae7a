#pragma once

#include "host/object/Basics.h"

namespace Host {

/// A reference to an object within a tree, as content files write it: "Body/Hand", "Body/Hand:Light", ":Light:1".
struct TreeReference {
    explicit TreeReference(std::string_view text);

    /// The object that `path` leads to from `start`, or empty. "." and ".." work as in file paths, and a single name
    /// that no child has is looked for further down.
    static Handle<Transform> Follow(const Handle<Transform>& start, std::string_view path);
    /// The scene object itself when that is a `wanted` and no class is named, else one of its components. Throws when
    /// there is none.
    Ref<Object> Select(const Handle<Transform>& object, const Type* wanted) const;

    std::string path;
    /// Narrows the choice of component; may be empty.
    std::string className;
    /// Which of the matching components, from 0.
    int index = 0;
};

} // namespace Host
