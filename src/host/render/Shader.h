#pragma once

#include "host/object/Asset.h"
#include "host/object/Basics.h"

#include <memory>

namespace Host {

class GpuProgram;
class PropertyBlock;
struct ShaderFile;

/// A shader file's passes. The programs for a pass and a set of keywords are compiled when first drawn.
/// Main thread only; `ShaderFile::Parse` is the step that may run elsewhere.
class UE_SCRIPT Shader : public Asset {
public:
    using Finder = Delegate<Ref<Shader>(const std::string& name)>;

    /// Names of built-in shaders; docs/rendering.md lists their properties.
    static constexpr const char* kDiffuse = "Host/Diffuse";
    static constexpr const char* kUnlit = "Host/Unlit";
    static constexpr const char* kParticleBlended = "Host/Particle Blended";
    static constexpr const char* kParticleAdditive = "Host/Particle Additive";
    static constexpr const char* kSky = "Host/Sky";

    UE_HIDDEN explicit Shader(ShaderFile file);
    ~Shader() override;

    /// Parses and, when there is a device, compiles. Logs one error and answers null for a bad shader.
    static Ref<Shader> FromText(const std::string& text, const std::string& fileName);

    /// By the name on the file's `shader` line: the finder's answer, else a shader of that name that is alive, else
    /// one from the engine's content folder. Null when there is none.
    static Ref<Shader> Find(const std::string& name);
    UE_HIDDEN static void SetFinder(Finder finder);

    /// The number that stands for a property in materials, blocks and globals. Works for any name, on any thread.
    static int PropertyId(const std::string& name);

    /// The values that every shader sees where neither block nor material has one. They last across levels.
    UE_PROPERTY static Ref<PropertyBlock> Globals();
    static void SetGlobalKeyword(const std::string& keyword, bool enabled);
    static bool IsGlobalKeywordEnabled(const std::string& keyword);

    /// What shaders see as `DETAIL_LEVEL`; 300 at first.
    UE_PROPERTY static int DetailLevel();
    UE_PROPERTY static void DetailLevel(int level);

    /// The name on the file's `shader` line, whatever the asset has been named since.
    UE_PROPERTY const std::string& ShaderName() const;
    UE_PROPERTY int PassCount() const;
    UE_PROPERTY int RenderQueue() const;

    /// Compiles every pass without keywords. The first failure is logged. True while there is no device to ask.
    UE_PROPERTY bool IsSupported() const;
    /// The same, but throws the failure instead of logging it.
    UE_HIDDEN void Compile();
    /// Compiles every pass with these keywords now, so that their first draw does not stall.
    void WarmUp(const List<std::string>& keywords, bool skinned = false);

    UE_HIDDEN const ShaderFile& File() const { return *mFile; }
    /// Bit i says whether the shader's keyword i is among `keywordIds` or the global ones.
    UE_HIDDEN uint32_t KeywordMask(const List<int>& keywordIds) const;
    /// Null when it does not compile. Needs a device.
    UE_HIDDEN GpuProgram* Program(int pass, uint32_t keywordMask, bool skinned) const;

protected:
    void OnConstructed() override;
    void OnUnload() override;

private:
    struct Variant;

    /// Throws, the first time only, when it does not compile.
    GpuProgram* FindOrCompile(int pass, uint32_t keywordMask, bool skinned) const;

    std::unique_ptr<const ShaderFile> mFile;
    mutable std::vector<Variant> mVariants;
    mutable bool mReportedFailure = false;
};

} // namespace Host
