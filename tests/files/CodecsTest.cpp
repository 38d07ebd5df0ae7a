#include "files/Base32Coder.h"
#include "files/Base64.h"
#include "files/Base64Coder.h"
#include "files/UEAESUtil.h"
#include "files/UELuaEncryptUtil.h"
#include "files/UEZLib.h"
#include "host/stream/ArrayStream.h"
#include "host/stream/DiskStream.h"
#include "host/text/Encoding.h"
#include "support/Files.h"
#include "support/ScriptFixture.h"

namespace RUDavado {
namespace {

Bytes Utf8(const std::string& text) {
    return Encoding::Utf8().Encode(text);
}

TEST(SymbolCoders, MatchThePublishedVectors) {
    const Ref<Base32Coder> base32 = New<Base32Coder>();
    const Ref<Base64Coder> base64 = New<Base64Coder>();
    const std::array<std::string, 3> vectors[] = {
        {"", "", ""},
        {"f", "MY", "Zg=="},
        {"fo", "MZXQ", "Zm8="},
        {"foo", "MZXW6", "Zm9v"},
        {"foob", "MZXW6YQ", "Zm9vYg=="},
        {"foobar", "MZXW6YTBOI", "Zm9vYmFy"},
        {"\u00FF\u0080", "76AA", "/4A="},
    };
    for (const auto& [plain, in32, in64] : vectors) {
        EXPECT_EQ(base32->Encode(plain), in32);
        EXPECT_EQ(base64->Encode(plain), in64);
        EXPECT_EQ(base32->Decode(" " + in32 + "\n"), plain);
        EXPECT_EQ(base64->Decode(" " + in64 + "\n"), plain);
    }
    EXPECT_EQ(base32->Encode("f\u4E6F"), "MZXQ");
    EXPECT_THROW(base32->Decode("MZX"), Error);
    EXPECT_THROW(base32->Decode("M"), Error);
    EXPECT_THROW(base32->Decode("MZXW6Y"), Error);
    // Padding ends the text, keeping the bytes completed before it.
    EXPECT_EQ(base32->Decode("MZX="), "f");
    EXPECT_EQ(base64->Decode("Zg==Zm8="), "f");
    EXPECT_THROW(base64->Decode("Zg"), Error);
    EXPECT_THROW(base64->Decode("Z\u00E9g=="), Error);
}

TEST(SymbolCoders, AShuffledTableKeepsItsSymbolsAndStillDecodes) {
    const Ref<Base32Coder> coder = New<Base32Coder>();
    const std::string alphabet = coder->GetCodeTable();
    EXPECT_FALSE(coder->SetCodeTable(alphabet + "8") || coder->SetCodeTable(alphabet.substr(1)));
    EXPECT_EQ(coder->GetCodeTable(), alphabet);
    coder->InterweaveCodeTable();
    EXPECT_NE(coder->GetCodeTable(), alphabet);
    EXPECT_TRUE(std::ranges::is_permutation(coder->GetCodeTable(), alphabet));
    EXPECT_EQ(coder->Decode(coder->Encode("bundle")), "bundle");
}

TEST(UELuaEncryptUtil, UnwrapsAScriptThatAnotherToolWrapped) {
    const std::string wrapped = "Af+AAH9yAGUAdAB1AHIAbgAgACIAYE99WSIA\r\nIAAuAC4AIAAxACAAKwAgADEA";
    const std::string script = Encoding::Utf8().Decode(UELuaEncryptUtil::Decrypt(wrapped));
    EXPECT_EQ(Testing::ScriptFixture().Eval<std::string>(script), "你好2");

    EXPECT_EQ(UELuaEncryptUtil::Decrypt(ToBase64(UELuaEncryptUtil::Encrypt({'a', 0}))), Bytes{'a'});
    EXPECT_EQ(UELuaEncryptUtil::Decrypt("AAAAAAA="), Bytes());
    // The head is drawn anew for each file.
    EXPECT_NE(UELuaEncryptUtil::Encrypt({}), UELuaEncryptUtil::Encrypt({}));
    for (const char* bad : {"AAAAAA==", "AAAAAAA", "AA=AAAAA", "AAAA*AAA"})
        EXPECT_THROW(UELuaEncryptUtil::Decrypt(bad), Error) << bad;
}

TEST(UEZLib, InflatesOnlyWholeDataIntoABufferThatHoldsIt) {
    const Bytes plain = Utf8("abcabcabcabc hello");
    const Bytes deflated = FromBase64("eJxLTEpOhCGFjNScnHwAQF0GzQ==");
    Bytes exact(plain.size());
    EXPECT_EQ(UEZLib::zLibUnCompress(exact, deflated), UEZLibError::GZ_OK);
    EXPECT_EQ(exact, plain);

    Bytes small(plain.size() - 1);
    EXPECT_THROW(UEZLib::zLibUnCompress(small, deflated), Error);
    EXPECT_THROW(UEZLib::zLibUnCompress(exact, Bytes(deflated.begin(), deflated.end() - 1)), Error);
    EXPECT_THROW(UEZLib::zLibCompress(small, plain, UEZLibCompressionLevel::GZ_NO_COMPRESSION), Error);

    Bytes packed(64);
    Bytes roomy(plain.size() + 1, '!');
    // The level shows in the second byte of the stream's head.
    for (const auto& [level, head] : {std::pair{UEZLibCompressionLevel::GZ_NO_COMPRESSION, 0x01},
                                      {UEZLibCompressionLevel::GZ_BEST_COMPRESSION, 0xDA}}) {
        UEZLib::zLibCompress(packed, plain, level);
        EXPECT_EQ(packed[1], head) << static_cast<int>(level);
    }
    UEZLib::zLibCompress(packed, plain);
    UEZLib::zLibUnCompress(roomy, packed);
    EXPECT_EQ(roomy, Utf8("abcabcabcabc hello!"));
}

TEST(UEZLib, CopiesAStreamToItsEndAndFlushesIt) {
    const Testing::TempFolder folder;
    Bytes data(5000);
    for (int i = 0; i < data.Count(); ++i)
        data[i] = static_cast<uint8_t>(i % 251);
    const auto output = New<DiskStream>(folder.Path("copy"), FileDisposition::Replace, FileDirection::Write);
    UEZLib::CopyStream(New<ArrayStream>(data), output);
    EXPECT_EQ(std::filesystem::file_size(folder.Path("copy")), data.size());
}

TEST(UEAESUtil, NeedsItsSettingsAndAgreesWithAnotherTool) {
    EXPECT_THROW(UEAESUtil::AESEncrypt({1}), Error);
    UEAESUtil::KEY = "0123456789abcdef";
    EXPECT_THROW(UEAESUtil::AESEncrypt({1}), Error);
    UEAESUtil::IV = Bytes(8, 1);
    EXPECT_THROW(UEAESUtil::AESEncrypt({1}), Error);
    UEAESUtil::IV = Bytes(16, 1);
    const Bytes encrypted = FromBase64("uaae+c5DuHqiSKJSFLQLXw==");
    EXPECT_EQ(UEAESUtil::AESEncrypt(Utf8("hello")), encrypted);
    EXPECT_EQ(UEAESUtil::AESDecrypt(encrypted), Utf8("hello"));
    UEAESUtil::KEY = "0123456789abcdef01234567";
    EXPECT_EQ(UEAESUtil::AESEncrypt(Utf8("hello")), FromBase64("2cOdmA+Xkk6Xm/DFR6av8g=="));
    EXPECT_THROW(UEAESUtil::AESDecrypt({1, 2, 3}), Error);
    UEAESUtil::KEY.clear();
    UEAESUtil::IV.clear();
}

} // namespace
} // namespace RUDavado
