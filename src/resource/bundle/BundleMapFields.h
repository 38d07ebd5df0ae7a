#pragma once

#include "resource/ResourceSupport.h"

#include "core/Prelude.h"

namespace RUDavado {

class UEBinaryFile;
class UEFile;
class UETextFile;

/// Reads or writes the fields of a bundle map in either form: little-endian binary, or text with one field on a line
/// and enumerators by name. A field that is cut short or malformed throws.
class BundleMapFields {
public:
    explicit BundleMapFields(const Ref<UEFile>& file);

    std::string ReadText();
    void WriteText(const std::string& text);

    int32_t ReadNumber();
    void WriteNumber(int32_t number);
    /// A number that cannot be negative.
    int32_t ReadCount();

    template <class Enum>
    Enum ReadEnum() {
        return static_cast<Enum>(ReadEnumerator(*TypeOf<Enum>()));
    }
    template <class Enum>
    void WriteEnum(Enum value) {
        if (mBinary)
            WriteNumber(static_cast<int32_t>(value));
        else
            WriteText(EnumName(value));
    }

private:
    int32_t ReadEnumerator(const Type& type);

    Ref<UEBinaryFile> mBinary;
    Ref<UETextFile> mText;
};

} // namespace RUDavado
