#pragma once

namespace Host {

/// An argument that the callee only writes. Scripts do not pass it; they get it as a further result.
/// It is a plain reference: the generator tells it from `T&` by its spelling.
template <class T>
using Out = T&;

/// An argument that the callee reads and writes. Scripts pass it, and get its new value as a further result.
template <class T>
using InOut = T&;

} // namespace Host
