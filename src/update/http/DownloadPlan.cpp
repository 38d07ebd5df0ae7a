/*
 * Settles where a download comes from, whether the result is right and how it reaches its place on
 * disk. A plan is copied from a download record; its user asks `AddressForTry` before a try,
 * checks the temporary file with `FileMatchesDigest`, and finishes with `MoveIntoPlace`. The check
 * has to come before the move, which does not look at the content. Failed reads and moves are
 * logged and come back as false, while `CutOffPast` ends a transfer by throwing.
 */
#include "update/http/DownloadPlan.h"

#include "client/RUDavadoUtil.h"
#include "core/UELogMan.h"
#include "core/UESysUtil.h"
#include "host/stream/DiskStream.h"
#include "host/text/Strings.h"
#include "resource/bundle/UEBundleCoder.h"
#include "update/http/UEDownLoadParam.h"

namespace UE::Update {
namespace {

namespace fs = std::filesystem;

constexpr int kTriesOfMainAddress = 3;

// Encodes only the file name and leaves the folder readable. Cutting by length is right only
// because the path was found to end with that name; any other path is kept whole.
std::string StoredPath(const UEDownLoadParam& param) {
    if (!param.IsEndWithFileName(param.FileName))
        return param.FilePathName;
    const std::string folder = param.FilePathName.substr(0, param.FilePathName.size() - param.FileName.size());
    return Text::Replace(folder + UEBundleCoder::Get()->Encode(param.FileName), '\\', '/');
}

/// A rename cannot leave its file system, so the last step is taken from beside the destination.
void MoveAcrossFileSystems(const fs::path& from, const fs::path& to) {
    const fs::path draft = to.string() + ".new";
    std::error_code ignored;
    try {
        fs::copy_file(from, draft, fs::copy_options::overwrite_existing);
        // Draft and destination share a folder, so this rename swaps the finished copy in at once.
        fs::rename(draft, to);
    } catch (...) {
        // The source is still whole here, so only the draft has to go before the caller hears of
        // the failure.
        fs::remove(draft, ignored);
        throw;
    }
    fs::remove(from, ignored);
}

} // namespace

bool FileMatchesDigest(const std::string& path, const std::string& md5, int64_t bytes) {
    std::error_code error;
    // The length is compared before the costly digest, and counts even when `md5` is empty. A
    // length that cannot be read decides nothing here; opening the file below then settles it if
    // there is a digest.
    if (const uintmax_t length = fs::file_size(path, error);
        bytes >= 0 && !error && length != static_cast<uintmax_t>(bytes)) {
        // A file of the right digest and another length would be fetched again at every start, as the disk check
        // goes by the length.
        UELogMan::LogError(
            fmt::format("{} is {} bytes long, not the {} that its manifest gives it", path, length, bytes), true);
        return false;
    }
    if (md5.empty())
        return true;
    try {
        DiskStream file(path, FileDisposition::Existing, FileDirection::Read);
        return UESysUtil::GetMD5Str(file) == md5;
    } catch (const std::exception& error) {
        UELogMan::LogException(error, true);
        return false;
    }
}

bool MoveDownloadedFile(const std::string& temporary, const std::string& destination, const std::string& logPrefix) {
    try {
        std::error_code failure;
        fs::create_directories(fs::path(destination).parent_path(), failure);
        // Reuses `failure`, so an error in creating the folder shows only through the rename that
        // fails after it.
        fs::rename(temporary, destination, failure);
        if (failure == std::errc::cross_device_link)
            MoveAcrossFileSystems(temporary, destination);
        else if (failure)
            throw std::system_error(failure);
        return true;
    } catch (const std::exception& error) {
        UELogMan::LogException(error, true);
        UELogMan::LogError(fmt::format("{}Cannot Move file from \"{}\" to\"{}\"", logPrefix, temporary, destination),
                           true);
        return false;
    }
}

DownloadCallBack CutOffPast(int64_t mostBytes, const std::string& refusal) {
    return [mostBytes, refusal](const DownloadArgs& progress) {
        // Looking at the announced total stops a transfer before its bytes arrive. The limit
        // itself is allowed: with 100, a total of 100 passes and 101 throws.
        if (progress.state == WORK_STATE::WORKING && std::max(progress.receivedBytes, progress.totalBytes) > mostBytes)
            throw TransferTooLong(refusal);
    };
}

DownloadPlan::DownloadPlan(const UEDownLoadParam& param)
    : url(param.URL), maxTry(param.MaxTry), mostWrongArrivals(param.MostWrongArrivals), md5(param.MD5),
      bytes(param.Bytes), plainPath(param.FilePathName), storedPath(StoredPath(param)),
      onProgress(param.DownLoadCallBack) {
    // Spare addresses count only on the overseas channel; elsewhere the single default is used
    // even when spares are given.
    if (!param.SpareURL.empty() && RUDavadoUtil::IsAmericaChannel(-1))
        fallbackUrls = param.SpareURL;
    else if (!param.DefaultURL.empty())
        fallbackUrls = {param.DefaultURL};
}

bool DownloadPlan::LeavesMainAddress(int tryNumber, int maxTry) {
    // With two tries in all, the second is the last chance to use a fallback. With three, all stay
    // on the main address.
    return tryNumber > kTriesOfMainAddress || (maxTry == 2 && tryNumber == 2);
}

std::string DownloadPlan::AddressForTry(int tryNumber) const {
    if (fallbackUrls.empty() || !LeavesMainAddress(tryNumber, maxTry))
        return url;
    // The try number picks the entry, so later tries go round the list: with three fallbacks,
    // tries 4, 5 and 6 use indexes 1, 2 and 0.
    return fallbackUrls[tryNumber % fallbackUrls.Count()];
}

bool DownloadPlan::MoveIntoPlace(const std::string& temporary, const std::string& logPrefix) const {
    if (!MoveDownloadedFile(temporary, storedPath, logPrefix))
        return false;
    // When both paths are equal, this removal would delete the file just moved in.
    if (storedPath != plainPath) {
        std::error_code ignored;
        fs::remove(plainPath, ignored);
    }
    return true;
}

} // namespace UE::Update
