/*
 * Tests how shaders are looked up and how the listed variants are warmed up. Both tests add
 * content and pack it into bundles before asking for anything, then read the outcome from the
 * reference counts in LoadedAssets or from the captured log.
 */
#include "client/RUDavadoRoot.h"
#include "client/UEMacroConf.h"
#include "host/render/Shader.h"
#include "support/Content.h"
#include "support/PackedContent.h"
#include "support/RenderTest.h"

namespace RUDavado {
namespace {

using namespace Testing;

/// With a screen, so that there is a device to compile on.
class ToolkitShaders : public Packed<EngineTest> {
protected:
    TestScreen screen;
};

const std::string kShaderText = OnePassShader("Test/Plain", "void main() { outColor = vec4(1.0); }");

TEST_F(ToolkitShaders, ComeFromTheBundlesCountedElseFromAFileNoBundleHolds) {
    AddContent("shader/Packed.shader", kShaderText);
    ASSERT_TRUE(Pack());
    // Written after Pack(), so no bundle contains it and the lookup has to fall back to the file.
    // The asset name is this path with each slash turned into an ampersand.
    folders.WriteApp("Assets/Resources/shader/Loose.shader", kShaderText);
    const std::string packed = "Assets&Resources&shader&Packed.shader";
    EXPECT_TRUE(UEMacroConf::GetShader(packed));
    EXPECT_EQ(LoadedAssets::Now().References(packed), 1) << "the resource manager counts what it gave";
    EXPECT_TRUE(UEMacroConf::GetShader("Assets&Resources&shader&Loose.shader"));
    EXPECT_FALSE(UEMacroConf::GetShader("Assets&Resources&shader&None.shader"));
}

TEST_F(ToolkitShaders, TheListedVariantsAreWarmedUpOnceARun) {
    // Its variant that the list names does not compile, so the warm-up tells of it.
    AddContent("shader/Broken.shader", R"(shader "Test/Broken"
keywords BROKEN

pass {
    vertex {
        void main() { gl_Position = vec4(0.0); }
    }
    fragment {
        #ifdef BROKEN
        void main() { outColor = undeclared; }
        #else
        void main() { outColor = vec4(1.0); }
        #endif
    }
}
)");
    AddContent("shader/WarmUpShaders.variants",
               R"({"variants": [{"shader": "Host/Unlit"}, {"shader": "Broken.shader", "keywords": ["BROKEN"]}]})");
    ASSERT_TRUE(Pack());
    RUDavadoRoot::WarmupShadersNeeded();
    EXPECT_TRUE(RUDavadoRoot::AllShadersHaveWarmup);
    // The undeclared identifier sits under #ifdef BROKEN, so this error shows that the variant was
    // compiled with its keyword, not just the plain one.
    EXPECT_TRUE(log.Contains("undeclared")) << log.Errors();
    const std::string list = "Assets&Resources&shader&WarmUpShaders.variants";
    const int held = LoadedAssets::Now().References(list);
    // Without this, the comparison below would also pass as 0 == 0 if the list had never been
    // loaded.
    EXPECT_GT(held, 0);
    RUDavadoRoot::WarmupShadersNeeded();
    EXPECT_EQ(LoadedAssets::Now().References(list), held) << "the list is not asked for again";
}

} // namespace
} // namespace RUDavado
