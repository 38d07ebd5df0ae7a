#include "update/manifest/TextFileReplacement.h"

#include "files/UETextFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace UE::Update {
namespace {

/// Puts what was written to `path` on the disk, so that a power cut after the rename cannot leave an empty file.
void SyncToDisk(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && fsync(descriptor) == 0;
    const int error = errno;
    if (descriptor >= 0)
        close(descriptor);
    if (!synced)
        throw Error(fmt::format("Cannot write \"{}\": {}", path, std::generic_category().message(error)));
}

} // namespace

bool ReplaceTextFile(const std::string& path, const std::function<void(const Ref<UETextFile>&)>& write) {
    const std::string draft = path + kDraftExtension;
    const auto file = New<UETextFile>();
    if (!file->OpenWrite(draft, OPEN_MODE::OPEN_WRITE_CREATE))
        return false;
    try {
        write(file);
        file->Close();
        SyncToDisk(draft);
        std::filesystem::rename(draft, path);
        return true;
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(draft, ignored);
        throw;
    }
}

} // namespace UE::Update
