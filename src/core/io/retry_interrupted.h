#pragma once

#include <cerrno>

namespace karno
{

// Retries a system call the system interrupted before it did anything.
template <typename Call> auto retryInterrupted(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

} // namespace karno
