/*
 * Packs script bytes behind a random head, and unpacks a wrapped text by dropping the head and
 * changing the encoding.
 */
#include "files/UELuaEncryptUtil.h"

#include "files/Base64.h"
#include "host/math/Random.h"
#include "host/text/Encoding.h"

namespace RUDavado {

Bytes UELuaEncryptUtil::Encrypt(const Bytes& plainBytes) {
    Bytes wrapped(HeadLength);
    std::ranges::generate(wrapped, [] { return static_cast<uint8_t>(Random::Next()); });
    wrapped.AddRange(plainBytes);
    return wrapped;
}

Bytes UELuaEncryptUtil::Decrypt(const std::string& cipherText) {
    const Bytes wrapped = FromBase64(cipherText);
    // Checked before subspan, which must not start past the end. Exactly five bytes give an empty
    // script.
    if (wrapped.Count() < HeadLength)
        throw Error("A wrapped script is shorter than its head.");
    return Encoding::Utf8().Encode(Encoding::Utf16().DecodeRange(std::span(wrapped).subspan(HeadLength)));
}

} // namespace RUDavado
