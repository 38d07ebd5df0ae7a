#include "update/manifest/TextFileReplacement.h"

#include "files/UETextFile.h"

namespace UE::Update {

bool ReplaceTextFile(const std::string& path, const std::function<void(const Ref<UETextFile>&)>& write) {
    const std::string draft = path + ".new";
    const auto file = New<UETextFile>();
    if (!file->OpenWrite(draft, OPEN_MODE::OPEN_WRITE_CREATE))
        return false;
    try {
        write(file);
        file->Close();
        std::filesystem::rename(draft, path);
        return true;
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(draft, ignored);
        throw;
    }
}

} // namespace UE::Update
