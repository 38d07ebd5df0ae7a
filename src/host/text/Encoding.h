#pragma once

#include "host/object/List.h"
#include "host/object/Markers.h"

#include <optional>
#include <span>
#include <string>

namespace Host {

/// A way to store text as bytes; UTF-8 by default. A value, usable on any thread. Conversions never fail: malformed
/// bytes become U+FFFD ("?" in ASCII), and a character that the encoding lacks becomes "?".
struct UE_SCRIPT Encoding {
    Encoding() = default;

    UE_PROPERTY static Encoding Utf8();
    /// Little-endian.
    UE_PROPERTY static Encoding Utf16();
    UE_PROPERTY static Encoding Ascii();
    /// ISO-8859-1.
    UE_PROPERTY static Encoding Latin1();
    /// By any name that iconv knows, in any letter case. Throws for an unknown name.
    static Encoding Named(const std::string& name);
    /// The Unicode form whose byte-order mark `bytes` start with.
    UE_HIDDEN static std::optional<Encoding> FromMark(std::span<const uint8_t> bytes);

    UE_PROPERTY std::string Name() const { return mName; }
    /// The byte-order mark; empty for all but the Unicode forms.
    UE_PROPERTY Bytes Mark() const;
    /// The bytes of one code unit.
    UE_PROPERTY int UnitSize() const;

    /// Writes no mark.
    Bytes Encode(const std::string& text) const;
    /// A mark is not removed: it decodes to U+FEFF.
    std::string Decode(const Bytes& bytes) const;
    UE_HIDDEN std::string DecodeRange(std::span<const uint8_t> bytes) const;
    /// Decodes the contents of a text file: a leading mark is skipped and overrules this encoding.
    std::string DecodeFile(const Bytes& bytes) const;
    /// Decodes a fixed-size field, less the U+0000 characters that pad it.
    UE_HIDDEN std::string DecodePadded(std::span<const uint8_t> bytes) const;

    bool operator==(const Encoding& other) const { return mName == other.mName; }

private:
    explicit Encoding(std::string name) : mName(std::move(name)) {}

    std::string mName = "UTF-8";
};

} // namespace Host
