#pragma once

#include "files/UEBinaryFile.h"

#include <functional>

namespace Testing {

/// Lays the bytes of a data file by hand, without the engine's writers:
///
///     LaidBytes().I32(7).Text(u"name").F32(1.5f, 2).Byte(1).Open()
class LaidBytes {
public:
    template <class... Values>
    LaidBytes& I32(Values... values) {
        return (Raw(static_cast<int32_t>(values)), ...);
    }
    template <class... Values>
    LaidBytes& F32(Values... values) {
        return (Raw(static_cast<float>(values)), ...);
    }
    template <class... Values>
    LaidBytes& Byte(Values... values) {
        return (Raw(static_cast<uint8_t>(values)), ...);
    }
    LaidBytes& I16(int value) { return Raw(static_cast<int16_t>(value)); }
    LaidBytes& Zeros(size_t count);
    /// UTF-16 after a 32-bit byte count.
    LaidBytes& Text(std::u16string_view text);
    /// UTF-16 after a one-byte count; at most 63 characters.
    LaidBytes& ShortText(std::u16string_view text);
    LaidBytes& Append(const LaidBytes& other);

    const Host::Bytes& Contents() const { return mBytes; }
    /// A UTF-16 file that reads them.
    Host::Ref<RUDavado::UEBinaryFile> Open() const;
    /// What `write` puts into a UTF-16 file.
    static LaidBytes WrittenBy(const std::function<void(const Host::Ref<RUDavado::UEBinaryFile>&)>& write);
    static int64_t BytesLeft(const Host::Ref<RUDavado::UEBinaryFile>& file);

private:
    template <class T>
    LaidBytes& Raw(T value) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        mBytes.insert(mBytes.end(), bytes, bytes + sizeof value);
        return *this;
    }

    Host::Bytes mBytes;
};

} // namespace Testing
