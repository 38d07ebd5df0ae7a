#pragma once

#include "core/Prelude.h"

namespace RUDavado {
class UETextFile;
}

namespace UE::Update {

/// Ends the name of the file that `ReplaceTextFile` writes before it renames it over the old one.
inline constexpr char kDraftExtension[] = ".new";

/// Has `write` fill a text file beside `path`, puts it on the disk and renames it over `path`, so that a crash, a power
/// cut or a full disk leaves the old file whole. Answers false when the new file cannot be opened; a later failure
/// throws.
bool ReplaceTextFile(const std::string& path, const std::function<void(const Ref<UETextFile>&)>& write);

} // namespace UE::Update
