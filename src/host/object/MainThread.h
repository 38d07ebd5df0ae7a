#pragma once

namespace Host {

/// True on the thread that started the process, which alone may use scene objects and scripts.
bool IsMainThread();

} // namespace Host
