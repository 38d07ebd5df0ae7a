#pragma once

#include "collision/geometry/AABB.h"
#include "host/math/Color.h"
#include "host/math/Quaternion.h"

namespace RUDavado {

class UEBinaryFile;

/// Reads or writes the fields of one record, so that a layout and its version gates are stated once for both:
///
///     io(ID, Name, Position);
///     if (io.Since(10))
///         io(ShowRadius);
///
/// The forms are those of `EditSLBinary`. A writer always writes the newest layout. Reading past the end throws.
class UE_NO_HOOK FieldTransfer {
public:
    static FieldTransfer Reading(const Ref<UEBinaryFile>& file, uint32_t version);
    static FieldTransfer Writing(const Ref<UEBinaryFile>& file);

    /// False when the file is missing, or is not open in this direction.
    explicit operator bool() const;
    const Ref<UEBinaryFile>& File() const { return mFile; }
    bool IsReading() const { return mVersion.has_value(); }
    /// Whether the record has what `version` added.
    bool Since(uint32_t version) const { return !mVersion || *mVersion >= version; }
    /// Whether the file is newer than `version`.
    bool ReadsAbove(uint32_t version) const { return mVersion && *mVersion > version; }

    template <class... Fields>
    void operator()(Fields&... fields) {
        (Field(fields), ...);
    }
    /// One byte instead of four.
    void ByteBool(bool& value);
    /// With its byte count in groups of 7 bits.
    void PackedString(std::string& text);
    void PackedString(std::optional<std::string>& text);

    /// A count, and then `transferItem` for each item. A reader empties the list first, and allocates only for the
    /// items that the file really holds.
    template <class T, class TransferItem>
    void Items(List<T>& items, TransferItem transferItem) {
        int32_t count = items.Count();
        Field(count);
        if (IsReading())
            items.Clear();
        for (int i = 0; i < count; ++i) {
            T item = IsReading() ? T() : items[i];
            transferItem(item);
            if (IsReading())
                items.Add(std::move(item));
        }
    }

private:
    FieldTransfer(const Ref<UEBinaryFile>& file, std::optional<uint32_t> version) : mFile(file), mVersion(version) {}

    void Field(int32_t& value);
    void Field(uint32_t& value);
    void Field(float& value);
    void Field(bool& value);
    void Field(std::string& text);
    /// An absent text is written as the empty one.
    void Field(std::optional<std::string>& text);
    void Field(Vector2& value);
    void Field(Vector3& value);
    void Field(Vector4& value);
    void Field(Quaternion& value);
    void Field(Color& value);
    void Field(AABB& box);

    /// Four bytes. A value that no enumerator has is kept.
    template <class Enum>
        requires std::is_enum_v<Enum>
    void Field(Enum& value) {
        auto number = static_cast<int32_t>(value);
        Field(number);
        value = static_cast<Enum>(number);
    }
    template <class T>
    void Field(List<T>& items) {
        Items(items, [this](T& item) { Field(item); });
    }

    Ref<UEBinaryFile> mFile;
    /// Absent while writing.
    std::optional<uint32_t> mVersion;
};

} // namespace RUDavado
