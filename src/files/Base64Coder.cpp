/*
 * Adds "=" padding and a length check to the shared bit coding, here with 6-bit symbols.
 */
#include "files/Base64Coder.h"

#include "host/text/Encoding.h"

namespace RUDavado {
namespace {

constexpr int kGroupSymbols = 4;

} // namespace

Base64Coder::Base64Coder() : SymbolCoder(6, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/") {}

Ref<Base64Coder> Base64Coder::Get() {
    static const Ref<Base64Coder> shared = New<Base64Coder>();
    return shared;
}

std::string Base64Coder::Encode(const std::string& source) const {
    Bytes symbols = EncodeBits(source);
    // One byte gives two symbols and two "=", two bytes give three symbols and one "=".
    while (symbols.Count() % kGroupSymbols != 0)
        symbols.Add(EQUAL_SIGN);
    return Encoding::Utf8().Decode(symbols);
}

std::string Base64Coder::Decode(const std::string& coded) const {
    const Decoded decoded = DecodeBits(coded);
    // Four symbols carry three bytes, so unpadded text has to fill its last group.
    if (!decoded.padded && decoded.symbolCount % kGroupSymbols != 0)
        throw Error("A Base64 text ends inside a group.");
    return decoded.text;
}

} // namespace RUDavado
