#include "files/EditSLBinary.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UETextFile.h"
#include "support/Files.h"
#include "support/HostTest.h"

namespace RUDavado {
namespace {

using Testing::ReadFile;

class FileClasses : public Testing::HostTest {
protected:
    Testing::TempFolder folder;
    const Ref<UEBinaryFile> binary = New<UEBinaryFile>(Encoding::Utf16());
    const Ref<UETextFile> text = New<UETextFile>();
};

// clang-format off
const Bytes kRecord = {
    8, 0, 0, 0, 0x41, 0, 0x2D, 0x4E, 0x3D, 0xD8, 0x00, 0xDE,                   // "A", U+4E2D, U+1F600
    0, 0, 0, 0,                                                                // empty text
    1, 0, 0, 0,                                                                // codec boolean
    0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40,                         // (1, 2, 3)
    0, 0, 0, 0, 0, 0, 0x80, 0xBF, 0, 0, 0, 0, 0, 0, 0, 0x3F,                   // (0, -1, 0, 0.5)
    0, 0, 0x80, 0x3E, 0, 0, 0, 0x3F, 0, 0, 0x40, 0x3F, 0, 0, 0x80, 0x3F,       // (0.25, 0.5, 0.75, 1)
    0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F,                      // centre (1, 1, 1)
    0, 0, 0, 0x40, 0, 0, 0x40, 0x40, 0, 0, 0x80, 0x40,                         // half sizes (2, 3, 4)
    0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F,                      // the same as bounds
    0, 0, 0, 0x40, 0, 0, 0x40, 0x40, 0, 0, 0x80, 0x40,
    1, 0xFE, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE,                                     // true, -2, 0xDEADBEEF
    2, 0x42, 0,                                                                // length-prefixed "B"
};
// clang-format on

void CopyRecord(const Ref<UEBinaryFile>& from, const Ref<UEBinaryFile>& to) {
    EditSLBinary::SaveString(to, from->ReadString());
    EditSLBinary::SaveString(to, from->ReadString());
    EditSLBinary::SaveBool(to, from->ReadBool());
    EditSLBinary::SaveVector3(to, from->ReadVector3());
    EditSLBinary::SaveQuaternion(to, from->ReadQuaternion());
    EditSLBinary::SaveColor(to, from->ReadColor());
    EditSLBinary::SaveAABB(to, EditSLBinary::LoadAABB(from));
    EditSLBinary::SaveBounds(to, EditSLBinary::LoadBounds(from));
    to->Writer->WriteBoolean(from->Reader->ReadBoolean());
    to->Writer->WriteInt16(from->Reader->ReadInt16());
    to->Writer->WriteUInt32(from->ReadUInt32());
    to->Writer->WriteString(from->Reader->ReadString());
}

TEST_F(FileClasses, LoadsEveryFieldOfAHandLaidRecord) {
    ASSERT_TRUE(binary->OpenRead(folder.Write("record", std::string(kRecord.begin(), kRecord.end()))));
    EXPECT_EQ(binary->FileName(), "record");
    EXPECT_EQ(binary->ReadString(), "A中😀");
    EXPECT_EQ(binary->ReadString(), "");
    EXPECT_TRUE(binary->ReadBool());
    EXPECT_EQ(binary->ReadVector3(), Vector3(1, 2, 3));
    EXPECT_TRUE(binary->ReadQuaternion().Equals({0, -1, 0, 0.5f}));
    EXPECT_EQ(binary->ReadColor(), Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(EditSLBinary::LoadAABB(binary).Maxs(), Vector3(3, 4, 5));
    EXPECT_EQ(EditSLBinary::LoadBounds(binary).Min(), Vector3(-1, -2, -3));
    EXPECT_TRUE(binary->Reader->ReadBoolean());
    EXPECT_EQ(binary->Reader->ReadInt16(), -2);
    EXPECT_EQ(binary->ReadUInt32(), 0xDEADBEEF);
    EXPECT_NE(binary->Reader->PeekChar(), -1);
    EXPECT_EQ(binary->Reader->ReadString(), "B");
    EXPECT_EQ(binary->Reader->PeekChar(), -1);
}

TEST_F(FileClasses, SavesTheRecordByteForByteAndRaisesWhereverItIsCut) {
    const Ref<SharedBytes> copy = New<SharedBytes>(kRecord.Count());
    const Ref<UEBinaryFile> output = New<UEBinaryFile>(Encoding::Utf16());
    binary->OpenRead(kRecord);
    output->OpenWriter(copy);
    CopyRecord(binary, output);
    EXPECT_EQ(copy->bytes, kRecord);
    EXPECT_EQ(output->FilePath(), std::nullopt);
    EXPECT_THROW(output->Writer->WriteByte(0), Error);
    output->Close();
    EXPECT_FALSE(output->Writer);

    for (int length = 0; length < kRecord.Count(); ++length) {
        binary->OpenRead(Bytes(kRecord.begin(), kRecord.begin() + length));
        output->OpenWriter(copy);
        EXPECT_THROW(CopyRecord(binary, output), EndOfData) << length;
    }
}

TEST_F(FileClasses, StoredTextCountsAreNotTrusted) {
    const std::pair<Bytes, std::string> cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0}, ""},
        {{0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0, 0x42, 0}, "AB"},
        {{3, 0, 0, 0, 0x41, 0, 0x42}, "A\uFFFD"},
        {{4, 0, 0, 0, 0x3D, 0xD8, 0x41, 0}, "\uFFFDA"},
    };
    for (const auto& [bytes, expected] : cases) {
        binary->OpenRead(bytes);
        EXPECT_EQ(binary->ReadString(), expected);
    }

    const Ref<SharedBytes> array = New<SharedBytes>(202);
    binary->OpenWriter(array);
    binary->Writer->WriteString(std::string(100, 'x'));
    EXPECT_EQ(Bytes(array->bytes.begin(), array->bytes.begin() + 3), (Bytes{0xC8, 0x01, 'x'}));

    // The reader decodes in the file's own encoding.
    const Ref<UEBinaryFile> utf8 = New<UEBinaryFile>(Encoding::Utf8());
    utf8->OpenRead(Bytes{3, 'a', 0xC3, 0xA9});
    EXPECT_EQ(utf8->Reader->ReadString(), "aé");
}

TEST_F(FileClasses, FalseAndAOneByteTextKeepTheirFields) {
    const Ref<SharedBytes> array = New<SharedBytes>(4);
    binary->OpenWriter(array);
    EditSLBinary::SaveBool(binary, false);
    EXPECT_EQ(array->bytes, (Bytes{0, 0, 0, 0}));

    const Ref<UEBinaryFile> utf8 = New<UEBinaryFile>(Encoding::Utf8());
    utf8->OpenRead(Bytes{1, 0, 0, 0, 'a', 2, 0, 0, 0, 'b', 'c'});
    EXPECT_EQ(utf8->ReadString() + utf8->ReadString(), "abc");
}

TEST_F(FileClasses, AStoredBooleanIsTrueForAnyNumberButNought) {
    for (const Bytes& stored : {Bytes{2, 0, 0, 0}, Bytes{0, 1, 0, 0}, Bytes{0xFF, 0xFF, 0xFF, 0xFF}}) {
        binary->OpenRead(stored);
        EXPECT_TRUE(binary->ReadBool()) << int(stored[0]) << " " << int(stored[1]);
    }
    // The helper looks at the first byte alone.
    EXPECT_TRUE(RUDavadoFileUtil::ConvertBytesToBool({2, 0, 0, 0}));
    EXPECT_FALSE(RUDavadoFileUtil::ConvertBytesToBool({0, 1, 0, 0}));
    EXPECT_EQ(RUDavadoFileUtil::ConvertBoolToBytes(true), (Bytes{1, 0, 0, 0}));
    // A text's count is of its encoded bytes, not of its characters.
    EXPECT_EQ(RUDavadoFileUtil::ConvertStringToBytes("\u4E2Da", Encoding::Utf8()),
              (Bytes{4, 0, 0, 0, 0xE4, 0xB8, 0xAD, 0x61}));
    EXPECT_EQ(RUDavadoFileUtil::ConvertStringToBytes("ab", Encoding::Utf16()), (Bytes{4, 0, 0, 0, 0x61, 0, 0x62, 0}));
    EXPECT_EQ(RUDavadoFileUtil::ConvertStringToBytes("", Encoding::Utf16()), (Bytes{0, 0, 0, 0}));
}

TEST_F(FileClasses, LoadsWithoutAReaderGiveDefaultsAndAKeptReaderThrows) {
    EXPECT_EQ(binary->ReadColor(), Color::Black());
    EXPECT_EQ(EditSLBinary::LoadColor(nullptr), Color::White());
    EXPECT_TRUE(binary->ReadQuaternion().Equals(Quaternion::Identity()));
    const AABB empty = EditSLBinary::LoadAABB(binary);
    EXPECT_EQ(std::pair(empty.Mins(), empty.Maxs()),
              std::pair(Vector3(999999, 999999, 999999), Vector3(-999999, -999999, -999999)));
    EditSLBinary::SaveString(binary, "goes nowhere");

    binary->OpenRead(kRecord);
    // Saves into a file that only reads do nothing.
    EditSLBinary::SaveVector3(binary, Vector3(1, 2, 3));
    EditSLBinary::SaveColor(nullptr, Color::White());
    EXPECT_EQ(binary->ReadString(), "A\u4E2D\U0001F600");
    const Ref<ByteReader> reader = binary->Reader;
    EXPECT_FALSE(binary->OpenRead(folder.Path("missing")));
    EXPECT_FALSE(binary->Reader);
    EXPECT_THROW(reader->ReadInt32(), Error);
    binary->Close();
    EXPECT_FALSE(binary->OpenRead(Ref<SharedBytes>()));

    // A file opened over memory for reading writes nothing into the caller's array, also through its stream.
    const Ref<SharedBytes> array = New<SharedBytes>(Bytes{1, 2});
    ASSERT_TRUE(binary->OpenMem(array, OPEN_MODE::OPEN_READ));
    const uint8_t over[] = {7, 7};
    EXPECT_THROW(binary->Reader->Stream()->Write(over), Error);
    EXPECT_EQ(array->Get(0), 1);
    binary->Close();
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(FileClasses, EachWriteModeTreatsAnExistingReadOnlyFileItsOwnWay) {
    const std::pair<OPEN_MODE, std::string> cases[] = {
        {OPEN_MODE::OPEN_WRITE, "\uFEFFab\n6789"},
        {OPEN_MODE::OPEN_WRITE_CREATE, "\uFEFFab\n"},
        {OPEN_MODE::OPEN_APPEND, "0123456789ab\n"},
    };
    for (const auto& [mode, expected] : cases) {
        const std::string path = folder.Write("file.txt", "0123456789");
        RUDavadoFileUtil::SetFileReadOnly(path, true);
        ASSERT_TRUE(text->OpenWrite(path, mode));
        text->WriteLine("ab");
        text->Close();
        EXPECT_FALSE(text->Writer);
        EXPECT_EQ(ReadFile(path), expected);
        EXPECT_FALSE(RUDavadoFileUtil::IsFileReadOnly(path));
    }
    // A name ends at the last "&" as at the last "/".
    ASSERT_TRUE(text->OpenRead(folder.Write("Assets&Data&list.txt", "")));
    EXPECT_EQ(text->FileName(), "list.txt");
    text->Close();
    EXPECT_FALSE(text->OpenWrite(folder.Path("no/folder.txt"), OPEN_MODE::OPEN_WRITE));
    EXPECT_TRUE(log.Contains("folder.txt"));
    // The failure is logged as from any thread: without a frame number.
    EXPECT_TRUE(log.Contains("] Default--Exception: \n")) << log.Errors();
}

TEST_F(FileClasses, AMarkOverrulesTheEncodingAndEveryLineEndCounts) {
    for (const char* name : {"utf-8", "utf-16", "UTF-16BE", "UTF-32", "UTF-32BE"}) {
        text->OpenRead(Encoding::Named(name).Encode("\uFEFFa\tb\t\r\n中\r\rend"));
        EXPECT_EQ(text->ReadLine("\t"), "ab") << name;
        EXPECT_EQ(text->ReadLine(), "中");
        EXPECT_EQ(text->ReadLine(), "");
        EXPECT_EQ(text->ReadLine(), "end");
        EXPECT_EQ(text->ReadLine(), std::nullopt);
    }
    text->Close();
    EXPECT_EQ(text->ReadLine(), "");
    EXPECT_THAT(log.Errors(), testing::HasSubstr("> Default--Exception: \n")) << "logged with its frame number";
}

TEST_F(FileClasses, ColoursReadBackWithSignsAndExponents) {
    const std::string path = folder.Path("colours.txt");
    const Color color(-0.5f, 0.00001f, -2, 1);
    text->OpenWrite(path, OPEN_MODE::OPEN_WRITE_CREATE);
    text->SaveColor(color);
    for (const char* line : {"0.1-0.2-0.3-0.4-9", "0.5-0.25", "0.5-0.25-1", "a-b-c-d"})
        text->WriteLine(line);
    EXPECT_EQ(text->ReadColor(), Color::Black());

    text->OpenRead(path);
    EXPECT_THAT(ReadFile(path), testing::StartsWith("\uFEFF-0.5-1E-05--2-1\n"));
    EXPECT_EQ(text->ReadColor(), color);
    EXPECT_EQ(text->ReadColor(), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(text->ReadColor(), Color::White());
    EXPECT_EQ(text->ReadColor(), Color::White());
    EXPECT_THROW(text->ReadColor(), Error);
}

TEST(Encodings, SubstituteWhatTheyCannotHold) {
    EXPECT_EQ(Encoding::Latin1().Encode("é中x"), (Bytes{0xE9, '?', 'x'}));
    EXPECT_EQ(Encoding::Ascii().Decode({'a', 0xE9}), "a?");
    EXPECT_EQ(Encoding::Named("gbk").Decode({0xD6, 0xD0}), "中");
    EXPECT_THROW(Encoding::Named("no-such-encoding"), Error);
}

} // namespace
} // namespace RUDavado
