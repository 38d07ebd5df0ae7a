#pragma once

#include "files/CryptoSupport.h"

struct evp_pkey_st;

namespace RUDavado {

/// Holds one RSA key, and signs and encrypts with PKCS #1 v1.5 padding. One thread at a time.
/// Keys travel as `RSAKeyValue` elements (RFC 3275), or in PEM. Every failure is a `CryptoError`.
class UE_NO_HOOK RsaProvider : public Object {
public:
    void GenerateKey(int bits);
    void LoadKey(const std::string& xml);
    /// A private or a public key, in either of the forms that `openssl` writes.
    void LoadPemKey(const std::string& pem);
    std::string SaveKey(bool includePrivate) const;
    void Clear() { mKey.reset(); }

    Bytes SignSha1Digest(const Bytes& digest) const;
    /// A signature that does not match is no failure: the answer is false.
    bool VerifySha1Digest(const Bytes& digest, const Bytes& signature) const;
    /// Of the SHA-256 digest of `data`, which these compute themselves.
    Bytes SignSha256(const Bytes& data) const;
    bool VerifySha256(const Bytes& data, const Bytes& signature) const;
    Bytes Encrypt(const Bytes& plain) const;
    Bytes Decrypt(const Bytes& encrypted) const;

private:
    CryptoPointer<evp_pkey_st> mKey{nullptr, nullptr};
};

} // namespace RUDavado
