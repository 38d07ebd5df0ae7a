// davado-reflect: the generator's front. It answers from a cache that all of a user's checkouts share, and starts
// davado-reflect-parse (which loads libclang, and so is slow to start) only for input that it has not seen.
//
//     davado-reflect tables|weave|reference ROOT FLAGS OUTPUT INPUT...
//
// Inputs are relative to ROOT; FLAGS is a file of compiler flags, one a line. OUTPUT.d lists the files read.

#include "Files.h"
#include "Lexer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Reflect {
namespace {

namespace fs = std::filesystem;

constexpr auto kCacheLifetime = std::chrono::days(30);

struct Job {
    std::string mode;
    fs::path root;
    fs::path flags;
};

/// The hash of each project file that an input depends on, by its path below the root.
using Dependencies = std::map<std::string, std::string>;

std::string Hash(std::string_view text) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016zx", std::hash<std::string_view>()(text));
    return digits;
}

fs::path CacheFolder() {
    if (const char* chosen = std::getenv("DAVADO_REFLECT_CACHE"))
        return chosen;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"))
        return fs::path(cache) / "davado-reflect";
    if (const char* home = std::getenv("HOME"))
        return fs::path(home) / ".cache/davado-reflect";
    return fs::absolute("reflect-cache");
}

/// Follows every quoted include, also in branches that the preprocessor would skip.
void CollectDependencies(const fs::path& root, const fs::path& file, const std::string& text, Dependencies& found) {
    found[file.string()] = Hash(text);
    constexpr std::string_view kDirective = "#include \"";
    for (size_t at = text.find(kDirective); at != std::string::npos; at = text.find(kDirective, at)) {
        at += kDirective.size();
        const std::string name = text.substr(at, text.find_first_of("\"\n", at) - at);
        for (const fs::path& folder : {file.parent_path(), fs::path("src"), fs::path("tests"), fs::path()}) {
            const fs::path included = (folder / name).lexically_normal();
            if (found.contains(included.string()))
                break;
            if (const auto includedText = TryReadFile(root / included)) {
                CollectDependencies(root, included, *includedText, found);
                break;
            }
        }
    }
}

bool DeclaresDerivedClass(std::string_view code, std::string_view keyword) {
    for (size_t at = FindWord(code, keyword); at != std::string_view::npos; at = FindWord(code, keyword, at + 1)) {
        const size_t end = code.find_first_of(":;{(>,", at);
        if (end != std::string_view::npos && code[end] == ':')
            return true;
    }
    return false;
}

bool MayNeedTables(const std::string& header) {
    const std::string code = BlankCommentsAndLiterals(header);
    return code.find("UE_") != std::string::npos || FindWord(code, "enum") != std::string::npos ||
           DeclaresDerivedClass(code, "class") || DeclaresDerivedClass(code, "struct");
}

/// Everything but the input that decides an output: the generator itself and the compiler flags.
std::string SetupKey(const Job& job) {
    return Hash(DAVADO_REFLECT_VERSION + ReadFile(job.flags));
}

std::string InputKey(const Job& job, const std::string& input, Dependencies& dependencies) {
    CollectDependencies(job.root, input, ReadFile(job.root / input), dependencies);
    std::string manifest = job.mode + '\n' + input + '\n' + SetupKey(job);
    for (const auto& [path, hash] : dependencies)
        manifest += path + hash;
    return Hash(manifest);
}

void RunParser(const Job& job, const std::string& input, const fs::path& output) {
    const fs::path program = fs::read_symlink("/proc/self/exe").string() + "-parse";
    const fs::path precompiled = CacheFolder() / (SetupKey(job) + ".pch");
    std::vector<std::string> arguments = {program, job.mode, job.root, job.flags, precompiled, input, output};
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program.string());
    if (waitpid(child, &status, 0) != child || status != 0)
        throw std::runtime_error("stopped at " + input);
}

void RemoveOldEntries(const fs::path& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        if (fs::file_time_type::clock::now() - entry.last_write_time(ignored) > kCacheLifetime)
            fs::remove(entry, ignored);
    }
}

std::string Generate(const Job& job, const std::string& input, Dependencies& dependencies) {
    if (job.mode != "weave" && !MayNeedTables(ReadFile(job.root / input))) {
        dependencies[input] = "";
        return "";
    }

    const std::string key = InputKey(job, input, dependencies);
    const fs::path entry = CacheFolder() / key;
    if (auto cached = TryReadFile(entry))
        return std::move(*cached);

    fs::create_directories(CacheFolder());
    const fs::path fresh = TemporaryName(entry);
    RunParser(job, input, fresh);
    std::string text = ReadFile(fresh);

    // A file edited during the parse must not leave its output under the old key.
    Dependencies afterwards;
    if (InputKey(job, input, afterwards) == key)
        fs::rename(fresh, entry);
    else
        fs::remove(fresh);
    if (key.starts_with("00"))
        RemoveOldEntries(CacheFolder());
    return text;
}

std::string EscapeForMake(const std::string& path) {
    std::string escaped;
    for (const char character : path) {
        if (character == ' ' || character == '#')
            escaped += '\\';
        escaped += character;
    }
    return escaped;
}

/// Tells how far a run over many headers is, at each tenth of them: the reference reads every header of the engine, and
/// its first run, before the cache holds them, lasts minutes.
class Progress {
public:
    explicit Progress(size_t total) : mTotal(total) {}

    void Step(const std::string& input) {
        if (mTotal < kFewestTold)
            return;
        const size_t tenth = mDone * 10 / mTotal;
        if (mDone == 0 || tenth != mTold) {
            std::fprintf(stderr, "Reading %zu headers: %zu done, now %s\n", mTotal, mDone, input.c_str());
            mTold = tenth;
        }
        ++mDone;
    }

private:
    /// A run over fewer is over too soon to need it.
    static constexpr size_t kFewestTold = 20;
    size_t mTotal;
    size_t mDone = 0;
    size_t mTold = 0;
};

int Run(const std::vector<std::string>& arguments) {
    if (arguments.size() < 5)
        throw std::runtime_error("usage: davado-reflect tables|weave|reference ROOT FLAGS OUTPUT INPUT...");
    const Job job{arguments[0], fs::absolute(arguments[1]), fs::absolute(arguments[2])};
    const std::string& output = arguments[3];

    std::string text;
    std::string rule = EscapeForMake(output) + ":";
    Progress progress(job.mode == "reference" ? arguments.size() - 4 : 0);
    for (size_t i = 4; i < arguments.size(); ++i) {
        progress.Step(arguments[i]);
        // The compiler runs in this folder too, so its messages and debug information lead to the original.
        if (job.mode == "weave")
            text += "#define UE_WOVEN_FROM \"" + fs::relative(job.root / arguments[i]).string() + "\"\n";
        Dependencies dependencies;
        text += Generate(job, arguments[i], dependencies);
        for (const auto& dependency : dependencies)
            rule += " " + EscapeForMake(job.root / dependency.first);
    }
    WriteFileIfChanged(output, job.mode == "reference" ? "---@meta\n" + text : text);
    WriteFile(output + ".d", rule + "\n");
    return 0;
}

} // namespace
} // namespace Reflect

int main(int count, char** arguments) {
    try {
        return Reflect::Run({arguments + 1, arguments + count});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "davado-reflect: %s\n", error.what());
        return 1;
    }
}
