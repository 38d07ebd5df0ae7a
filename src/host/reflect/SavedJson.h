// Loads and saves the UE_SAVED members of any class as JSON. docs/reflection.md shows how each type is written.
#pragma once

#include "host/reflect/Type.h"

#include <functional>

#include <nlohmann/json_fwd.hpp>

namespace Host {

struct JsonContext {
    // These name the place in errors; either may be empty.
    std::string file;
    std::string object;

    /// Finds the scene object, component or asset that a reference other than null names. What it answers is checked
    /// against `wanted`; what it throws becomes an error about the field.
    std::function<Ref<Object>(const nlohmann::json& reference, const Type* wanted)> resolve;
    /// When set, a reference that cannot be resolved is left empty, and the error goes here instead of being thrown.
    std::function<void(const std::string& error)> reportUnresolved;
    /// The reverse of `resolve`, for saving.
    std::function<nlohmann::json(Object& object)> describe;
};

/// Members that the JSON object leaves out keep their values. An unknown member or a value of the wrong type throws
/// an Error that names the file, the object and the field; members loaded before it stay loaded.
void LoadSavedFields(Object& object, const nlohmann::json& fields, const JsonContext& context);
nlohmann::json SaveFields(const Object& object, const JsonContext& context = {});

/// The same for any value that can be saved, such as `LoadValue(TypeOf<Curve>(), &curve, json, context)`.
void LoadValue(const Type* type, void* address, const nlohmann::json& json, const JsonContext& context);
nlohmann::json SaveValue(const Type* type, const void* address, const JsonContext& context = {});

} // namespace Host
