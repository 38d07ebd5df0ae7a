#include "update/http/WebClient.h"

#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "host/stream/ArrayStream.h"
#include "host/stream/DiskStream.h"
#include "host/system/HttpCall.h"
#include "host/text/Text.h"
#include "update/http/HttpResponseReader.h"

#include <thread>

namespace HttpProc {
namespace {

using namespace std::chrono_literals;

constexpr auto kResponseTimeout = 5s;
constexpr int kCancelCheckMilliseconds = 10;
constexpr char kUserAgent[] =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.2; SV1; .NET CLR 1.1.4322; .NET CLR 2.0.50727)";

bool IsSuccess(int status) {
    return status >= 200 && status <= 299;
}

void RequireSuccess(int status) {
    if (!IsSuccess(status))
        throw Error(fmt::format("The server answered with status {}.", status));
}

auto AppendTo(Bytes& bytes) {
    return [&bytes](std::span<const uint8_t> piece) { bytes.insert(bytes.end(), piece.begin(), piece.end()); };
}

std::string EncodedText(const Encoding& encoding, const std::string& text) {
    const Bytes bytes = encoding.Encode(text);
    return {bytes.begin(), bytes.end()};
}

/// The pairs of "name=value&name=value" that have both a name and a value.
List<HttpHeaders::Field> SplitForm(const std::string& form) {
    List<HttpHeaders::Field> fields;
    for (const std::string& pair : Text::Split(form, '&')) {
        const size_t equals = pair.find('=');
        if (equals != std::string::npos && equals > 0 && equals + 1 < pair.size())
            fields.Add({pair.substr(0, equals), pair.substr(equals + 1)});
    }
    return fields;
}

} // namespace

WebClient::WebClient() = default;
WebClient::~WebClient() = default;

void WebClient::Release() {
    isCanceled = true;
    mPause = false;
}

void WebClient::SetSpeedLimit(int uploadmax, int downloadmax) {
    const auto toBytes = [](int kibibytes) { return std::clamp(kibibytes, 0, INT32_MAX / 1024) * 1024; };
    uploadMaxSpeed = toBytes(uploadmax);
    downloadMaxSpeed = toBytes(downloadmax);
}

int WebClient::CalcSleepTime(int maxspeed, int oncebytes) {
    // A little over a second, so that the limit is never exceeded.
    constexpr float kPeriodMilliseconds = 1010;
    if (maxspeed < 1 || oncebytes < 1)
        return 0;
    const int chunksPerSecond = std::max(maxspeed / oncebytes, 1);
    return static_cast<int>(kPeriodMilliseconds / static_cast<float>(chunksPerSecond) + 0.5f);
}

void WebClient::WaitUnlessCancelled(int milliseconds) const {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (Clock::time_point now = Clock::now(); !isCanceled; now = Clock::now()) {
        if (now >= end)
            return;
        std::this_thread::sleep_until(std::min(end, now + std::chrono::milliseconds(kCancelCheckMilliseconds)));
    }
    throw TransferCancelled();
}

bool WebClient::DownloadFile(const std::string& URL, const std::string& fileName, const DownloadCallBack& callback) {
    lastFault = TRANSFER_FAULT::NETWORK;
    statusCode = 0;
    const bool isSecure = Text::StartsWithIgnoreCase(URL, "https");
    if (!isSecure) {
        requestHeaders.Set("Connection", "close");
        if (!SendRequestData(URL, "GET", {})) {
            UELogMan::LogError("DownloadFile: senddata ", true);
            return false;
        }
    }
    try {
        RUDavadoFileUtil::DeleteFileSafety(fileName);
        DiskStream file(fileName, FileDisposition::Replace, FileDirection::Write);
        // The transfer turns what it throws into false, which would hide a full disk among network faults.
        bool isWriteFailed = false;
        bool isCutOff = false;
        const DownloadCallBack watched = !callback ? callback : DownloadCallBack([&](DownloadArgs progress) {
            try {
                callback(progress);
            } catch (const TransferTooLong&) {
                isCutOff = true;
                throw;
            }
        });
        const BodySink toFile = [&](std::span<const uint8_t> piece) {
            try {
                file.Write(piece);
            } catch (...) {
                isWriteFailed = true;
                throw;
            }
        };
        const bool stored =
            isSecure ? SaveNetworkStreamHttps(toFile, watched, URL) : SaveNetworkStream(toFile, watched);
        file.Close();
        if (stored)
            lastFault = TRANSFER_FAULT::NONE;
        else if (isWriteFailed)
            lastFault = TRANSFER_FAULT::STORAGE;
        else if (isCutOff)
            lastFault = TRANSFER_FAULT::TOO_LONG;
        else if (statusCode != 0 && !IsSuccess(statusCode))
            lastFault = TRANSFER_FAULT::REFUSED;
        return stored;
    } catch (const std::exception& error) {
        // Only the file itself throws this far.
        clientSocket.reset();
        UELogMan::LogException(error, true);
        lastFault = TRANSFER_FAULT::STORAGE;
        return false;
    }
}

Ref<ByteStream> WebClient::DownloadData(const std::string& URL, const DownloadCallBack& callback) {
    requestHeaders.Set("Connection", "close");
    std::optional<Bytes> body = SendRequestData(URL, "GET", {}) ? ReceiveIntoMemory(callback) : std::nullopt;
    return body ? New<ArrayStream>(std::move(*body)) : nullptr;
}

std::string WebClient::OpenRead(const std::string& URL) {
    requestHeaders.Set("Connection", "Keep-Alive");
    return SendRequestData(URL, "GET", {}) ? GetHtml() : std::string();
}

std::string WebClient::OpenRead(const std::string& URL, const std::string& postData) {
    return SendForm(URL, postData) ? GetHtml() : std::string();
}

Ref<ByteStream> WebClient::GetStream(const std::string& URL, const std::string& postData) {
    std::optional<Bytes> body = SendForm(URL, postData) ? ReceiveIntoMemory({}) : std::nullopt;
    return body ? New<ArrayStream>(std::move(*body)) : nullptr;
}

std::string WebClient::GetHtml() {
    respHtml = encoding.Decode(ReceiveIntoMemory({}).value_or(Bytes()));
    return respHtml;
}

bool WebClient::SendForm(const std::string& URL, const std::string& postData) {
    postStream = encoding.Encode(postData);
    requestHeaders.Set("Content-Length", Text::ToString(postStream.size()));
    requestHeaders.Set("Content-Type", "application/x-www-form-urlencoded");
    requestHeaders.Set("Connection", "close");
    return SendRequestData(URL, "POST", {});
}

std::string WebClient::UploadFile(const std::string& URL, const std::string& fileField) {
    return UploadFile(URL, "", fileField, {});
}

std::string WebClient::UploadFile(const std::string& URL, const std::string& textField, const std::string& fileField,
                                  const UploadCallback& callback) {
    if (textField.empty() && fileField.empty())
        throw Error("文本域和文件域不能同时为空。");
    try {
        WriteTextField(textField);
        WriteFileField(fileField);
    } catch (...) {
        // Half a body must not go out with the next request.
        postStream.Clear();
        throw;
    }
    WritePost(fmt::format("--{}--\r\n", BOUNDARY));
    requestHeaders.Set("Content-Length", Text::ToString(postStream.size()));
    requestHeaders.Set("Content-Type", fmt::format("multipart/form-data; boundary={}", BOUNDARY));
    requestHeaders.Set("Connection", "Keep-Alive");
    return SendRequestData(URL, "POST", callback) ? GetHtml() : std::string();
}

void WebClient::WriteTextField(const std::string& textField) {
    for (const auto& [name, value] : SplitForm(textField))
        WritePost(
            fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"\r\n\r\n{}\r\n", BOUNDARY, name, value));
}

void WebClient::WriteFileField(const std::string& fileField) {
    for (const auto& [name, path] : SplitForm(fileField)) {
        WritePost(fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"; filename=\"{}\"\r\n"
                              "Content-Type: image/jpeg\r\n\r\n",
                              BOUNDARY, name, std::filesystem::path(path).filename().string()));
        postStream.AddRange(RUDavadoFileUtil::ReadAllBytes(path));
        WritePost("\r\n");
    }
}

void WebClient::WritePost(const std::string& text) {
    postStream.AddRange(encoding.Encode(text));
}

bool WebClient::SendRequestData(const std::string& URL, const std::string& method, const UploadCallback& callback) {
    const Bytes body = std::exchange(postStream, {});
    WebAddress address;
    const auto logFailure = [&](const char* what) {
        UELogMan::LogError(fmt::format("{}  {}  {}", what, URL, address.host), true);
    };
    try {
        address = WebAddress::Parse(URL);
        if (Text::StartsWithIgnoreCase(URL, "https"))
            throw Error("An https address cannot be asked in clear text.");
        clientSocket = std::make_unique<TcpConnection>(Text::Trim(address.host, "[]"), address.port, kResponseTimeout,
                                                       [this] { return isCanceled.load(); });
        requestHeaders.Set("Host", address.host);
        clientSocket->Send(GetRequestHeaders(fmt::format("{} {} HTTP/1.1", method, address.pathAndQuery)));
        if (!body.empty())
            SendBody(body, callback);
        return true;
    } catch (const UnknownHost&) {
        logFailure("SendRequestData Dns.GetHostAddresses is null:");
    } catch (const TransferCancelled&) {
        callback({.state = WORK_STATE::CANCELED});
        logFailure("download url canceled ip and domain name is :");
    } catch (const SocketError& error) {
        callback({.state = WORK_STATE::NET_ERROR, .error = ERROR_CODE::ERR_CONNECTION});
        logFailure("download url Socketexception ip and domain name is :");
        UELogMan::LogException(error, true);
    } catch (const std::exception& error) {
        callback({.state = WORK_STATE::NET_ERROR, .error = ERROR_CODE::ERR_UNKNOWN});
        logFailure("download url exception ip and domain name is :");
        UELogMan::LogException(error, true);
    }
    clientSocket.reset();
    // A length left over from a failed POST would make the server wait for a body.
    if (method != "GET")
        requestHeaders.Clear();
    return false;
}

Bytes WebClient::GetRequestHeaders(const std::string& request) {
    requestHeaders.Add("Accept", "*/*");
    requestHeaders.Add("Accept-Language", "zh-cn");
    requestHeaders.Add("User-Agent", kUserAgent);

    strRequestHeaders = request + "\r\n";
    for (const auto& [name, value] : requestHeaders.Fields())
        strRequestHeaders += fmt::format("{}:{}\r\n", name, value);
    if (!cookie.empty())
        strRequestHeaders += fmt::format("Cookie:{}\r\n", cookie);
    strRequestHeaders += "\r\n";
    requestHeaders.Clear();
    return encoding.Encode(strRequestHeaders);
}

void WebClient::SendBody(const Bytes& body, const UploadCallback& callback) {
    clientSocket->SetTimeout(readTimeout.load());
    callback({.state = WORK_STATE::START});
    const Clock::time_point start = Clock::now();
    const auto total = static_cast<int64_t>(body.size());
    int delay = 0;
    for (int64_t sent = 0; sent < total;) {
        WaitUnlessCancelled(delay);
        while (mPause)
            WaitUnlessCancelled(kCancelCheckMilliseconds);

        const auto chunk = static_cast<int>(std::min<int64_t>(SEND_BUFFER_SIZE, total - sent));
        clientSocket->Send(std::span(body).subspan(sent, chunk));
        sent += chunk;
        const int64_t wholeSeconds = std::max<int64_t>((Clock::now() - start) / 1s, 1);
        callback({.state = WORK_STATE::WORKING,
                  .totalBytes = total,
                  .sentBytes = sent,
                  .sendProgress = static_cast<double>(sent) / static_cast<double>(total),
                  .sendSpeed = static_cast<double>(sent) / static_cast<double>(wholeSeconds)});
        delay = CalcSleepTime(uploadMaxSpeed, chunk);
    }
    callback({.state = WORK_STATE::DONE});
}

bool WebClient::GuardTransfer(const DownloadCallBack& callback, const std::function<bool()>& transfer) {
    try {
        if (!transfer())
            return false;
        callback({.state = WORK_STATE::DONE});
        return true;
    } catch (const TransferCancelled&) {
        UELogMan::LogMsg("iscancel for save data", true);
        callback({.state = WORK_STATE::CANCELED});
    } catch (const SocketError& error) {
        callback({.state = WORK_STATE::NET_ERROR, .error = ERROR_CODE::ERR_CONNECTION});
        UELogMan::LogException(error, true);
    } catch (const std::exception& error) {
        callback({.state = WORK_STATE::NET_ERROR, .error = ERROR_CODE::ERR_UNKNOWN});
        UELogMan::LogException(error, true);
    }
    return false;
}

void WebClient::CountChunk(Arrival& arrival, size_t chunk, const DownloadCallBack& callback) const {
    arrival.received += static_cast<int64_t>(chunk);
    if (callback) {
        const auto received = static_cast<double>(arrival.received);
        const double seconds = (static_cast<double>((Clock::now() - arrival.start) / 1ms) + 0.1) / 1000;
        callback({.state = WORK_STATE::WORKING,
                  .totalBytes = arrival.declaredLength,
                  .receivedBytes = arrival.received,
                  .ReceiveProgress = received / static_cast<double>(arrival.declaredLength),
                  .curReceivedBytes = static_cast<int>(chunk),
                  .receiveSpeed = received / seconds});
    }
    WaitUnlessCancelled(CalcSleepTime(downloadMaxSpeed, static_cast<int>(chunk)));
}

bool WebClient::SaveNetworkStream(const BodySink& toStream, const DownloadCallBack& callback) {
    const std::unique_ptr<TcpConnection> connection = std::move(clientSocket);
    return GuardTransfer(callback, [&] {
        if (!connection)
            throw Error("No request has been sent.");
        HttpResponseReader response([&](std::span<uint8_t> into) { return connection->Receive(into); });
        const std::optional<HttpResponseHeader> header = response.ReadHeader();
        if (!header) {
            callback({.state = WORK_STATE::NET_ERROR, .error = ERROR_CODE::ERR_REQ_DENIED});
            return false;
        }
        GetResponseHeader(*header);
        if (!IsSuccess(statusCode))
            return false;

        connection->SetTimeout(readTimeout.load());
        callback({.state = WORK_STATE::START});
        WaitUnlessCancelled(0);
        Arrival arrival{.declaredLength = response.DeclaredLength()};
        uint8_t buffer[RECEIVE_BUFFER_SIZE];
        while (const size_t count = response.ReadBody(buffer)) {
            toStream({buffer, count});
            CountChunk(arrival, count, callback);
        }
        return true;
    });
}

void WebClient::GetResponseHeader(const HttpResponseHeader& header) {
    statusCode = header.status;
    strResponseHeaders = encoding.Decode(Bytes(header.text.begin(), header.text.end()));
    responseHeaders = header.fields;
    for (const std::string& pair : header.cookies)
        cookie += pair + ";";
}

std::optional<Bytes> WebClient::ReceiveIntoMemory(const DownloadCallBack& callback) {
    Bytes body;
    if (!SaveNetworkStream(AppendTo(body), callback))
        return std::nullopt;
    return body;
}

bool WebClient::SaveNetworkStreamHttps(const BodySink& toStream, const DownloadCallBack& callback,
                                       const std::string& url) {
    Arrival arrival;
    HttpCall call{.url = url, .responseTimeout = kResponseTimeout, .readTimeout = readTimeout.load()};
    call.isCancelled = [this] { return isCanceled.load(); };
    call.onResponse = [&](const HttpCall::Response& response) {
        statusCode = response.status;
        RequireSuccess(response.status);
        arrival = {.declaredLength = response.contentLength};
        callback({.state = WORK_STATE::START});
        WaitUnlessCancelled(0);
    };
    call.onData = [&](std::span<const uint8_t> piece) {
        toStream(piece);
        CountChunk(arrival, piece.size(), callback);
    };
    return GuardTransfer(callback, [&] {
        try {
            call.Run();
            return true;
        } catch (const TransferCancelled&) {
            UELogMan::LogMsg("SaveNetworkStreamHttps isCanceled ", true);
            throw;
        }
    });
}

int WebClient::OpenReadWithHttpGet(const std::string& URL, InOut<std::string> resultStr,
                                   const DownloadCallBack& callback) {
    return RequestText(URL, std::nullopt, resultStr, callback);
}

int WebClient::OpenReadWithHttpPost(const std::string& URL, InOut<std::string> resultStr, const std::string& postData,
                                    const DownloadCallBack& callback) {
    return RequestText(URL, EncodedText(encoding, postData), resultStr, callback);
}

int WebClient::RequestText(const std::string& URL, const std::optional<std::string>& form, std::string& resultStr,
                           const DownloadCallBack& callback) {
    int status = 0;
    Arrival arrival;
    Bytes body;
    HttpCall call{.url = URL, .form = form, .acceptCompressed = true};
    call.onResponse = [&](const HttpCall::Response& response) {
        status = response.status;
        arrival = {.declaredLength = response.contentLength};
    };
    call.onData = [&](std::span<const uint8_t> piece) {
        // Counted first, so that a check can end the answer before it is kept.
        CountChunk(arrival, piece.size(), callback);
        AppendTo(body)(piece);
    };
    call.isCancelled = [this] { return isCanceled.load(); };
    try {
        call.Run();
        resultStr = encoding.DecodeFile(body);
    } catch (const TransferTooLong&) {
        throw;
    } catch (const std::exception& error) {
        UELogMan::LogException(error, true);
    }
    return status;
}

std::string WebClient::OpenReadWithHttps(const std::string& URL, const std::string& strPostdata) {
    Bytes body;
    HttpCall call{.url = URL, .form = EncodedText(encoding, strPostdata), .readTimeout = readTimeout.load()};
    call.onResponse = [](const HttpCall::Response& response) { RequireSuccess(response.status); };
    call.onData = AppendTo(body);
    call.isCancelled = [this] { return isCanceled.load(); };
    for (const std::string& pair : call.Run())
        cookie += pair + ";";
    respHtml = encoding.DecodeFile(body);
    return respHtml;
}

} // namespace HttpProc
