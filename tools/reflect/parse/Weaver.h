// Puts the test for an override hook at the head of each out-of-line method of one source.
// src/host/reflect/Weave.h is the other half: what the woven code calls.
#pragma once

#include "Clang.h"

namespace Reflect {

/// The woven copy of `source`, whose lines keep their numbers.
std::string Weave(CXCursor unit, const std::string& source);

} // namespace Reflect
