#pragma once

#include "files/FieldTransfer.h"

namespace RUDavado {

class UEEditTextFile;

/// A `FieldTransfer` for records that also have a text twin, so that one layout serves all four of reading and writing
/// either form. Each field gives the key of its line:
///
///     io("NodeName", NodeName);
///     if (io.Since(21))
///         io.ByteBool("OverrideBounds", overrides);
///
/// A missing line reads as zero, and the lines after it are still read. Reading past the end of binary data throws.
class UE_NO_HOOK KeyedTransfer {
public:
    static KeyedTransfer Reading(const Ref<UEBinaryFile>& file, uint32_t version);
    static KeyedTransfer Reading(const Ref<UEEditTextFile>& file, uint32_t version);
    static KeyedTransfer Writing(const Ref<UEBinaryFile>& file);
    static KeyedTransfer Writing(const Ref<UEEditTextFile>& file);
    /// The same file, once its version has been read. A writer stays as it is.
    KeyedTransfer AtVersion(uint32_t version) const { return {mBinary, mText, mVersion ? version : mVersion}; }

    /// False when the file is missing, or is not open in this direction.
    explicit operator bool() const;
    bool IsReading() const { return mVersion.has_value(); }
    bool IsText() const { return static_cast<bool>(mText); }
    /// Whether the record has what `version` added. A writer always writes the newest layout.
    bool Since(uint32_t version) const { return !mVersion || *mVersion >= version; }
    // One of the two is null.
    const Ref<UEBinaryFile>& BinaryFile() const { return mBinary; }
    const Ref<UEEditTextFile>& TextFile() const { return mText; }

    void operator()(const std::string& key, int32_t& value);
    void operator()(const std::string& key, uint32_t& value);
    void operator()(const std::string& key, float& value);
    /// Four bytes.
    void operator()(const std::string& key, bool& value);
    void operator()(const std::string& key, std::string& text);
    void operator()(const std::string& key, Vector3& value);
    void operator()(const std::string& key, Quaternion& value);
    void operator()(const std::string& key, Color& value);
    /// By its number. A value that no enumerator has is kept.
    template <class Enum>
        requires std::is_enum_v<Enum>
    void operator()(const std::string& key, Enum& value) {
        auto number = static_cast<int32_t>(value);
        (*this)(key, number);
        value = static_cast<Enum>(number);
    }
    /// One byte instead of four.
    void ByteBool(const std::string& key, bool& value);

    /// Writes `count`, or reads one, and answers it. Throws `EndOfData` when the rest of the file cannot hold that many
    /// records, of a line or a byte each.
    int Count(const std::string& key, int count);

private:
    KeyedTransfer(const Ref<UEBinaryFile>& binary, const Ref<UEEditTextFile>& text, std::optional<uint32_t> version)
        : mBinary(binary), mText(text), mVersion(version) {}

    FieldTransfer Binary() const;
    template <class T>
    void PlainValue(const std::string& key, T& value);

    Ref<UEBinaryFile> mBinary;
    Ref<UEEditTextFile> mText;
    /// Absent while writing.
    std::optional<uint32_t> mVersion;
};

} // namespace RUDavado
