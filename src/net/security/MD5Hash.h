#pragma once

#include "net/security/Security.h"

namespace VORN::Common::Security {

/// The MD5 digest of everything given to `Update` since the last `Final`.
class MD5Hash : public Security {
public:
    MD5Hash() : Security(MD5HASH) {}
    /// Empty when hashing fails.
    static Ref<Octets> Digest(const Octets& data);

    Ref<Security> Clone() override;
    Octets& Update(Octets& data) override;
    Octets& Final(Octets& digest) override;

private:
    Bytes context;
};

/// HMAC over MD5 (RFC 2104). Each digest needs its own `SetParameter`.
class HMAC_MD5Hash : public Security {
public:
    HMAC_MD5Hash() : Security(HMAC_MD5HASH) {}

    Ref<Security> Clone() override;
    void SetParameter(const Octets& key) override;
    Octets& Update(Octets& data) override;
    Octets& Final(Octets& digest) override;

private:
    Bytes k_opad;
    MD5Hash md5hash;
};

} // namespace VORN::Common::Security
