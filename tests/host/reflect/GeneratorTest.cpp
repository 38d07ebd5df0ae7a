// Runs the generator itself, over a small tree of its own.

#include "support/Files.h"
#include "support/ScriptFixture.h"

#include <cstdlib>
#include <filesystem>

namespace {

using testing::HasSubstr;
using testing::Not;

class GeneratorTest : public testing::Test {
protected:
    GeneratorTest() {
        for (const char* file : {"src/host/object/Markers.h", "cmake/Precompiled.h"})
            tree.Write(file, Testing::ReadFile(Testing::SourcePath(file)));
    }

    /// What it printed when it failed, or else what it wrote.
    std::string Generate(const char* mode, const std::string& declarations) {
        tree.Write("src/Trial.h", "#include \"host/object/Markers.h\"\n" + declarations);
        const std::filesystem::path programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        const std::string command = fmt::format(
            "cd '{0}' && DAVADO_REFLECT_CACHE='{0}/cache' '{1}/davado-reflect' {2} . '{1}/../reflect-flags.txt' "
            "output src/Trial.h 2>errors",
            tree.Path(), programs.string(), mode);
        return Testing::ReadFile(tree.Path(std::system(command.c_str()) == 0 ? "output" : "errors"));
    }

    Testing::TempFolder tree;
};

TEST_F(GeneratorTest, WhatCannotBeBoundStopsItWithFileAndLine) {
    const std::string errors = Generate("tables", R"(struct Unmarked { int a; }; struct Declared;
        struct UE_SCRIPT Trial {
            std::pair<int, int> Both();
            void Fill(float* samples);
            void Take(Declared value);
            UE_SAVED Unmarked inner;
            UE_PROPERTY void Size(int width, int height);
            UE_HIDDEN std::pair<int, int> Excused();
        };
        UE_SCRIPT void Free();)");
    for (const int line : {4, 5, 6, 7, 8, 11})
        EXPECT_THAT(errors, HasSubstr(fmt::format("src/Trial.h:{}:", line)));
    EXPECT_THAT(errors, Not(HasSubstr("Excused")));
}

TEST_F(GeneratorTest, TheReferenceFollowsCommentsAndIncludedHeaders) {
    const std::string header = R"(#include "Unit.h"
        struct UE_SCRIPT Trial {
            /// Answers the weight.
            Unit Weigh(bool wet = false) const;
        };)";
    tree.Write("src/Unit.h", "using Unit = int;");
    EXPECT_THAT(Generate("reference", header), HasSubstr("--- Answers the weight.\n---@param wet? boolean\n"
                                                         "---@return integer\nfunction Trial:Weigh(wet) end"));
    tree.Write("src/Unit.h", "using Unit = float;");
    EXPECT_THAT(Generate("reference", header), HasSubstr("---@return number"));
}

TEST_F(GeneratorTest, TheReferenceReachesEachClassThroughItsNamespaces) {
    const std::string reference = Generate("reference", R"(namespace Outer::Inner {
        struct UE_SCRIPT Trial {
            enum class Mode { Slow, Fast };
            static int Count();
        };
        struct Hidden { enum class UE_SCRIPT Kind { One, Two }; };
        })");
    EXPECT_THAT(reference, HasSubstr("---@class Outer.Inner.Trial\nOuter.Inner.Trial = {}\n"));
    EXPECT_THAT(reference, HasSubstr("function Outer.Inner.Trial.Count() end"));
    // A language server follows the same assignments that running the file makes.
    Testing::ScriptFixture lua;
    ASSERT_TRUE(lua.Run(reference));
    EXPECT_EQ(lua.Eval<int>("Outer.Inner.Trial.Mode.Fast"), 1);
    EXPECT_EQ(lua.Eval<int>("Outer.Inner.Hidden.Kind.Two"), 1);
}

} // namespace
