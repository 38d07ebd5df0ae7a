// No arbitrary file may verify against a key whose private half has never signed anything.

#include "files/RUDavadoFileUtil.h"
#include "files/RsaProvider.h"
#include "files/Sha1Provider.h"
#include "files/UERSA.h"

#include <sys/mman.h>

using namespace RUDavado;

namespace {

// The key pair lives only in the local provider, so the private half is gone once the text is
// returned.
std::string NewPublicKeyText() {
    RsaProvider provider;
    provider.GenerateKey(1024);
    return "<BitStrength>1024</BitStrength>" + provider.SaveKey(false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string keyText = NewPublicKeyText();
    // An anonymous file in memory that can still be opened by path, through its descriptor. The
    // descriptor stays open, so each input rewrites the same file.
    static const std::string path = fmt::format("/proc/self/fd/{}", memfd_create("signed-file", 0));
    RUDavadoFileUtil::SaveText(std::string(data, data + size), path);

    RsaProvider provider;
    Sha1Provider sha1;
    if (New<UERSA>()->VerifyByTextProvider(path, keyText, provider, sha1))
        std::abort();
    return 0;
}
