/*
 * Converts between bytes and Base64 through OpenSSL's block functions, which work on whole groups.
 * Decoding therefore strips white space and checks the text before the call, and cuts the padding
 * bytes off after it.
 */
#include "files/Base64.h"

#include <openssl/evp.h>

namespace RUDavado {
namespace {

constexpr size_t kGroupSymbols = 4;
constexpr size_t kGroupBytes = 3;

bool IsSymbol(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

std::string ToBase64(std::span<const uint8_t> bytes) {
    // Rounds up to whole groups, so 4 bytes give 8 symbols. The zero that EVP_EncodeBlock writes
    // after them falls on the string's own terminator.
    std::string text((bytes.size() + kGroupBytes - 1) / kGroupBytes * kGroupSymbols, '\0');
    EVP_EncodeBlock(reinterpret_cast<uint8_t*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    return text;
}

Bytes FromBase64(std::string_view text) {
    std::string symbols(text);
    std::erase_if(symbols, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

    // The library takes "=" anywhere and decodes it as zero bits, so the padding is checked and removed here.
    const size_t padding = symbols.ends_with("==") ? 2 : symbols.ends_with('=');
    if (symbols.size() % kGroupSymbols != 0 || !std::all_of(symbols.begin(), symbols.end() - padding, IsSymbol))
        throw Error("The text is not valid Base64.");

    Bytes bytes(symbols.size() / kGroupSymbols * kGroupBytes);
    EVP_DecodeBlock(bytes.data(), reinterpret_cast<const uint8_t*>(symbols.data()), static_cast<int>(symbols.size()));
    // "TQ==" decodes to 3 bytes, of which 1 is kept.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

} // namespace RUDavado
