#pragma once

#include "core/Prelude.h"

namespace RUDavado {

class StringsMap;

/// Turns a bundle's name into the name of its file, by a table of substring substitutions. Main thread only.
class UEBundleCoder : public Object {
public:
    /// Reads "ServerList/name.txt" in the packaged folder, or else the built-in text "ServerList/name".
    UEBundleCoder();
    explicit UEBundleCoder(const Ref<StringsMap>& table);

    /// Made on first use.
    static Ref<UEBundleCoder> Get();
    /// The next `Get` reads the table again.
    static void Destroy();
    /// The coded name while the engine root has coding on, and otherwise `name` itself.
    static std::string FileNameOf(const std::string& name);

    /// The substitutions apply in table order, each to the result of those before it.
    std::string Encode(const std::string& name) const;
    /// Coding is one-way, so this answers `name`.
    std::string Decode(const std::string& name) const;
    bool HasCoder() const;
    std::optional<std::string> GetCoderTableString() const;

private:
    static inline Ref<UEBundleCoder> mInstance;

    Ref<StringsMap> mCoderTable;
};

} // namespace RUDavado
