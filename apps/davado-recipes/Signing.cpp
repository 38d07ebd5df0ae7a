// The sample's releases are signed with a key pair that is made anew on each build, so that no private key is stored.

#include "Recipes.h"
#include "files/UERSA.h"

namespace Recipes {
namespace {

constexpr int kKeyBits = 2048;

} // namespace

void MakeSigningKey(const ContentFolder& output) {
    // The key tool writes into the current folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(output.PrivateFolder("Signing"));
    const bool written = New<RUDavado::UERSA>()->CreateAndSaveKeyToFile(kKeyBits);
    std::filesystem::current_path(previous);
    if (!written)
        throw Error("cannot write the signing key pair");
}

} // namespace Recipes
