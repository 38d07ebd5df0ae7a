#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// AES in CBC mode with PKCS #7 padding. No key is built in: the game sets both settings before the first call, and
/// until then both operations throw. Once they are set, any thread may call.
class UEAESUtil {
public:
    /// 16, 24 or 32 bytes of UTF-8.
    static inline std::string KEY;
    /// 16 bytes.
    static inline Bytes IV;

    static Bytes AESEncrypt(const Bytes& plainBytes);
    static Bytes AESDecrypt(const Bytes& cipherText);
};

} // namespace RUDavado
