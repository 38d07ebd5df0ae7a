#pragma once

#include "core/Prelude.h"

namespace HttpProc {

/// Header fields in the order added. Names ignore letter case, and the values of one name are joined with commas.
class UE_NO_HOOK HttpHeaders {
public:
    struct Field {
        std::string name;
        std::string value;
    };

    void Add(const std::string& name, const std::string& value);
    /// Replaces the value of a name that is there already.
    void Set(const std::string& name, const std::string& value);
    std::optional<std::string> Find(const std::string& name) const;
    void Clear() { mFields.Clear(); }
    const List<Field>& Fields() const { return mFields; }

private:
    int IndexOf(const std::string& name) const;

    List<Field> mFields;
};

} // namespace HttpProc
