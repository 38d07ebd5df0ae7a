/*
 * Turns a failed OpenSSL step into an exception, and empties the error queue so that a later
 * failure reports its own reason.
 */
#include "files/CryptoSupport.h"

#include <openssl/err.h>

namespace RUDavado {

void CheckCrypto(bool succeeded, const char* step) {
    if (succeeded)
        return;
    const char* reason = ERR_reason_error_string(ERR_peek_last_error());
    ERR_clear_error();
    throw CryptoError(fmt::format("{} failed: {}", step, reason ? reason : "no reason given"));
}

} // namespace RUDavado
