/*
 * Verifies files signed by OpenSSL and by this code, in two layouts: a signature appended to the
 * text after a marker, and a signature in a ".sig" file beside the content that also covers a role
 * name. Fixtures ship the public key as an application resource, and checks are run both through
 * UESignature, which reads that resource, and through UERSA, which is given the key. Most cases
 * change one thing in a valid input and expect refusal, next to a valid case that shows the setup
 * works.
 */
#include "files/Base64.h"
#include "files/FilesTest.h"
#include "files/RsaProvider.h"
#include "files/Sha1Provider.h"
#include "files/UERSA.h"
#include "files/UESignature.h"
#include "host/asset/Assets.h"
#include "host/system/FileIo.h"
#include "host/text/Strings.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace RUDavado {
namespace {

namespace fs = std::filesystem;
using Testing::ReadFile;

/// The fixture was signed by `openssl dgst -sha1 -sign`, with a key that was then thrown away.
class Signature : public Testing::FilesTest {
protected:
    // The members below are initialized before this body runs, so the key text is already read
    // when it is written out.
    Signature() { folders.WriteApp("Assets/Resources/ServerList/public.txt", publicKey); }

    const std::string publicKey = ReadFile(Testing::SourcePath("tests/files/data/public.txt"));
    const std::string signedText = ReadFile(Testing::SourcePath("tests/files/data/signed-by-openssl.txt"));
    const std::string marker{UERSA::BEGIN_ELEMENT_SIGNATURE};
};

TEST_F(Signature, OnlyTheUntouchedFileVerifies) {
    const std::string content = signedText.substr(0, signedText.find(marker));
    // A leading mark and trailing white space do not spoil the signature. A changed digit, a
    // second marker, a signature that is missing, malformed or too short, and a signature without
    // content all do.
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
    // One object checks the rows in turn, so anything a refused file left behind in it would show
    // up in a later row.
    const Ref<UESignature> reusable = New<UESignature>();
    for (const auto& [text, valid] : cases) {
        const std::string path = folders.WriteData("list.txt", text);
        EXPECT_EQ(UESignature::VerifyFile(path), valid) << text;
        EXPECT_EQ(reusable->VerifyInThread(path), valid) << text;
    }
    EXPECT_FALSE(UESignature::VerifyFile(folders.DataPath("missing.txt")));
    EXPECT_FALSE(reusable->VerifyInThread(folders.DataPath("missing.txt")));
    EXPECT_EQ(log.Count("no public.txt in Resources/ServerList?"), 1);
    // After Release the object refuses even the file it accepted in the first row.
    reusable->Release();
    EXPECT_FALSE(reusable->VerifyInThread(folders.WriteData("list.txt", signedText)));
}

/// A shipped key that cannot be read refuses every file, on every path that verifies with it, even a file that the
/// whole key accepts.
TEST_F(Signature, ADamagedShippedKeyAcceptsNothing) {
    // Builds seven broken variants of a key text: empty, without the part before the key element,
    // that part alone, cut in half, without the exponent, with another element name, and without
    // the closing tag. The text must contain "<RSAKeyValue>", or substr throws.
    const auto damaged = [](const std::string& key) {
        const std::string bare = key.substr(key.find("<RSAKeyValue>"));
        const std::string prefix = key.substr(0, key.size() - bare.size());
        return std::vector<std::string>{
            "",
            bare,
            prefix,
            prefix + bare.substr(0, bare.size() / 2),
            Text::Replace(key, "<Exponent>AQAB</Exponent>", ""),
            Text::Replace(key, "RSAKeyValue", "DSAKeyValue"),
            Text::Replace(key, "</RSAKeyValue>", ""),
        };
    };
    const std::string list = folders.WriteData("list.txt", signedText);
    const std::string manifest = ReadFile(Testing::SourcePath("tests/files/data/signed-beside.txt"));
    const std::string manifestKey = ReadFile(Testing::SourcePath("tests/files/data/public-of-signed-beside.txt"));
    const std::string signature = ReadFile(Testing::SourcePath("tests/files/data/signed-beside.txt.sig"));
    const std::string manifestPath = folders.WriteData("version.txt", manifest);
    folders.WriteData("version.txt.sig", signature);
    const auto ship = [&](const std::string& key) {
        folders.WriteApp("Assets/Resources/ServerList/public.txt", key);
        Assets::UnloadUnused(); // else the key text read before stays loaded
    };
    for (const std::string& key : damaged(publicKey)) {
        ship(key);
        // Both ways of verifying are tried, as they reach the shipped key on separate paths.
        EXPECT_FALSE(UESignature::VerifyFile(list)) << key;
        EXPECT_FALSE(New<UESignature>()->VerifyInThread(list)) << key;
    }
    // Only the empty key is missing; each path that verifies with it says so once.
    EXPECT_EQ(log.Count("no public.txt in Resources/ServerList?"), 2);
    for (const std::string& key : damaged(manifestKey)) {
        ship(key);
        // The first check reads the damaged key from the resource, the second is handed the same
        // text directly.
        EXPECT_FALSE(UESignature::VerifyBeside(manifestPath, "version.txt", UESignature::ShippedKeyText())) << key;
        EXPECT_FALSE(UERSA::VerifySignatureFile("version.txt", Bytes(manifest.begin(), manifest.end()), signature, key))
            << key;
    }
    // The counterpart to the refusals above: with the whole key shipped the same files verify, so
    // it was the damage to the key that made them fail.
    ship(manifestKey);
    EXPECT_TRUE(UESignature::VerifyBeside(manifestPath, "version.txt", UESignature::ShippedKeyText()));
}

TEST_F(Signature, NewKeysSignAndEncryptAndThePrivateOneIsKeptFromOthers) {
    const std::string list = folders.WriteData("list.txt", signedText);
    // The private key file already exists, so creating the keys must replace its content and also
    // narrow the permissions of an existing file.
    const std::string privateKey = folders.WriteData("primary.txt", "an older key");
    const std::string newPublicKey = folders.DataPath("public.txt");
    const Ref<UERSA> rsa = New<UERSA>();
    const fs::path previousFolder = fs::current_path();
    // The keys are written to the working directory under fixed names. That directory belongs to
    // the whole process, so it is changed just around the call, and the check in between does not
    // stop the test on failure, which would skip the way back.
    fs::current_path(folders.DataPath(""));
    EXPECT_TRUE(rsa->CreateAndSaveKeyToFile(2048));
    fs::current_path(previousFolder);
    // Each key text starts with the size it was made with.
    EXPECT_THAT(ReadFile(newPublicKey), testing::StartsWith("<BitStrength>2048</BitStrength><RSAKeyValue>"));
    EXPECT_THAT(ReadFile(privateKey), testing::StartsWith("<BitStrength>2048</BitStrength><RSAKeyValue>"));
    EXPECT_EQ(fs::status(privateKey).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_FALSE(rsa->Verify(list, newPublicKey));
    // A public key cannot sign. The refusal must leave the file untouched, which the comparison
    // after it proves.
    EXPECT_FALSE(UERSA::Sign(list, newPublicKey));
    EXPECT_EQ(ReadFile(list), signedText);
    EXPECT_FALSE(UERSA::Sign(list, folders.DataPath("none.txt")));
    // The file already carries a signature by another key. As the signature starts at the first
    // marker and a second one is refused, the new signature has to take the place of the old one
    // for the check below to pass.
    ASSERT_TRUE(UERSA::Sign(list, privateKey));
    EXPECT_TRUE(ReadFile(list).starts_with("\xEF\xBB\xBF"));
    EXPECT_TRUE(rsa->Verify(list, newPublicKey));
    // The shipped key belongs to another pair, so it no longer accepts the file once it is signed
    // anew.
    EXPECT_FALSE(UESignature::VerifyFile(list));

    const std::string secret = rsa->Encrypt("密码", newPublicKey).value();
    // Text outside ASCII survives the round trip. Decrypting with the public half gives no value
    // and does not throw, and so does encrypting with a key file that is missing.
    EXPECT_EQ(rsa->Decrypt(secret, privateKey), "密码");
    EXPECT_EQ(rsa->Decrypt(secret, newPublicKey), std::nullopt);
    EXPECT_EQ(rsa->Encrypt("x", folders.DataPath("none.txt")), std::nullopt);
    // The size in a key text is not used, but it must be a number.
    const std::string unsized =
        Text::Replace(ReadFile(newPublicKey), "<BitStrength>2048</BitStrength>", "<BitStrength>big</BitStrength>");
    EXPECT_ANY_THROW(rsa->Encrypt("x", folders.WriteData("unsized.txt", unsized)));
}

/// Files signed here with a new key: what is signed is the text before the first marker, and only when there is some.
TEST_F(Signature, TheContentEndsAtTheFirstMarkerAndIsNeverEmpty) {
    const auto provider = New<RsaProvider>();
    provider->GenerateKey(1024);
    const std::string privateText = provider->SaveKey(true);
    const std::string publicText = "<BitStrength>1024</BitStrength>" + provider->SaveKey(false);
    // What is written and what is signed are passed separately, and the signature is genuine for
    // the second text. In the last row it covers "list", the marker and "more", but the check
    // stops at the first marker and sees "list", so the hashes differ.
    const auto signedFile = [&](const std::string& content, const std::string& signedContent) {
        const auto signature = UERSA::HashAndSignBytes(Bytes(signedContent.begin(), signedContent.end()), privateText);
        return content + marker + ToBase64(signature.value());
    };
    // Both providers are shared by the rows, so a key or hash state left from one check must not
    // affect the next.
    RsaProvider reused;
    Sha1Provider sha1;
    const std::pair<std::string, bool> cases[] = {
        {signedFile("list", "list"), true},
        {signedFile("", ""), false},
        {signedFile("list" + marker + "more", "list" + marker + "more"), false},
    };
    for (const auto& [text, valid] : cases) {
        const std::string path = folders.WriteData("list.txt", text);
        EXPECT_EQ(New<UERSA>()->VerifyByTextProvider(path, publicText, reused, sha1), valid) << text;
    }
    EXPECT_FALSE(New<UERSA>()->VerifyByText(folders.WriteData("list.txt", signedFile("list", "list")), ""));

    // A key that cannot be loaded is an error of the check, and is logged.
    const std::string noExponent = Text::Replace(provider->SaveKey(false), "<Exponent>AQAB</Exponent>", "");
    // The hash and the signature are mere fillers, as loading the key without its exponent already
    // fails.
    EXPECT_FALSE(UERSA::VerifySignedHash(Bytes{1}, Bytes{2}, noExponent));
    EXPECT_TRUE(log.Contains("The RSA key has no Exponent.")) << log.Errors();
    // On the main thread the line has its frame number.
    const std::string errors = log.Errors();
    // Searches backwards from the message for the nearest heading, so that a heading of another
    // entry is not taken. The assertion guards the subtraction below, since the two characters
    // before the heading must be the end of the frame number.
    const size_t head = errors.rfind("Default--Exception: \n", errors.find("The RSA key has no Exponent."));
    ASSERT_NE(head, std::string::npos);
    EXPECT_EQ(errors.substr(head - 2, 2), "> ") << errors;
}

/// The fixture was signed by `openssl dgst -sha256 -sign` in the role "version.txt", as docs/publishing.md shows, and
/// once more over its bytes alone, as releases were signed before; its key text was made from the PEM key as the page
/// says, before the key was thrown away.
class SignatureBeside : public Testing::FilesTest {
protected:
    SignatureBeside() { folders.WriteApp("Assets/Resources/ServerList/public.txt", publicKey); }

    static Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

    /// A new private key as `openssl genpkey` writes it.
    static std::string NewPemKey() {
        // OpenSSL hands over ownership of the key and the memory buffer, and the unique pointers
        // free them with the matching functions on return.
        const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(1024), EVP_PKEY_free);
        const std::unique_ptr<BIO, decltype(&BIO_free)> text(BIO_new(BIO_s_mem()), BIO_free);
        // No cipher and no passphrase are given, so the key is written unencrypted.
        PEM_write_bio_PrivateKey(text.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        char* data = nullptr;
        // The pointer leads into the buffer's own memory, which has no closing zero. The text is
        // therefore copied by its size, before the buffer is freed.
        const long size = BIO_get_mem_data(text.get(), &data);
        return std::string(data, static_cast<size_t>(size));
    }

    static std::string Fixture(const std::string& name) {
        return ReadFile(Testing::SourcePath("tests/files/data/" + name));
    }

    const std::string publicKey = Fixture("public-of-signed-beside.txt");
    const std::string manifest = Fixture("signed-beside.txt");
    const std::string signature = Fixture("signed-beside.txt.sig");
    const std::string bytesAlone = Fixture("signed-beside-bytes-alone.txt.sig");
};

TEST_F(SignatureBeside, OnlyTheUntouchedBytesVerifyInTheirRole) {
    // The signature file starts with the marker; the body is the Base64 text after it, which the
    // rows below recombine.
    const std::string body = signature.substr(UERSA::BEGIN_ELEMENT_SIGNATURE.size());
    const std::string marker{UERSA::BEGIN_ELEMENT_SIGNATURE};
    // Line breaks and spaces inside the signature text do not matter, but the content is compared
    // byte for byte and the role with its case. A signature over the bytes alone is refused, since
    // it does not cover the role. Replacing the first four characters of the body keeps its length
    // and changes the signature.
    const struct {
        std::string role, file, signature;
        bool valid;
    } cases[] = {
        {"version.txt", manifest, signature, true},
        {"version.txt", manifest, "\uFEFF" + marker + Text::Replace(body, "\n", " \r\n "), true},
        {"version.txt", manifest, Text::Replace(signature, "\n", "\r\n"), true},
        {"config.txt", manifest, signature, false},
        {"Version.txt", manifest, signature, false},
        {"version.txt", manifest, bytesAlone, false},
        {"version.txt", manifest.substr(3), signature, false},
        {"version.txt", Text::Replace(manifest, ":3:", ":4:"), signature, false},
        {"version.txt", manifest, body, false},
        {"version.txt", manifest, marker, false},
        {"version.txt", manifest, marker + "not Base64!", false},
        {"version.txt", manifest, marker + "AAAA" + body.substr(4), false},
        {"version.txt", manifest, "", false},
    };
    for (const auto& [role, file, signatureFile, valid] : cases) {
        SCOPED_TRACE(role + "\n" + signatureFile);
        EXPECT_EQ(UERSA::VerifySignatureFile(role, BytesOf(file), signatureFile, publicKey), valid);
        // The file on disk has a name of its own throughout, so the role must come from the
        // argument and not from the path.
        const std::string path = folders.WriteData("tmpfile", file);
        folders.WriteData("tmpfile.sig", signatureFile);
        EXPECT_EQ(UESignature::VerifyBeside(path, role, UESignature::ShippedKeyText()), valid);
    }
    // With the signature file gone, content that verified in the first row is refused.
    std::filesystem::remove(folders.DataPath("tmpfile.sig"));
    EXPECT_FALSE(UESignature::VerifyBeside(folders.WriteData("tmpfile", manifest), "version.txt", publicKey));
    EXPECT_EQ(UESignature::ShippedKeyText(), publicKey);
}

TEST_F(SignatureBeside, ASignatureOfTheBytesAloneIsToldApart) {
    const std::string path = folders.WriteData("tmpfile", manifest);
    // The same content is tried with both kinds of signature, and just the one made over the bytes
    // alone is reported. A signature that covers the role is not mistaken for it.
    for (const auto& [signatureFile, isOfBytesAlone] : {std::pair{bytesAlone, true}, std::pair{signature, false}}) {
        folders.WriteData("tmpfile.sig", signatureFile);
        EXPECT_EQ(UESignature::IsSignedWithoutRole(path, publicKey), isOfBytesAlone);
        EXPECT_FALSE(UESignature::IsSignedWithoutRole(folders.WriteData("other", manifest + " "), publicKey));
    }
}

TEST_F(SignatureBeside, AKeyTextAndAPemKeySignARoleThatIsOneName) {
    const auto provider = New<RsaProvider>();
    provider->GenerateKey(1024);
    const std::string keyText = "<BitStrength>1024</BitStrength>" + provider->SaveKey(true);
    const std::string publicText = "<BitStrength>1024</BitStrength>" + provider->SaveKey(false);
    const Bytes content = BytesOf(manifest);
    const std::string signedAsConfig = UERSA::SignatureFileOf("config.txt", content, keyText);
    // One accepted case, then two refusals that each change a single thing: first the role, then
    // the key.
    EXPECT_TRUE(UERSA::VerifySignatureFile("config.txt", content, signedAsConfig, publicText));
    EXPECT_FALSE(UERSA::VerifySignatureFile("version.txt", content, signedAsConfig, publicText));
    EXPECT_FALSE(UERSA::VerifySignatureFile("config.txt", content, signedAsConfig, publicKey));

    const std::string pem = NewPemKey();
    // Loading the PEM key replaces the generated one in the provider, so SaveKey now gives the
    // public half of the PEM key. The texts saved earlier are copies and stay as they were.
    provider->LoadPemKey(pem);
    const std::string pemPublicText = "<BitStrength>1024</BitStrength>" + provider->SaveKey(false);
    const std::string signed_ = UERSA::SignatureFileOf("version.txt", content, pem);
    EXPECT_TRUE(signed_.starts_with(UERSA::BEGIN_ELEMENT_SIGNATURE));
    EXPECT_TRUE(UERSA::VerifySignatureFile("version.txt", content, signed_, pemPublicText));

    // Signing reports an unusable key by throwing, unlike verifying, which returns false. The
    // cases are a key text without the private part, text that is no key, and a PEM key with the
    // wrong label.
    for (const std::string& unusable : {publicText, std::string("no key"), Text::Replace(pem, "PRIVATE", "PUBLIC")})
        EXPECT_THROW(UERSA::SignatureFileOf("version.txt", content, unusable), CryptoError) << unusable;
    // A role of two lines could pass for a role and the first line of other content.
    for (const std::string& role : {std::string(), std::string("version.txt\n1"), std::string("a\rb")})
        EXPECT_THROW(UERSA::SignatureFileOf(role, content, keyText), CryptoError) << role;
}

} // namespace
} // namespace RUDavado
