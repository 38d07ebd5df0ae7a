#pragma once

#include "host/object/Basics.h"

namespace Host {

/// Turns a script's name into its bytes, for `require`, `LuaState::DoFile` and the base scripts.
/// This one reads plain files along a search list; a game derives from it to read from its content.
/// A state takes the installed loader when it is made, and disposes it when it closes. Main thread only.
class LuaFileLoader : public Object {
public:
    /// The installed loader, or none.
    static Ref<LuaFileLoader> Current();
    static void Install(const Ref<LuaFileLoader>& loader);

    /// Empties the search list and uninstalls the loader.
    virtual void Dispose();
    /// Nothing when there is no such script.
    virtual std::optional<Bytes> ReadFile(const std::string& fileName);
    /// The places tried for that name, each on a line of its own, for an error message.
    virtual std::string PlacesTried(const std::string& fileName) const;

    /// Appends a pattern in which "?" stands for the script's name, unless it is listed already.
    void AddSearchPattern(const std::string& pattern);
    /// Appends the pattern "FOLDER/?.lua".
    void AddSearchFolder(const std::string& folder);
    const List<std::string>& SearchPatterns() const { return mSearchPatterns; }

    /// The first plain file of that name along the search list, or empty text. A rooted name is not looked for:
    /// it only gets its ".lua".
    std::string FindFile(const std::string& fileName) const;

    /// Whether scripts come from archives instead of the search list.
    bool readsArchives = false;

protected:
    static std::string ApplyPattern(const std::string& pattern, std::string_view name);
    static bool FileExists(const std::string& path);

private:
    List<std::string> mSearchPatterns;
};

} // namespace Host
