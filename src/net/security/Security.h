#pragma once

#include "net/common/Octets.h"

namespace VORN::Common::Security {

/// A transformation of a byte stream, or a digest. One with state serves one direction of one session.
class Security : public Object {
public:
    enum Kind : int32_t {
        RANDOM,
        NULLSECURITY,
        ARCFOURSECURITY,
        MD5HASH,
        HMAC_MD5HASH,
        COMPRESSARCFOURSECURITY,
        DECOMPRESSARCFOURSECURITY,
    };

    /// By a kind's name in any letter case, or its number as text. Anything else gives the pass-through kind.
    static Ref<Security> Create(const std::string& name);
    static Ref<Security> Create(int number);

    const Kind type;

    virtual Ref<Security> Clone() = 0;
    /// Gives the object its key.
    virtual void SetParameter(const Octets&) {}
    virtual void GetParameter(Octets&) {}
    /// Transforms `data` in place, or adds it to a digest.
    virtual Octets& Update(Octets& data) { return data; }
    /// Ends a digest, which replaces the contents of `digest`.
    virtual Octets& Final(Octets& digest) { return digest; }
    /// True once the input has turned out to be undecodable. Nothing more comes out.
    virtual bool IsCorrupt() const { return false; }

protected:
    explicit Security(Kind kind) : type(kind) {}
};

/// Passes data through.
class NullSecurity : public Security {
public:
    NullSecurity() : Security(NULLSECURITY) {}
    Ref<Security> Clone() override { return this; }
};

/// Fills the whole storage of the octets, not only the bytes in use, with unpredictable bytes.
class Random : public Security {
public:
    Random() : Security(RANDOM) {}
    Ref<Security> Clone() override { return this; }
    Octets& Update(Octets& data) override;
};

} // namespace VORN::Common::Security
