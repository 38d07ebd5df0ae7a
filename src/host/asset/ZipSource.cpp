/*
 * Reads bundle files out of a zip archive and writes such archives. Opening one builds a table
 * from normalized keys to entry indices; Find and Paths answer from that table alone, and Read
 * goes to the archive with the key that Find gave out as the file's id. Failures of the zip
 * library are turned into Error with the library's own text.
 */
#include "host/asset/ZipSource.h"

#include "host/asset/AssetPath.h"

#include <zip.h>

namespace Host {

namespace {

using Archive = std::unique_ptr<zip, void (*)(zip*)>;

Archive OpenArchive(const std::string& file, int flags) {
    int code = 0;
    // The deleter discards instead of closing, so an archive abandoned by an exception is dropped
    // without its changes being written.
    Archive archive(zip_open(file.c_str(), flags, &code), zip_discard);
    if (!archive) {
        // A failed open leaves no archive to ask for the message, so it is made from the bare
        // code.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Error(reason);
    }
    return archive;
}

/// Memory is taken as data arrives, never on the word of the archive's directory.
Bytes ReadEntry(zip_file_t* entry, uint64_t claimedSize) {
    constexpr uint64_t kChunkSize = 1 << 20;
    Bytes contents;
    // For a claim of 10 bytes the first round asks for 11 and gets 10; the second asks for 1, gets
    // 0 and ends the loop. The subtraction cannot wrap, because the loop also ends as soon as
    // there is more than was claimed.
    while (true) {
        const size_t had = contents.size();
        // One byte more than is claimed, to reach the end of the entry, where its checksum is compared.
        const uint64_t wanted = std::min(kChunkSize, claimedSize - had + 1);
        contents.resize(had + wanted);
        const zip_int64_t got = zip_fread(entry, contents.data() + had, wanted);
        if (got < 0)
            throw Error(zip_file_strerror(entry));
        // Shrinks back to what has arrived, as a read may return less than was asked for.
        contents.resize(had + static_cast<size_t>(got));
        if (got == 0 || contents.size() > claimedSize)
            break;
    }
    if (contents.size() != claimedSize)
        throw Error(fmt::format("the entry does not hold the {} bytes that it claims", claimedSize));
    return contents;
}

bool IsCompressedAlready(const std::string& path) {
    static const std::set<std::string> kExtensions = {".png", ".jpg", ".jpeg", ".ogg", ".mp3", ".mp4"};
    return kExtensions.contains(AssetPath::Extension(path));
}

void AddEntry(zip* archive, const std::string& path, const Bytes& contents) {
    // The date in DOS form: day in the low five bits, month above it, and years counted from 1980.
    // Being fixed, it keeps the time of writing out of the archive.
    constexpr zip_uint16_t kFirstOfJanuary1980 = (1 << 5) | 1;
    // The Unix file mode belongs in the upper 16 bits of the attributes.
    constexpr zip_uint32_t kPlainReadableFile = 0100644u << 16;

    // The source points at the bytes without copying or owning them, so the contents must stay
    // alive until zip_close has read them.
    zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
    const zip_int64_t index = source ? zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        // The archive takes the source over only when adding succeeds; until then it has to be
        // freed here.
        zip_source_free(source);
        throw Error(fmt::format("{}: {}", path, zip_strerror(archive)));
    }
    // Deflating data that is compressed already costs time and saves next to nothing.
    zip_set_file_compression(archive, index, IsCompressedAlready(path) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    zip_file_set_dostime(archive, index, 0, kFirstOfJanuary1980, 0);
    zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, kPlainReadableFile);
}

} // namespace

ZipSource::ZipSource(const std::string& file) : mFile(file), mArchive(OpenArchive(file, ZIP_RDONLY)) {
    const zip_int64_t count = zip_get_num_entries(mArchive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(mArchive.get(), index, ZIP_FL_ENC_RAW);
        // A name ending in a slash is a folder's entry and holds no data. Where two names give the
        // same key, emplace keeps the first.
        if (name && !std::string_view(name).ends_with('/'))
            mEntriesByKey.emplace(AssetPath::Key(name), Entry{name, static_cast<uint64_t>(index)});
    }
    if (mEntriesByKey.empty())
        throw Error("the archive holds no files");
}

ZipSource::~ZipSource() = default;

void ZipSource::Write(const std::string& file, const std::map<std::string, Bytes>& files) {
    // The zip library does not write an archive without entries, so an empty map is refused up
    // front.
    if (files.empty())
        throw Error("a bundle needs at least one file");
    Archive archive = OpenArchive(file, ZIP_CREATE | ZIP_TRUNCATE);
    for (const auto& [path, contents] : files)
        AddEntry(archive.get(), path, contents);
    // The entries are compressed and written only here. After a failure the archive is still
    // owned, so its message can be read before the deleter discards it.
    if (zip_close(archive.get()) != 0)
        throw Error(zip_strerror(archive.get()));
    // A successful close has freed it.
    static_cast<void>(archive.release());
}

std::optional<SourceFile> ZipSource::Find(const std::string& path) const {
    const auto found = mEntriesByKey.find(AssetPath::Key(path));
    if (found == mEntriesByKey.end())
        return std::nullopt;
    // The path is as the archive spells it, which may differ from the one asked for; the key
    // becomes the id that Read looks up.
    return SourceFile{found->second.path, found->first};
}

Bytes ZipSource::Read(const SourceFile& file) const {
    const uint64_t index = mEntriesByKey.at(file.id).index;
    try {
        // An archive handle must not be used from two threads at once. The entry is declared after
        // the lock, so it is closed before the mutex is released.
        std::lock_guard lock(mArchiveMutex);
        zip_stat_t facts;
        if (zip_stat_index(mArchive.get(), index, 0, &facts) != 0)
            throw Error(zip_strerror(mArchive.get()));
        // Refuses an oversized claim before anything is unpacked.
        if (facts.size > kLargestAssetFile)
            throw Error(fmt::format("the entry claims {} bytes, which is too large", facts.size));
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen_index(mArchive.get(), index, 0),
                                                                      zip_fclose);
        if (!entry)
            throw Error(zip_strerror(mArchive.get()));
        return ReadEntry(entry.get(), facts.size);
    } catch (const Error& error) {
        // Adds the bundle's file name, which the messages thrown above lack.
        throw Error(fmt::format("the bundle {} is damaged: {}", mFile, error.what()));
    }
}

List<std::string> ZipSource::Paths(const std::string& folder) const {
    const std::string prefix = AssetPath::Key(folder);
    List<std::string> paths;
    for (const auto& [key, entry] : mEntriesByKey) {
        // Compares keys, so the spelling of the folder is normalized like that of the entries, and
        // files in deeper folders match as well. Settings files are left out of the list, though
        // Find still finds them.
        if (key.starts_with(prefix) && !key.ends_with(AssetExtension::kSettings))
            paths.Add(entry.path);
    }
    return paths;
}

} // namespace Host
