#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// The wrapping of script files: Base64 of five arbitrary bytes and the script in UTF-16LE. It is a format and keeps
/// nothing secret. Usable from any thread.
class UELuaEncryptUtil {
public:
    static constexpr int HeadLength = 5;

    /// Puts the head before a script in UTF-16LE. The file holds the Base64 form of the result.
    static Bytes Encrypt(const Bytes& plainBytes);
    /// The script of a wrapped file, in UTF-8. Throws when the text is not Base64 or is shorter than the head.
    static Bytes Decrypt(const std::string& cipherText);
};

} // namespace RUDavado
