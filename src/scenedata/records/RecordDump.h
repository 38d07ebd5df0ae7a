#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

namespace RUDavado {

class UETextFile;

/// Writes one part of a record's text dump: a caption, and then a line "  Name:value" for each field.
class UE_NO_HOOK RecordDump {
public:
    RecordDump(UETextFile& file, const std::string& caption);

    RecordDump& operator()(const char* name, const std::string& value);
    /// Booleans too, as 0 or 1.
    RecordDump& operator()(const char* name, std::integral auto value) {
        return (*this)(name, std::to_string(static_cast<int64_t>(value)));
    }
    RecordDump& operator()(const char* name, float value);
    RecordDump& operator()(const char* name, const Vector3& value);
    template <class Enum>
        requires std::is_enum_v<Enum>
    RecordDump& operator()(const char* name, Enum value) {
        return (*this)(name, EnumeratorName(*TypeOf<Enum>(), static_cast<int64_t>(value)));
    }

private:
    static std::string EnumeratorName(const Type& type, int64_t value);

    UETextFile& mFile;
};

} // namespace RUDavado
