/*
 * Sets the table and 5-bit symbols for the shared bit coding, and checks the length of decoded
 * texts.
 */
#include "files/Base32Coder.h"

#include "host/text/Encoding.h"

namespace RUDavado {

Base32Coder::Base32Coder() : SymbolCoder(5, "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567") {}

Ref<Base32Coder> Base32Coder::Get() {
    static const Ref<Base32Coder> shared = New<Base32Coder>();
    return shared;
}

std::string Base32Coder::Encode(const std::string& source) const {
    return Encoding::Utf8().Decode(EncodeBits(source));
}

std::string Base32Coder::Decode(const std::string& coded) const {
    constexpr int kGroupSymbols = 8;
    const Decoded decoded = DecodeBits(coded);
    const int lastGroup = decoded.symbolCount % kGroupSymbols;
    // Eight symbols carry five bytes. A rest of 1, 3 or 6 symbols holds 5, 15 or 30 bits, leaving
    // at least one whole symbol unused.
    if (!decoded.padded && (lastGroup == 1 || lastGroup == 3 || lastGroup == 6))
        throw Error("A Base32 text ends inside a byte.");
    return decoded.text;
}

} // namespace RUDavado
