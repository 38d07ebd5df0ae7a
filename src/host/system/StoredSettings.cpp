/*
 * Keeps the settings as one JSON object in memory, guarded by one lock. Reads and edits go through
 * `Values`, which loads the file at first use and again when the data folder has changed. Edits
 * only mark the store as changed, and `Save` writes it when marked.
 */
#include "host/system/StoredSettings.h"

#include "host/object/Log.h"
#include "host/system/Application.h"
#include "host/system/FileIo.h"

#include <nlohmann/json.hpp>

namespace Host {

namespace {

using Json = nlohmann::json;

struct Store {
    std::recursive_mutex mutex;
    std::string path;
    Json values;
    bool changed = false;
} gStore;

/// The values that belong to the current data folder. The caller holds the lock.
Json& Values() {
    const std::string path = Application::DataFolder() + "/settings.json";
    if (path == gStore.path)
        return gStore.values;

    gStore.path = path;
    gStore.values = Json::object();
    gStore.changed = false;
    if (const std::optional<Bytes> file = ReadWholeFile(path)) {
        // The last argument turns exceptions off: bad text gives a discarded value, which fails
        // the object test.
        Json parsed = Json::parse(file->begin(), file->end(), nullptr, false);
        if (parsed.is_object())
            gStore.values = std::move(parsed);
        else
            Log::Error(path + ": the stored settings are damaged; starting without them");
    }
    return gStore.values;
}

Json Find(const std::string& key) {
    std::lock_guard lock(gStore.mutex);
    // Answers a copy, so callers can use it without the lock. Null stands for a missing key.
    return Values().value(key, Json());
}

void Put(const std::string& key, Json value) {
    std::lock_guard lock(gStore.mutex);
    Json& stored = Values()[key];
    // The library holds 1 and 1.0 to be equal, so the kinds are compared too. A new key starts as
    // null, which differs from any number or text.
    gStore.changed |= stored.type() != value.type() || stored != value;
    stored = std::move(value);
}

} // namespace

int StoredSettings::GetInt(const std::string& key, int fallback) {
    const Json value = Find(key);
    return value.is_number_integer() ? value.get<int>() : fallback;
}

float StoredSettings::GetFloat(const std::string& key, float fallback) {
    const Json value = Find(key);
    // Whole floats are written as "1.0", so they come back from the file as floats.
    return value.is_number_float() ? value.get<float>() : fallback;
}

std::string StoredSettings::GetString(const std::string& key, const std::string& fallback) {
    const Json value = Find(key);
    return value.is_string() ? value.get<std::string>() : fallback;
}

void StoredSettings::SetInt(const std::string& key, int value) {
    Put(key, value);
}

void StoredSettings::SetFloat(const std::string& key, float value) {
    Put(key, value);
}

void StoredSettings::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

bool StoredSettings::HasKey(const std::string& key) {
    return !Find(key).is_null();
}

void StoredSettings::DeleteKey(const std::string& key) {
    std::lock_guard lock(gStore.mutex);
    if (Values().erase(key) > 0)
        gStore.changed = true;
}

void StoredSettings::DeleteAll() {
    std::lock_guard lock(gStore.mutex);
    // Comes before the flag is set, because loading inside `Values` clears it.
    Values().clear();
    gStore.changed = true;
}

void StoredSettings::Save() {
    std::lock_guard lock(gStore.mutex);
    // The flag is cleared before the write, so a failing write is logged once, and the next
    // attempt comes with the next change.
    if (!std::exchange(gStore.changed, false))
        return;
    // Bytes that are not valid UTF-8 are replaced; by default they would throw here.
    const std::string text = gStore.values.dump(1, '\t', false, Json::error_handler_t::replace);
    if (!ReplaceFile(gStore.path, text))
        Log::Error(gStore.path + ": cannot save the stored settings");
}

void StoredSettings::Unload() {
    std::lock_guard lock(gStore.mutex);
    gStore.path.clear();
    gStore.changed = false;
}

} // namespace Host
