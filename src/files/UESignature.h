#pragma once

#include "core/Prelude.h"

namespace RUDavado {

class RsaProvider;
class Sha1Provider;
class UERSA;

/// Checks downloaded files against the public key that ships with the game, the built-in text asset
/// "ServerList/public". Made on the main thread; an object may then be used by one other thread.
class UESignature : public Object {
public:
    UESignature();

    /// Never throws: a file that cannot be read or is malformed is logged and fails. Main thread only.
    static bool VerifyFile(const std::string& filepath);
    bool VerifyInThread(const std::string& filepath);
    /// The public key text that the game ships, or nothing. Main thread only.
    static std::string ShippedKeyText();
    /// Whether the signature file beside `filepath` (its path and `UERSA::SIGNATURE_EXTENSION`) signs it, in the role
    /// of the name under which it is published, under the key text. A missing file or key fails. Any thread.
    static bool VerifyBeside(const std::string& filepath, const std::string& role, const std::string& keytext);
    /// Whether that signature file is of the older form, which signs the file's bytes but names no role. Any thread.
    static bool IsSignedWithoutRole(const std::string& filepath, const std::string& keytext);
    /// No file verifies afterwards.
    void Release();

private:
    Ref<RsaProvider> mProvider;
    Ref<Sha1Provider> mSHA1;
    Ref<UERSA> mRSA;
    std::string mKeyText;
};

} // namespace RUDavado
