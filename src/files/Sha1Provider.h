#pragma once

#include "files/CryptoSupport.h"

struct evp_md_ctx_st;

namespace RUDavado {

/// Computes SHA-1 digests, reusing one context. One thread at a time.
class UE_NO_HOOK Sha1Provider : public Object {
public:
    Bytes Digest(const Bytes& data);
    /// Frees the context. The next digest makes a new one.
    void Clear() { mContext.reset(); }

private:
    CryptoPointer<evp_md_ctx_st> mContext{nullptr, nullptr};
};

} // namespace RUDavado
