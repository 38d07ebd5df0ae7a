/*
 * Loads text assets from a bundle through LuaBindUtil, one whole, one cut short and one of another
 * kind, and checks that none stays referenced.
 */
#include "ResourceTest.h"

#include "client/script/LuaBindUtil.h"

namespace RUDavado {
namespace {

using namespace std::string_literals;
using TextTables = BundleModeTest;

TEST_F(TextTables, ATableOfTextsKeepsNoReferenceWhateverComesOfIt) {
    const std::string twoTexts = "\2\0\0\0"
                                 "\7\0\0\0\3\0\0\0h\0i\0\0\0"
                                 "\2\0\0\0\1\0\0\0x\0"s;
    // The cut file is the first 13 bytes of the same table, so it ends early.
    AddBundle("a", {{"Data/good.bytes", twoTexts},
                    {"Data/cut.bytes", twoTexts.substr(0, 13)},
                    {"Effect/Fire.template", R"({"name": "Fire"})"}});
    ASSERT_TRUE(Start());
    // The tables themselves are read in the client's tests, as they need its script state.
    for (const auto& [path, code] :
         {std::pair("Data/good.bytes", 1), {"Data/good.bytes", 3}, {"Data/cut.bytes", 1}, {"Effect/Fire.template", 1}})
        LuaBindUtil::LoadTextAsset(Named(path), code);
    // At most 0 lets both outcomes pass: a record left without references, and -1 for a record
    // that is gone.
    for (const char* path : {"Data/good.bytes", "Data/cut.bytes", "Effect/Fire.template"})
        EXPECT_LE(References(path), 0) << path;
    EXPECT_EQ(log.Count("LoadData Error, path == "), 2);
}

} // namespace
} // namespace RUDavado
