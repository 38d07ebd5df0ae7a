#include "host/reflect/SavedJson.h"

#include "host/reflect/Invoke.h"
#include "host/reflect/SavedMembers.h"
#include "host/text/Numbers.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Host {
namespace {

using Json = nlohmann::json;

/// Names the class of an object that is written in place, where that is not the field's own.
constexpr char kClassKey[] = "$type";
/// Bounds the stack that a hostile file, or a ring of objects, can use.
constexpr size_t kDeepestNesting = 64;

/// Knows which field is being read or written, for errors.
class Place {
public:
    explicit Place(const JsonContext& context) : mContext(context) {}

    const JsonContext& Context() const { return mContext; }

    /// `step` is ".name" or "[index]".
    void Inside(std::string step, const auto& work) {
        if (mSteps.size() >= kDeepestNesting)
            Fail("it is nested too deeply");
        mSteps.push_back(std::move(step));
        work();
        mSteps.pop_back();
    }

    /// Turns what other code throws into an error about the current field.
    void Guarded(const auto& work) const {
        try {
            work();
        } catch (const FieldError&) {
            throw;
        } catch (const std::exception& error) {
            Fail(error.what());
        }
    }

    [[noreturn]] void Fail(std::string_view reason) const {
        std::string text;
        if (!mContext.file.empty())
            text += mContext.file + ": ";
        if (!mContext.object.empty())
            text += fmt::format("object '{}': ", mContext.object);
        const std::string path = fmt::format("{}", fmt::join(mSteps, ""));
        if (!path.empty())
            text += fmt::format("field '{}': ", path.substr(path.starts_with('.')));
        throw FieldError(text.append(reason));
    }

private:
    struct FieldError : Error {
        using Error::Error;
    };

    const JsonContext& mContext;
    std::vector<std::string> mSteps;
};

std::string MemberStep(std::string_view name) {
    return fmt::format(".{}", name);
}

std::string IndexStep(size_t index) {
    return fmt::format("[{}]", index);
}

class Loader {
public:
    explicit Loader(const JsonContext& context) : mPlace(context) {}

    void LoadRoot(const Type* type, void* address, const Json& json) {
        mPlace.Guarded([&] { Load(type, address, json); });
    }

private:
    void Load(const Type* type, void* address, const Json& json) {
        switch (type->kind) {
        case TypeKind::Bool:
            Expect(json.is_boolean(), "true or false", json);
            return type->SetInteger(address, json.get<bool>());
        case TypeKind::Float:
        case TypeKind::Double: return LoadReal(type, address, json);
        case TypeKind::String:
            Expect(json.is_string(), "a text", json);
            json.get_to(*static_cast<std::string*>(address));
            return;
        case TypeKind::TypeValue:
            *static_cast<const Type**>(address) = json.is_null() ? nullptr : FindClass(json);
            return;
        case TypeKind::Record:
        case TypeKind::Class:
            return json.is_array() ? LoadInOrder(type, address, json) : LoadByName(type, address, json);
        case TypeKind::Ref:
        case TypeKind::Weak: return type->SetObject(address, LoadObject(type, json).Get());
        case TypeKind::List:
        case TypeKind::Array: return LoadElements(type, address, json);
        case TypeKind::Map: return LoadMap(type, address, json);
        case TypeKind::Optional:
            return json.is_null() ? type->optional->reset(address)
                                  : Load(type->element, type->optional->emplace(address), json);
        default: return LoadInteger(type, address, json);
        }
    }

    void Expect(bool holds, std::string_view expected, const Json& json) const {
        if (holds)
            return;
        constexpr size_t kLongestExcerpt = 60;
        const std::string found = json.is_structured() ? fmt::format("an {} of {}", json.type_name(), json.size())
                                                       : json.dump(-1, ' ', true, Json::error_handler_t::replace);
        mPlace.Fail(fmt::format("expected {}, found {}", expected, found.substr(0, kLongestExcerpt)));
    }

    void LoadInteger(const Type* type, void* address, const Json& json) const {
        const bool isEnum = type->kind == TypeKind::Enum;
        if (!isEnum && !type->IsInteger())
            mPlace.Fail(type->fullName + " cannot be loaded");
        const bool isWhole = json.is_number_float() && json.get<double>() == std::trunc(json.get<double>());
        std::string text;
        if (isWhole)
            text = fmt::format("{:.0f}", json.get<double>());
        else if (json.is_number_integer())
            text = json.dump();
        else if (isEnum && json.is_string())
            text = json.get<std::string>();
        Expect(ParseValue(type, address, text), (isEnum ? "a value of " : "a whole number that fits ") + type->name,
               json);
    }

    /// JSON has no number for the infinities, so they are texts.
    void LoadReal(const Type* type, void* address, const Json& json) const {
        if (json.is_number())
            return type->SetNumber(address, json.get<double>());
        const auto special = json.is_string() ? Text::ParseDouble(json.get<std::string>()) : std::nullopt;
        Expect(special && !std::isfinite(*special), "a number", json);
        type->SetNumber(address, *special);
    }

    const Type* FindClass(const Json& name) const {
        const Type* type = name.is_string() ? Type::Find(name.get<std::string>()) : nullptr;
        Expect(type, "the name of a class", name);
        return type;
    }

    void LoadMember(const SavedMember& member, void* self, const Json& json) {
        mPlace.Inside(MemberStep(member.Name()),
                      [&] { member.Change(self, [&](void* value) { Load(member.GetType(), value, json); }); });
    }

    void LoadByName(const Type* type, void* address, const Json& json) {
        Expect(json.is_object(), "the fields of " + type->name, json);
        const std::vector<SavedMember> members = SavedMember::Of(type);
        for (auto entry = json.begin(); entry != json.end(); ++entry) {
            if (entry.key() != kClassKey && std::ranges::count(members, entry.key(), &SavedMember::Name) == 0)
                mPlace.Inside(MemberStep(entry.key()), [&] { mPlace.Fail(type->name + " has no such saved field"); });
        }
        for (const SavedMember& member : members) {
            if (const auto found = json.find(member.Name()); found != json.end())
                LoadMember(member, address, *found);
        }
    }

    void LoadInOrder(const Type* type, void* address, const Json& json) {
        const std::vector<SavedMember> members = SavedMember::Of(type);
        Expect(json.size() <= members.size(), fmt::format("at most the {} fields of {}", members.size(), type->name),
               json);
        for (size_t i = 0; i < json.size(); ++i)
            LoadMember(members[i], address, json[i]);
    }

    Ref<Object> LoadObject(const Type* reference, const Json& json) {
        if (json.is_null())
            return nullptr;
        const Type* wanted = reference->element;
        if (reference->kind == TypeKind::Ref && json.is_object() &&
            (json.contains(kClassKey) || IsSavedInPlace(wanted)))
            return LoadInPlace(wanted, json);

        try {
            return Resolve(wanted, json);
        } catch (const Error& error) {
            if (!mPlace.Context().reportUnresolved)
                throw;
            mPlace.Context().reportUnresolved(error.what());
            return nullptr;
        }
    }

    Ref<Object> Resolve(const Type* wanted, const Json& json) const {
        const auto& resolve = mPlace.Context().resolve;
        Ref<Object> object;
        if (resolve)
            mPlace.Guarded([&] { object = resolve(json, wanted); });
        Expect(object && object->GetType().IsA(wanted), "a reference to a " + wanted->name, json);
        return object;
    }

    Ref<Object> LoadInPlace(const Type* wanted, const Json& json) {
        const Type* type = json.contains(kClassKey) ? FindClass(json[kClassKey]) : wanted;
        const Ref<Object> object = type->IsA(wanted) && IsSavedInPlace(type) ? type->Create() : nullptr;
        if (!object)
            mPlace.Fail(fmt::format("a {} cannot be made here as a {}", type->name, wanted->name));
        LoadByName(type, dynamic_cast<void*>(object.Get()), json);
        return object;
    }

    void LoadElements(const Type* type, void* address, const Json& json) {
        Expect(json.is_array(), "an array", json);
        if (type->kind == TypeKind::List) {
            type->list->resize(address, 0);
            type->list->resize(address, json.size());
        }
        Expect(json.size() == type->Count(address), fmt::format("an array of {}", type->length), json);
        for (size_t i = 0; i < json.size(); ++i)
            mPlace.Inside(IndexStep(i), [&] { Load(type->element, type->At(address, i), json[i]); });
    }

    void LoadMap(const Type* type, void* address, const Json& json) {
        Expect(json.is_structured(), "an object or an array of pairs", json);
        type->map->clear(address);
        size_t index = 0;
        for (auto entry = json.begin(); entry != json.end(); ++entry) {
            mPlace.Inside(json.is_object() ? MemberStep(entry.key()) : IndexStep(index++), [&] {
                const Value key(type->key);
                if (json.is_object()) {
                    Expect(ParseValue(type->key, key.Address(), entry.key()), "a key of " + type->key->name,
                           entry.key());
                } else {
                    Expect(entry->is_array() && entry->size() == 2, "a key and a value", *entry);
                    Load(type->key, key.Address(), entry->front());
                }
                Load(type->element, type->map->insert(address, key.Address()),
                     json.is_object() ? *entry : entry->back());
            });
        }
    }

    Place mPlace;
};

class Saver {
public:
    explicit Saver(const JsonContext& context) : mPlace(context) {}

    Json SaveRoot(const Type* type, const void* address) {
        Json json;
        mPlace.Guarded([&] { json = Save(type, const_cast<void*>(address)); });
        return json;
    }

private:
    Json Save(const Type* type, void* address) {
        switch (type->kind) {
        case TypeKind::Bool: return *static_cast<bool*>(address);
        case TypeKind::UInt64: return static_cast<uint64_t>(type->GetInteger(address));
        case TypeKind::Float:
        case TypeKind::Double: return SaveReal(type, address);
        case TypeKind::String: return *static_cast<std::string*>(address);
        case TypeKind::TypeValue: {
            const Type* named = *static_cast<const Type**>(address);
            return named ? Json(named->fullName) : Json();
        }
        case TypeKind::Record:
        case TypeKind::Class: return SaveMembers(type, address);
        case TypeKind::Ref:
        case TypeKind::Weak: return SaveObject(type, type->GetObject(address));
        case TypeKind::List:
        case TypeKind::Array: return SaveElements(type, address);
        case TypeKind::Map: return SaveMap(type, address);
        case TypeKind::Optional: {
            void* held = type->optional->get(address);
            return held ? Save(type->element, held) : Json();
        }
        default: {
            const Enumerator* enumerator = type->FindEnumerator(type->GetInteger(address));
            return enumerator ? Json(enumerator->name) : Json(type->GetInteger(address));
        }
        }
    }

    static Json SaveReal(const Type* type, const void* address) {
        const double number = type->GetNumber(address);
        if (!std::isfinite(number))
            return Text::ToString(number);
        // The shortest digits that read back as the same float: 0.1, not 0.10000000149.
        return type->kind == TypeKind::Float ? *Text::ParseDouble(fmt::format("{}", static_cast<float>(number)))
                                             : number;
    }

    /// The host's records of numbers (vectors, colours) are written as arrays.
    Json SaveMembers(const Type* type, const void* address) {
        const std::vector<SavedMember> members = SavedMember::Of(type);
        const bool inOrder = type->kind == TypeKind::Record && type->fullName.starts_with("Host::") &&
                             std::ranges::all_of(members, [](const auto& each) { return each.GetType()->IsNumber(); });
        Json json = inOrder ? Json::array() : Json::object();
        for (const SavedMember& member : members) {
            Json& slot = inOrder ? json.emplace_back() : json[member.Name()];
            mPlace.Inside(MemberStep(member.Name()), [&] {
                member.Read(address,
                            [&](const void* value) { slot = Save(member.GetType(), const_cast<void*>(value)); });
            });
        }
        return json;
    }

    Json SaveObject(const Type* reference, Object* object) {
        if (!object)
            return nullptr;
        const Type* type = &object->GetType();
        if (reference->kind == TypeKind::Ref && IsSavedInPlace(type)) {
            Json json = SaveMembers(type, dynamic_cast<void*>(object));
            if (type != reference->element)
                json[kClassKey] = type->fullName;
            return json;
        }
        if (!mPlace.Context().describe)
            mPlace.Fail("a reference cannot be saved here");
        return mPlace.Context().describe(*object);
    }

    Json SaveElements(const Type* type, void* address) {
        Json json = Json::array();
        for (size_t i = 0; i < type->Count(address); ++i)
            mPlace.Inside(IndexStep(i), [&] { json.push_back(Save(type->element, type->At(address, i))); });
        return json;
    }

    /// As pairs, since a JSON object keeps no order.
    Json SaveMap(const Type* type, void* address) {
        Json json = Json::array();
        for (const auto& entry : MapEntries(type, address)) {
            mPlace.Inside(IndexStep(json.size()), [&] {
                json.push_back(
                    Json::array({Save(type->key, const_cast<void*>(entry.first)), Save(type->element, entry.second)}));
            });
        }
        return json;
    }

    Place mPlace;
};

} // namespace

void LoadSavedFields(Object& object, const Json& fields, const JsonContext& context) {
    LoadValue(&object.GetType(), dynamic_cast<void*>(&object), fields, context);
}

Json SaveFields(const Object& object, const JsonContext& context) {
    return SaveValue(&object.GetType(), dynamic_cast<const void*>(&object), context);
}

void LoadValue(const Type* type, void* address, const Json& json, const JsonContext& context) {
    Loader(context).LoadRoot(type, address, json);
}

Json SaveValue(const Type* type, const void* address, const JsonContext& context) {
    return Saver(context).SaveRoot(type, address);
}

} // namespace Host
