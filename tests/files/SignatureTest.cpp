#include "files/FilesTest.h"
#include "files/UERSA.h"
#include "files/UESignature.h"
#include "host/text/Strings.h"

namespace RUDavado {
namespace {

namespace fs = std::filesystem;
using Testing::ReadFile;

/// The fixture was signed by `openssl dgst -sha1 -sign`, with a key that was then thrown away.
class Signature : public Testing::FilesTest {
protected:
    Signature() { folders.WriteApp("Assets/Resources/ServerList/public.txt", publicKey); }

    const std::string publicKey = ReadFile(Testing::SourcePath("tests/files/data/public.txt"));
    const std::string signedText = ReadFile(Testing::SourcePath("tests/files/data/signed-by-openssl.txt"));
    const std::string marker{UERSA::BEGIN_ELEMENT_SIGNATURE};
};

TEST_F(Signature, OnlyTheUntouchedFileVerifies) {
    const std::string content = signedText.substr(0, signedText.find(marker));
    const std::pair<std::string, bool> cases[] = {
        {signedText, true},
        {"\uFEFF" + signedText + " \r\n", true},
        {Text::Replace(signedText, "10.0.0.2", "10.0.0.3"), false},
        {signedText + marker + "AAAA", false},
        {content + marker + "not Base64!", false},
        {content + marker + "AAAA", false},
        {content + marker, false},
        {content, false},
        {signedText.substr(content.size()), false},
    };
    const Ref<UESignature> reusable = New<UESignature>();
    for (const auto& [text, valid] : cases) {
        const std::string path = folders.WriteData("list.txt", text);
        EXPECT_EQ(UESignature::VerifyFile(path), valid) << text;
        EXPECT_EQ(reusable->VerifyInThread(path), valid) << text;
    }
    EXPECT_FALSE(UESignature::VerifyFile(folders.DataPath("missing.txt")));
    reusable->Release();
    EXPECT_FALSE(reusable->VerifyInThread(folders.WriteData("list.txt", signedText)));
}

TEST_F(Signature, NewKeysSignAndEncryptAndThePrivateOneIsKeptFromOthers) {
    const std::string list = folders.WriteData("list.txt", signedText);
    const std::string privateKey = folders.WriteData("primary.txt", "an older key");
    const std::string newPublicKey = folders.DataPath("public.txt");
    const Ref<UERSA> rsa = New<UERSA>();
    const fs::path previousFolder = fs::current_path();
    fs::current_path(folders.DataPath(""));
    EXPECT_TRUE(rsa->CreateAndSaveKeyToFile(1024));
    fs::current_path(previousFolder);
    EXPECT_EQ(fs::status(privateKey).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_FALSE(rsa->Verify(list, newPublicKey));
    EXPECT_FALSE(UERSA::Sign(list, newPublicKey));
    EXPECT_EQ(ReadFile(list), signedText);
    ASSERT_TRUE(UERSA::Sign(list, privateKey));
    EXPECT_TRUE(rsa->Verify(list, newPublicKey));
    EXPECT_FALSE(UESignature::VerifyFile(list));

    const std::string secret = rsa->Encrypt("密码", newPublicKey).value();
    EXPECT_EQ(rsa->Decrypt(secret, privateKey), "密码");
    EXPECT_EQ(rsa->Decrypt(secret, newPublicKey), std::nullopt);
}

} // namespace
} // namespace RUDavado
