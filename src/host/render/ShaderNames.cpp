/*
 * Interns names into process-wide numbers: a name's number is its index in one shared table,
 * guarded by a single lock. Tiling numbers are found through a cache that interns the suffixed
 * name once per texture number.
 */
#include "host/render/ShaderNames.h"

namespace Host {

namespace {

struct NameTable {
    std::mutex mutex;
    /// A deque, so that the views in `ids` stay valid. Number 0 is the empty name.
    std::deque<std::string> names{""};
    std::unordered_map<std::string_view, int> ids{{"", 0}};
    std::unordered_map<int, int> tilingIds;

    int Intern(std::string_view name) {
        if (const auto found = ids.find(name); found != ids.end())
            return found->second;
        const int id = static_cast<int>(names.size());
        // The key must view the string stored in `names`, not the caller's `name`, which may be
        // gone after the call.
        ids.emplace(names.emplace_back(name), id);
        return id;
    }

    std::string NameOf(int id) const { return static_cast<size_t>(id) < names.size() ? names[id] : std::string(); }
};

NameTable& Table() {
    static auto* const table = new NameTable;
    return *table;
}

} // namespace

int ShaderNames::IdOf(std::string_view name) {
    std::lock_guard lock(Table().mutex);
    return Table().Intern(name);
}

std::string ShaderNames::NameOf(int id) {
    std::lock_guard lock(Table().mutex);
    return Table().NameOf(id);
}

int ShaderNames::TilingIdOf(int textureId) {
    NameTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto [entry, added] = table.tilingIds.try_emplace(textureId);
    // Calls the table directly, since `IdOf` would lock the same non-recursive mutex again.
    if (added)
        entry->second = table.Intern(table.NameOf(textureId).append(kTilingSuffix));
    return entry->second;
}

} // namespace Host
