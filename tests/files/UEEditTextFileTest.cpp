/*
 * Checks the line-based text format in both directions: the writer must produce kTwin exactly, and
 * the reader must load the same text field by field. Reading is sequential. A load whose key does
 * not match leaves the line waiting for the next call, so optional fields can be absent but the
 * order of loads must follow the file. The miss option given to a load decides whether a miss
 * yields zero, yields the caller's default, drops the line or throws.
 */
#include "files/UEEditTextFile.h"

#include "support/Files.h"

namespace RUDavado {
namespace {

using enum UEEditTextFile::MISS_OPT;
using testing::StrEq;
using testing::ThrowsMessage;

Ref<UEEditTextFile> Reading(const std::string& lines) {
    const Ref<UEEditTextFile> file = New<UEEditTextFile>(Encoding::Utf16());
    file->OpenRead(Encoding::Utf16().Encode(lines));
    return file;
}

// Floats carry seven significant digits, so 12345678 appears as 1.234568E+07 and does not come
// back exactly.
const std::string kTwin = "\uFEFFVersion: 34\n"
                          "Loop: True\n"
                          "Name: \"骨 a: b\"\n"
                          "Offset: (0.3333333, 1.234568E+07, 1E-05)\n"
                          "Turn: (0, -0.5, 0, 1)\n"
                          "Tint: (1, 0.5, 0.25, 0)\n"
                          "Saved: 2019,3,7 14:5:9\n"
                          "Weights: {1.5, 2}\n"
                          "None: {}\n"
                          "  as it is\n";

// With this facet a stream prints 1.5 as "1,5", which could not be told from the commas between
// the parts of a vector.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(UEEditTextFile, WritesEveryFormTheSameUnderACommaDecimalLocale) {
    // The locale owns the facet and deletes it, so the bare new needs no matching delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    Testing::TempFolder folder;
    const Ref<UEEditTextFile> file = New<UEEditTextFile>(Encoding::Utf16());
    file->OpenWrite(folder.Path("twin.txt"), OPEN_MODE::OPEN_WRITE_CREATE);
    file->SaveValueLine("Version", 34);
    file->SaveValueLine("Loop", true);
    // The line break is taken out of the string, because it would otherwise split the entry in
    // two.
    file->SaveStrLine("Name", "骨 a:\r\n b");
    file->SaveVector3Line("Offset", {1 / 3.0f, 12345678, 0.00001f});
    // The negative zero is written as a plain 0.
    file->SaveQuaternionLine("Turn", {-0.0f, -0.5f, 0, 1});
    file->SaveColorLine("Tint", {1, 0.5f, 0.25f, 0});
    file->SaveDateLine("Saved", DateTime(2019, 3, 7, 14, 5, 9));
    file->SaveValueListLine<float>("Weights", {1.5f, 2});
    file->SaveValueListLine<int>("None", {});
    file->SaveNeatLine("  as it is");
    // The file is closed before it is read back, so that buffered text is on disk.
    file->Close();
    // The global locale belongs to the whole process, and later tests would otherwise inherit the
    // decimal comma.
    std::locale::global(previous);

    const std::string written = Testing::ReadFile(folder.Path("twin.txt"));
    // The comparison includes the byte-order mark, so the writer has to put one at the start of
    // the file.
    EXPECT_EQ(Encoding::Utf16().Decode(Bytes(written.begin(), written.end())), kTwin);
}

TEST(UEEditTextFile, LoadsTheFieldsAfterAMissingOptionalOne) {
    const Ref<UEEditTextFile> file = Reading(kTwin);
    EXPECT_EQ(file->LoadValueLine<uint32_t>("Version"), 34u);
    // SKIP ignores the default of 5 and gives 0; SETDEFAULT returns it. Neither uses up the
    // waiting Loop line, which loads below.
    EXPECT_EQ(file->LoadValueLine("Scale", SKIP, 5.0f), 0);
    EXPECT_EQ(file->LoadValueLine("Scale", SETDEFAULT, 5.0f), 5);
    // A missed quaternion is all zeros, not the identity.
    EXPECT_TRUE(file->LoadQuaternionLine("Other").Equals({0, 0, 0, 0}));
    EXPECT_TRUE(file->LoadValueLine<bool>("Loop"));
    EXPECT_EQ(file->LoadStrLine("Name"), "骨 a: b");
    EXPECT_EQ(file->LoadVector3Line("Offset").y, 12345680);
    EXPECT_TRUE(file->LoadQuaternionLine("Turn").Equals({0, -0.5f, 0, 1}));
    EXPECT_EQ(file->LoadColoerLine("Tint"), Color(1, 0.5f, 0.25f, 0));
    EXPECT_EQ(file->LoadDateLine("Saved"), DateTime(2019, 3, 7, 14, 5, 9));
    EXPECT_EQ(file->LoadValueListLine<float>("Weights"), (List<float>{1.5f, 2}));
    // An empty list that is present wins over the default.
    EXPECT_EQ(file->LoadValueListLine<int>("None", SETDEFAULT, {7}), List<int>());
    EXPECT_EQ(file->LoadNeatLine(), "  as it is");
    // At the end of the text a neat line is an empty string, and a THROW load then fails.
    EXPECT_EQ(file->LoadNeatLine(), "");
    EXPECT_THROW(file->LoadValueLine<int>("Version", THROW), Error);
}

TEST(UEEditTextFile, ABadLineStaysUntilClearedAndABlankOneCostsOneLoad) {
    const Ref<UEEditTextFile> file = Reading("Rot: (1, 2)\n\na:\nMark: \"\"\nb:7 rest\n\n");
    // Two numbers are too few: the parts found are returned, but it counts as a miss and the line
    // stays. The next load therefore still meets Rot and gives 9, until CLEAR_LINE drops it.
    EXPECT_EQ(file->LoadVector3Line("Rot"), Vector3(1, 2, 0));
    EXPECT_EQ(file->LoadValueLine("a", SETDEFAULT, 9), 9);
    file->LoadValueLine<int>("a", CLEAR_LINE);
    // Without a key nothing is read, not even the blank line.
    file->SkipLine("");
    // This load uses up the blank line and misses. The next one finds "a:", whose empty value
    // reads as 0, not as the default.
    EXPECT_EQ(file->LoadValueLine("a", SETDEFAULT, 9), 9);
    EXPECT_EQ(file->LoadValueLine("a", SETDEFAULT, 9), 0);
    file->SkipLine("Mark");
    // The waiting line is b by now, so a second skip of Mark leaves it alone.
    file->SkipLine("Mark");
    // No space is needed after the colon, and text behind the number is ignored.
    EXPECT_EQ(file->LoadValueLine<int>("b"), 7);
    // The remaining blank line gives no value, unlike the end of the text.
    EXPECT_EQ(file->LoadNeatLine(), std::nullopt);
}

TEST(UEEditTextFile, TheLooseFormsLoadAndAMissGivesNoughtsOrTheEmptyResult) {
    const Ref<UEEditTextFile> file = Reading("Name: \"open\nAt: 1 2]3\nTint: (1, x\nLast: 5\n");
    // The missing closing quote is tolerated.
    EXPECT_EQ(file->LoadStrLine("Name"), "open");
    EXPECT_EQ(file->LoadVector3Line("At"), Vector3(1, 2, 3));
    EXPECT_EQ(file->LoadColoerLine("Tint"), Color(1, 0, 0, 0));
    // The unfinished color left its line waiting; unless it is cleared, Last could not be reached.
    file->LoadColoerLine("Tint", CLEAR_LINE);
    // A number that names no option misses as SKIP does.
    EXPECT_EQ(file->LoadValueLine("Other", static_cast<UEEditTextFile::MISS_OPT>(7), 9), 0);
    EXPECT_EQ(file->LoadValueLine<int>("Last"), 5);
}

TEST(UEEditTextFile, MissesCarryTheirCause) {
    // The message quotes only the word Item from the line, although Total is where the keys part.
    EXPECT_THAT([] { Reading("Item Total: 3")->LoadValueLine<int>("Item Count", THROW); },
                ThrowsMessage<Error>(StrEq("LoadKey Item Count Except with: Item")));
    EXPECT_EQ(Reading("Item Count: 3")->LoadValueLine<int>("Item Count", THROW), 3);
    // The colon must follow the key directly; a space before it is a miss.
    EXPECT_THAT([] { Reading("a : 1")->LoadValueLine<int>("a", THROW); },
                ThrowsMessage<Error>(StrEq("LoadKey a Except miss \":\"")));
    EXPECT_THAT([] { Reading("Name: abc")->LoadStrLine("Name", THROW); },
                ThrowsMessage<Error>(StrEq("LoadStrLine NameException")));
    EXPECT_THAT([] { Reading("l: {1, 2")->LoadValueListLine<int>("l", THROW); },
                ThrowsMessage<Error>(StrEq("LoadValueListLine l exception")));
    EXPECT_ANY_THROW(Reading("d: 2019,13,7 14:5:9")->LoadDateLine("d", THROW));
    EXPECT_ANY_THROW(Reading("Loop: 1")->LoadValueLine<bool>("Loop", THROW));
    EXPECT_ANY_THROW(UEEditTextFile::ParseValueByStr<int>("12x"));
    // 256 is one above the range and is refused, not wrapped round to 0.
    EXPECT_ANY_THROW(UEEditTextFile::ParseValueByStr<uint8_t>("256"));
    EXPECT_EQ(UEEditTextFile::ParseValueByStr<int>(" 12 "), 12);
}

} // namespace
} // namespace RUDavado
