// Calls through the type tables, for callers that know a member only by its name or its row.
#pragma once

#include "host/reflect/Type.h"

namespace Host {

/// Delivers a named message to a UE_MESSAGE or script-visible method, and answers whether there was one.
/// The method needs at most one argument: a text, or a number, boolean or enumeration, which is read from the text.
/// Throws when the text does not fit, and passes on what the method throws.
bool CallByName(Object& receiver, std::string_view method, const std::optional<std::string>& argument);

// `self` is the address of the class that lists the property, and `value` one of its type.
Value GetProperty(const Property& property, void* self);
void SetProperty(const Property& property, void* self, void* value);

/// Sets a text, number, boolean or enumeration (by name or number) from a text. False when the text does not fit.
bool ParseValue(const Type* type, void* address, std::string_view text);
/// Sets an integer or enumeration. False when the number is out of its range.
bool TrySetInteger(const Type* type, void* address, int64_t number);

} // namespace Host
