#pragma once

// What the sources that call OpenSSL share.

#include "core/Prelude.h"

#include <memory>

namespace RUDavado {

/// A bad key, bad padding, or any other failure of a cryptographic step.
class CryptoError : public Error {
public:
    using Error::Error;
};

/// Throws a `CryptoError` that names `step` and the library's reason, unless `succeeded`.
void CheckCrypto(bool succeeded, const char* step);

/// Owns an object of the library together with the function that frees it.
template <class T>
using CryptoPointer = std::unique_ptr<T, void (*)(T*)>;

} // namespace RUDavado
