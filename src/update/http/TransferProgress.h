#pragma once

#include "core/Prelude.h"

namespace HttpProc {

class WebClient;

enum class WORK_STATE : int32_t { DEFAULT, START, WORKING, DONE, CANCELED, RET_ERROR, NET_ERROR };

enum class ERROR_CODE : int32_t {
    ERR_OK,
    ERR_URL_PARSE,
    ERR_GET_ADDR,
    ERR_OVERFLOW,
    ERR_CREATE_FILE,
    /// The server closed the connection without an answer.
    ERR_REQ_DENIED,
    ERR_CONNECTION,
    ERR_UNKNOWN,
};

/// Why a try to fetch a file failed, so far as it decides what to tell the player.
enum class TRANSFER_FAULT : int32_t {
    NONE,
    /// No answer, or one that broke off: the network may recover by itself.
    NETWORK,
    /// The server answered, but not with the file.
    REFUSED,
    /// The file could not be written or put in its place.
    STORAGE,
    /// The file arrived whole, but with another digest.
    DIGEST,
    /// More came, or was announced, than the file may have: it cannot be the file.
    TOO_LONG,
};

/// Thrown by a progress check to end a transfer that brings more than its file may have.
class TransferTooLong : public Error {
public:
    using Error::Error;
};

/// The figures are filled only in the state `WORKING`.
struct DownloadArgs {
    WORK_STATE state = WORK_STATE::DEFAULT;
    ERROR_CODE error = ERROR_CODE::ERR_OK;
    /// -1 when the server declared no length.
    int64_t totalBytes = 0;
    int64_t receivedBytes = 0;
    double ReceiveProgress = 0;
    int curReceivedBytes = 0;
    /// Bytes per second.
    double receiveSpeed = 0;
};

/// The figures are filled only in the state `WORKING`.
struct UploadArgs {
    WORK_STATE state = WORK_STATE::DEFAULT;
    ERROR_CODE error = ERROR_CODE::ERR_OK;
    int64_t totalBytes = 0;
    int64_t sentBytes = 0;
    double sendProgress = 0;
    /// Bytes per second.
    double sendSpeed = 0;
};

// Both run on the thread of the transfer, once for each chunk.
using DownloadCallBack = Delegate<void(DownloadArgs)>;
using UploadCallback = Delegate<void(UploadArgs)>;

} // namespace HttpProc

namespace UE::Update {
using namespace HttpProc;
}
