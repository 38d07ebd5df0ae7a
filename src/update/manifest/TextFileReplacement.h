#pragma once

#include "core/Prelude.h"

namespace RUDavado {
class UETextFile;
}

namespace UE::Update {

/// Has `write` fill a text file beside `path`, and renames that over it, so that a crash or a full disk leaves the old
/// file whole. Answers false when the new file cannot be opened; a later failure throws.
bool ReplaceTextFile(const std::string& path, const std::function<void(const Ref<UETextFile>&)>& write);

} // namespace UE::Update
