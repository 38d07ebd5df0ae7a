/*
 * Turns parsed shader files into GPU programs on demand, and finds shaders by name. What all
 * shaders share, such as global values, keywords and the detail level, sits in one object made on
 * first use. Keyword ids become a bit mask in KeywordMask(), and Program() hands such a mask to
 * FindOrCompile(), which caches one entry per key, failures included. Compile() fills the same
 * cache but lets the error through, which FromText() turns into a log line and a null answer.
 */
#include "host/render/Shader.h"

#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/render/BuiltInShaders.h"
#include "host/render/Graphics.h"
#include "host/render/PropertyBlock.h"
#include "host/render/ShaderNames.h"
#include "host/render/gpu/GpuProgram.h"

namespace Host {

namespace {

constexpr int kFullDetail = 300;

/// Whether the shared state was made: a shutdown before the first shader has nothing to forget, and makes nothing.
bool sharedMade = false;

struct Shared {
    Shared() { sharedMade = true; }

    Shader::Finder finder;
    // Keeps no shader alive. The entry of a shader that is gone reads as null and stays until
    // another takes the name.
    std::unordered_map<std::string, Weak<Shader>> alive;
    /// Kept, so that their programs are compiled once.
    std::unordered_map<std::string, Ref<Shader>> builtIn;
    Ref<PropertyBlock> globals = New<PropertyBlock>();
    List<int> keywords;
    int detailLevel = kFullDetail;
};

Shared& GetShared() {
    static Shared shared;
    return shared;
}

void ForgetGlobals() {
    if (!sharedMade)
        return;
    // Cleared in place, so a block that Globals() handed out earlier is still the one in use.
    GetShared().globals->Clear();
    GetShared().keywords.Clear();
    GetShared().detailLevel = kFullDetail;
}

const FrameHook forgetGlobals(FramePhase::Shutdown, &ForgetGlobals);

} // namespace

struct Shader::Variant {
    GpuProgram::Key key;
    /// Null when it failed to compile.
    std::unique_ptr<GpuProgram> program;
};

Shader::Shader(ShaderFile file) : mFile(std::make_unique<const ShaderFile>(std::move(file))) {
    Name(mFile->name);
}

Shader::~Shader() = default;

void Shader::OnConstructed() {
    GetShared().alive[mFile->name] = this;
}

void Shader::OnUnload() {
    // Drops the failed entries too, so the next request for any key compiles it afresh.
    mVariants.clear();
}

Ref<Shader> Shader::FromText(const std::string& text, const std::string& fileName) {
    try {
        const auto shader = New<Shader>(ShaderFile::Parse(text, fileName));
        shader->Compile();
        return shader;
    } catch (const Error& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

Ref<Shader> Shader::Find(const std::string& name) {
    Shared& shared = GetShared();
    if (Ref<Shader> found = shared.finder(name))
        return found;
    if (const auto alive = shared.alive.find(name); alive != shared.alive.end() && alive->second)
        return alive->second;
    // Still needed after `alive`, where a later shader may have taken the name and then gone. A
    // built-in that failed is stored as null, so it is tried again here.
    if (const auto known = shared.builtIn.find(name); known != shared.builtIn.end() && known->second)
        return known->second;
    const std::optional<BuiltInShaders::Source> source = BuiltInShaders::Find(name);
    if (!source)
        return nullptr;
    return shared.builtIn[name] = FromText(source->text, source->path);
}

void Shader::SetFinder(Finder finder) {
    GetShared().finder = std::move(finder);
}

int Shader::PropertyId(const std::string& name) {
    return ShaderNames::IdOf(name);
}

Ref<PropertyBlock> Shader::Globals() {
    return GetShared().globals;
}

void Shader::SetGlobalKeyword(const std::string& keyword, bool enabled) {
    const int id = ShaderNames::IdOf(keyword);
    // Removed first, so that enabling a keyword twice leaves one entry and disabling it once is
    // enough.
    GetShared().keywords.Remove(id);
    if (enabled)
        GetShared().keywords.Add(id);
}

bool Shader::IsGlobalKeywordEnabled(const std::string& keyword) {
    return GetShared().keywords.Contains(ShaderNames::IdOf(keyword));
}

int Shader::DetailLevel() {
    return GetShared().detailLevel;
}

void Shader::DetailLevel(int level) {
    GetShared().detailLevel = level;
}

const std::string& Shader::ShaderName() const {
    return mFile->name;
}

int Shader::PassCount() const {
    return static_cast<int>(mFile->passes.size());
}

int Shader::RenderQueue() const {
    return mFile->queue;
}

bool Shader::IsSupported() const {
    for (int pass = 0; pass < PassCount() && Graphics::HasDevice(); ++pass) {
        if (!Program(pass, 0, false))
            return false;
    }
    return true;
}

void Shader::Compile() {
    for (int pass = 0; pass < PassCount() && Graphics::HasDevice(); ++pass)
        FindOrCompile(pass, 0, false);
}

void Shader::WarmUp(const List<std::string>& keywords, bool skinned) {
    List<int> ids;
    for (const std::string& keyword : keywords)
        ids.Add(ShaderNames::IdOf(keyword));
    for (int pass = 0; pass < PassCount() && Graphics::HasDevice(); ++pass)
        Program(pass, KeywordMask(ids), skinned);
}

// Bits follow the order of the file's own keywords, and ids the file does not declare are ignored.
// With A, B and C declared, A passed in and C global, the mask is 1 | 4 = 5.
uint32_t Shader::KeywordMask(const List<int>& keywordIds) const {
    const List<int>& globals = GetShared().keywords;
    uint32_t mask = 0;
    for (size_t i = 0; i < mFile->keywords.size(); ++i) {
        if (keywordIds.Contains(mFile->keywords[i]) || globals.Contains(mFile->keywords[i]))
            mask |= 1u << i;
    }
    return mask;
}

GpuProgram* Shader::Program(int pass, uint32_t keywordMask, bool skinned) const {
    try {
        return FindOrCompile(pass, keywordMask, skinned);
    } catch (const Error& error) {
        if (!std::exchange(mReportedFailure, true))
            Log::Error(error.what());
        return nullptr;
    }
}

GpuProgram* Shader::FindOrCompile(int pass, uint32_t keywordMask, bool skinned) const {
    // A shader that never mentions the detail level gets a fixed one in its key, so changing the
    // level does not compile it again.
    const GpuProgram::Key key{pass, keywordMask, skinned, mFile->usesDetailLevel ? DetailLevel() : kFullDetail};
    for (const Variant& variant : mVariants) {
        if (variant.key == key)
            return variant.program.get();
    }
    // Added before compiling: when the constructor throws, the entry stays with a null program,
    // and later calls with this key answer null without another try.
    Variant& variant = mVariants.emplace_back(Variant{key});
    variant.program = std::make_unique<GpuProgram>(*mFile, key);
    return variant.program.get();
}

} // namespace Host
