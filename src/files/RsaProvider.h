#pragma once

#include "files/CryptoSupport.h"

struct evp_pkey_st;

namespace RUDavado {

/// Holds one RSA key, and signs and encrypts with PKCS #1 v1.5 padding. One thread at a time.
/// Keys travel as `RSAKeyValue` elements (RFC 3275). Every failure is a `CryptoError`.
class UE_NO_HOOK RsaProvider : public Object {
public:
    void GenerateKey(int bits);
    void LoadKey(const std::string& xml);
    std::string SaveKey(bool includePrivate) const;
    void Clear() { mKey.reset(); }

    Bytes SignSha1Digest(const Bytes& digest) const;
    /// A signature that does not match is no failure: the answer is false.
    bool VerifySha1Digest(const Bytes& digest, const Bytes& signature) const;
    Bytes Encrypt(const Bytes& plain) const;
    Bytes Decrypt(const Bytes& encrypted) const;

private:
    CryptoPointer<evp_pkey_st> mKey{nullptr, nullptr};
};

} // namespace RUDavado
